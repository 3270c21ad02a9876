#pragma once
// The audio service on OpenAL Soft. Each source owns one OpenAL source; one-shots
// and placed sounds borrow voices from a pool (up to maxVoices in all; a sound
// asked for beyond that is dropped with one log line). Placed sounds fade with
// distance from the listener (inverse distance, clamped between 1 m and 500 m).
// OpenAL Soft's own drivers are chosen by its configuration: ALSOFT_DRIVERS=null
// mixes into nothing (tests), the "wave" driver writes a file.
// Frame stage: Step() in Present reclaims finished voices. Not thread-safe.

#include <memory>

#include "platform/audio/source_keeping_audio.h"

namespace sw {

class OpenAlAudio : public SourceKeepingAudio {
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

    SourceHandle CreateSource() override;
    void DestroySource(SourceHandle source) override;
    bool isPlaying(SourceHandle source) const override;
    void SetListenerPose(const Vec3& position, const Quat& rotation) override;
    void Step(float unscaledSeconds) override;

protected:
    SourceSettings* settingsOf(SourceHandle source) override;
    ClipResult TakeSamples(ClipHandle clip, const ClipData& data) override;
    void ApplyClip(SourceHandle source) override;
    void ApplyVolume(SourceHandle source) override;
    void ApplyPitch(SourceHandle source) override;
    void ApplyLoop(SourceHandle source) override;
    void ApplyPlacement(SourceHandle source) override;
    void ApplyListenerVolume() override;
    void StartClip(SourceHandle source) override;
    void StopSounds(SourceHandle source) override;
    void StartOneShot(SourceHandle source, ClipHandle clip, float volumeScale) override;
    void StartPlaced(ClipHandle clip, const Vec3& position, float volume) override;

private:
    struct Impl;
    explicit OpenAlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
