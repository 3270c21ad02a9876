#pragma once
// The audio service that mixes to memory: it plays every source and one-shot as a device
// would (volume, pitch by resampling, loops, placed sounds fading with distance from the
// listener as OpenAlAudio sets them up: inverse distance, clamped), adds them into one mono
// 16-bit track at the clips' rate and writes it as a WAV file on request. Headless runs use
// it to let what a player hears be checked. Time advances only through Step(), so the mix
// of a seeded run is the same every time.

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/source_keeping_audio.h"

namespace sw {

class MixingAudio : public SourceKeepingAudio {
public:
    // One sound of the mix: the clip's name, when it started and when it ended [s of mixed
    // time; end < 0 while it still plays].
    struct Start {
        std::string clip;
        double seconds = 0;
        double end = -1;
    };

    explicit MixingAudio(int sampleRate = 22050);
    ~MixingAudio() override;

    std::string_view backendName() const override { return "mixing"; }

    SourceHandle CreateSource() override;
    void DestroySource(SourceHandle source) override;
    bool isPlaying(SourceHandle source) const override;
    void SetListenerPose(const Vec3& position, const Quat& rotation) override;
    void Step(float unscaledSeconds) override;

    // The track mixed so far, one sample per frame at sampleRate() [-1..1].
    const std::vector<float>& track() const;
    int sampleRate() const;
    // Every sound started so far, in order, with its end.
    const std::vector<Start>& starts() const;
    // Writes the track as a mono 16-bit WAV; false when the file cannot be written.
    bool WriteTo(const std::string& path) const;

protected:
    ClipResult TakeSamples(ClipHandle clip, const ClipData& data) override;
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
