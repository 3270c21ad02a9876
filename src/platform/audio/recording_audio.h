#pragma once
// The audio service for tests: NullAudio that also lists every sound it was
// asked to play (and every stop of a playing source), with the clip's name, the
// volume and pitch it would be heard at, and the step it happened in.

#include <vector>

#include "platform/audio/null_audio.h"

namespace sw {

struct AudioRecord {
    enum class Kind : uint8_t { Play, OneShot, PlayAt, Stop };
    int64_t step = 0;            // how many Step() calls came before
    Kind kind = Kind::Play;
    SourceHandle source;         // none for PlayAt
    std::string clip;            // the clip's name
    float volume = 0.0f;         // the source's volume (× the one-shot scale); PlayAt: its volume
    float pitch = 1.0f;          // the source's pitch; PlayAt: 1
    bool loop = false;
    Vec3 position{0, 0, 0};      // the source's position or the PlayAt position [m]
    float listenerVolume = 1.0f; // the global volume at that moment
};

class RecordingAudio : public NullAudio {
public:
    std::string_view backendName() const override { return "recording"; }
    // Records where sources are, so it follows them like a device.
    bool followsPoses() const override { return true; }

    void Play(SourceHandle source) override;
    void Stop(SourceHandle source) override;
    void PlayOneShot(SourceHandle source, ClipHandle clip, float volumeScale = 1.0f) override;
    void PlayClipAt(ClipHandle clip, const Vec3& position, float volume) override;
    void Step(float unscaledSeconds) override;

    // Returns every record in the order it happened.
    const std::vector<AudioRecord>& records() const { return records_; }
    // Forgets the records so far.
    void ClearRecords() { records_.clear(); }

private:
    AudioRecord Base(AudioRecord::Kind kind, SourceHandle source, ClipHandle clip) const;

    std::vector<AudioRecord> records_;
    int64_t steps_ = 0;
};

}  // namespace sw
