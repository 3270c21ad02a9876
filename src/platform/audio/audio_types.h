#pragma once
// Small types of the audio service: handles, clip data, statuses and the ranges
// that every backend clamps to. Library-free.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

// An audio clip known to one audio service (0 = none).
struct ClipHandle {
    uint32_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(const ClipHandle&, const ClipHandle&) = default;
};

// An audio source of one audio service (0 = none).
struct SourceHandle {
    uint32_t id = 0;
    bool valid() const { return id != 0; }
    friend bool operator==(const SourceHandle&, const SourceHandle&) = default;
};

enum class AudioStatus : uint8_t {
    Ok,
    NotFound,      // no file at the path
    BadFormat,     // not a WAV file we can read, or a damaged one
    DeviceError,   // the backend refused the data
};

// Returns "ok", "not found", "bad format" or "device error".
const char* ToString(AudioStatus status);

// Sound samples in memory: 16-bit signed, channels interleaved.
struct ClipData {
    std::string name;          // the clip's name as callers know it (usually its resource path)
    int sampleRate = 22050;    // [Hz]
    int channels = 1;          // 1 or 2; only mono clips are placed in space
    std::vector<int16_t> samples;

    // Returns the length [s].
    float duration() const {
        return sampleRate > 0 && channels > 0 ? static_cast<float>(samples.size() / channels) / sampleRate : 0.0f;
    }
};

struct ClipResult {
    AudioStatus status = AudioStatus::Ok;
    ClipHandle clip;
    std::string message;  // what went wrong, for the log
};

// What a service knows about one of its clips (empty name for an unknown handle).
struct ClipInfo {
    std::string name;
    float duration = 0.0f;  // [s]
    int sampleRate = 0;     // [Hz]
    int channels = 0;
};

namespace audio {

inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 3.0f;
// Distance at which a placed sound starts to fade, and beyond which it fades no more [m]. The
// game's listener is the follow camera, 10–15 m from the action: sounds there lose 4–8 dB.
inline constexpr float kReferenceDistance = 6.0f;
inline constexpr float kMaxDistance = 500.0f;

inline float ClampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float ClampPitch(float p) { return std::clamp(p, kMinPitch, kMaxPitch); }

}  // namespace audio

}  // namespace sw
