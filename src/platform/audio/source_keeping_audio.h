#pragma once
// The part of an audio backend that is the same on every backend: it keeps every
// clip's info and each source's settings (clamped as AudioService says), answers the
// getters from them and guards playback on live sources and known clips. The backend
// owns its sources (each record deriving SourceSettings), finds them for this class,
// and hears through the Apply/Start hooks when the device has to follow.
// Base of NullAudio and OpenAlAudio. Library-free.

#include <cstdint>
#include <unordered_map>

#include "platform/audio/audio.h"
#include "platform/audio/source_settings.h"

namespace sw {

class SourceKeepingAudio : public AudioService {
public:
    ClipResult LoadClip(const std::string& path) override;
    ClipResult CreateClip(const ClipData& data) override;
    ClipInfo clipInfo(ClipHandle clip) const override;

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
    void PlayClipAt(ClipHandle clip, const Vec3& position, float volume) override;

    void SetListenerVolume(float volume) override;
    float listenerVolume() const override;

protected:
    // ---- what the backend keeps
    // Returns the settings of a live source, or null when the handle names none.
    virtual SourceSettings* settingsOf(SourceHandle source) = 0;
    const SourceSettings* settingsOf(SourceHandle source) const;
    // Returns true for a clip this service made.
    bool knowsClip(ClipHandle clip) const;
    // Returns a known clip's length [s]; 0 for an unknown one.
    float clipDuration(ClipHandle clip) const;

    // ---- what the device follows (each does nothing unless the backend overrides it)
    // Takes a new clip's samples (1 or 2 channels, a sample rate); a status other than
    // Ok refuses the clip and uses up no handle.
    virtual ClipResult TakeSamples(ClipHandle clip, const ClipData& data);
    // Applies a live source's setting, already stored, to the device.
    virtual void ApplyClip(SourceHandle source);
    virtual void ApplyVolume(SourceHandle source);
    virtual void ApplyPitch(SourceHandle source);
    virtual void ApplyLoop(SourceHandle source);
    // Applies the spatial flag and position; a position change comes only while spatial.
    virtual void ApplyPlacement(SourceHandle source);
    virtual void ApplyListenerVolume();

    // ---- what the backend plays
    // Starts a live source's clip from its start (the source has a clip).
    virtual void StartClip(SourceHandle source) = 0;
    // Stops a live source's clip and its one-shots.
    virtual void StopSounds(SourceHandle source) = 0;
    // Lays a known clip over a live source at its volume × volumeScale [0..1, clamped].
    virtual void StartOneShot(SourceHandle source, ClipHandle clip, float volumeScale) = 0;
    // Plays a known clip once at a world position [m] with a volume [0..1, clamped].
    virtual void StartPlaced(ClipHandle clip, const Vec3& position, float volume) = 0;

private:
    std::unordered_map<uint32_t, ClipInfo> clips_;
    uint32_t nextClip_ = 1;
    float listenerVolume_ = 1.0f;
};

}  // namespace sw
