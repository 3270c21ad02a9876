#pragma once
// The audio service without a device: it plays nothing, but keeps every clip's
// length and every source's settings and times playback from the clip lengths
// (scaled by pitch), so that is-playing, looping and one-shots behave as with a
// device. The fallback when no sound device opens, and the base of RecordingAudio.
// Deterministic: time advances only through Step().

#include <memory>

#include "platform/audio/source_keeping_audio.h"

namespace sw {

class NullAudio : public SourceKeepingAudio {
public:
    NullAudio();
    ~NullAudio() override;

    std::string_view backendName() const override { return "null"; }
    // Nothing is heard, so moving objects are not followed (AudioSystem skips them).
    bool followsPoses() const override { return false; }

    SourceHandle CreateSource() override;
    void DestroySource(SourceHandle source) override;
    bool isPlaying(SourceHandle source) const override;
    void SetListenerPose(const Vec3& position, const Quat& rotation) override;
    void Step(float unscaledSeconds) override;

    // Returns how many placed one-off sounds (PlayClipAt) are still timed as playing.
    int placedSoundsPlaying() const;

protected:
    SourceSettings* settingsOf(SourceHandle source) override;
    void ApplyClip(SourceHandle source) override;
    void StartClip(SourceHandle source) override;
    void StopSounds(SourceHandle source) override;
    void StartOneShot(SourceHandle source, ClipHandle clip, float volumeScale) override;
    void StartPlaced(ClipHandle clip, const Vec3& position, float volume) override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sw
