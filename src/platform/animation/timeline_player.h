#pragma once
// The TimelinePlayer component plays a timeline asset: play, stop, is playing. Each signal
// reached calls its operation by name on every component of its object that has one, with
// the signal's argument (an object argument is found by path like the target). Paths start
// at the player's object; when not found there, the first name is looked up in the scene
// (active objects) and the rest below it. Stepped by the AnimationSystem before the
// animators, in scaled time unless updateMode says unscaled. A signal with no receiver, or
// whose object is missing, logs one warning per timeline and signal.

#include <memory>
#include <set>
#include <string>

#include "platform/animation/animation_types.h"
#include "platform/animation/timeline_asset.h"
#include "platform/animation/timeline_playback.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class Object;

class TimelinePlayer : public Component {
public:
    // --- Authored fields ---
    AssetRef<TimelineAsset> timeline;  // resource path of a timeline asset
    bool playOnEnable = false;         // start from the beginning each time it is enabled
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;

    static void Describe(TypeBuilder<TimelinePlayer>& t);

    // Plays the authored timeline from the start (operation "Play").
    void Play();
    // Plays another timeline from the start.
    void Play(std::shared_ptr<const TimelineAsset> asset);
    // Stops (operation "Stop").
    void Stop();
    bool isPlaying() const { return playback_.isPlaying(); }
    // Returns the time played [s].
    float time() const { return playback_.time(); }

    // Advances and delivers the signals reached (the AnimationSystem calls it).
    void StepTimeline(const AnimationTime& time);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    Object* Resolve(const std::string& path);
    void Deliver(const TimelineSignal& s);
    void WarnOnce(const std::string& what, const TimelineSignal& s);
    void Register(bool on);

    TimelinePlayback playback_;
    bool registered_ = false;
    std::set<std::string> warned_;
};

}  // namespace sw
