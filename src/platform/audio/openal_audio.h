#pragma once
// The audio service on OpenAL Soft. Each source owns one OpenAL source; one-shots
// and placed sounds borrow voices from a pool (up to maxVoices in all; a sound
// asked for beyond that is dropped with one log line). Placed sounds fade with
// distance from the listener (inverse distance, clamped between 1 m and 500 m).
// OpenAL Soft's own drivers are chosen by its configuration: ALSOFT_DRIVERS=null
// mixes into nothing (tests), the "wave" driver writes a file.
// Frame stage: Step() in Present reclaims finished voices. Not thread-safe.

#include <memory>

#include "platform/audio/audio.h"

namespace sw {

class OpenAlAudio : public AudioService {
public:
    struct Options {
        std::string deviceName;  // empty: the default device
        int maxVoices = 200;     // pooled voices for one-shots and placed sounds
    };
    struct OpenResult {
        std::unique_ptr<OpenAlAudio> audio;  // empty when the device did not open
        std::string message;                 // why it did not open
    };

    // Opens the device and a context on it.
    static OpenResult Open(const Options& options);
    ~OpenAlAudio() override;

    std::string_view backendName() const override { return "openal"; }
    // Returns the name of the device that opened.
    std::string deviceName() const;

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

private:
    struct Impl;
    explicit OpenAlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
