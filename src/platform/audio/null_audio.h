#pragma once
// The audio service without a device: it plays nothing, but keeps every clip's
// length and every source's settings and times playback from the clip lengths
// (scaled by pitch), so that is-playing, looping and one-shots behave as with a
// device. The fallback when no sound device opens, and the base of RecordingAudio.
// Deterministic: time advances only through Step().

#include <memory>

#include "platform/audio/audio.h"

namespace sw {

class NullAudio : public AudioService {
public:
    NullAudio();
    ~NullAudio() override;

    std::string_view backendName() const override { return "null"; }

    ClipResult LoadClip(const std::string& path) override;
    ClipResult CreateClip(const ClipData& data) override;
    ClipInfo clipInfo(ClipHandle clip) const override;

    SourceHandle CreateSource() override;
    void DestroySource(SourceHandle source) override;
    bool IsValid(SourceHandle source) const override;

    void SetClip(SourceHandle source, ClipHandle clip) override;
    ClipHandle clip(SourceHandle source) const override;
    void SetVolume(SourceHandle source, float volume) override;
    float volume(SourceHandle source) const override;
    void SetPitch(SourceHandle source, float pitch) override;
    float pitch(SourceHandle source) const override;
    void SetLoop(SourceHandle source, bool loop) override;
    bool loop(SourceHandle source) const override;
    void SetSpatial(SourceHandle source, bool spatial) override;
    bool spatial(SourceHandle source) const override;
    void SetPosition(SourceHandle source, const Vec3& position) override;
    Vec3 position(SourceHandle source) const override;

    void Play(SourceHandle source) override;
    void Stop(SourceHandle source) override;
    void PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale = 1.0f) override;
    bool isPlaying(SourceHandle source) const override;

    void PlayClipAt(ClipHandle clip, const Vec3& position, float volume) override;

    void SetListenerVolume(float volume) override;
    float listenerVolume() const override;
    void SetListenerPose(const Vec3& position, const Quat& rotation) override;

    void Step(float unscaledSeconds) override;

    // Returns how many placed one-off sounds (PlayClipAt) are still timed as playing.
    int placedSoundsPlaying() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace sw
