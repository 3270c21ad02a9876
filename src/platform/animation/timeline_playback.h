#pragma once
// Playing a timeline without a scene: play, stop, is playing, and a step that returns the
// signals reached, once each and in time order, also over long steps and loops. A signal at
// 0 fires in the first step that advances; one at the duration fires once as the timeline
// ends (a non-looping timeline then stops playing). The TimelinePlayer component delivers them.

#include <memory>
#include <vector>

#include "platform/animation/timeline_asset.h"

namespace sw {

class TimelinePlayback {
public:
    // Sets the timeline to play (stops the current one).
    void SetTimeline(std::shared_ptr<const TimelineAsset> timeline);
    const TimelineAsset* timeline() const { return timeline_.get(); }
    const std::shared_ptr<const TimelineAsset>& sharedTimeline() const { return timeline_; }

    // Starts playing from time [s] (0: the start).
    void Play(float from = 0.0f);
    // Stops; signals no longer fire. Play starts again from the start.
    void Stop();
    bool isPlaying() const { return playing_; }
    // Returns the time played [s, 0..duration].
    float time() const;

    // Advances by dt [s] and returns the signals reached, in order (valid until the next step).
    const std::vector<const TimelineSignal*>& Step(float dt);

private:
    std::shared_ptr<const TimelineAsset> timeline_;
    double time_ = 0;  // unwrapped over loops
    bool playing_ = false;
    std::vector<const TimelineSignal*> fired_;
};

}  // namespace sw
