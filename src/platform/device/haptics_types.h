#pragma once
// Small types of the haptics service: the ten named patterns and the pulses
// every request is rendered as.

#include <cstdint>
#include <span>

namespace sw {

// The predefined patterns, numbered as the game stores them.
enum class HapticPattern : uint8_t {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9,
};

inline constexpr int kHapticPatternCount = 10;

// Returns the pattern's name ("Selection" … "None").
const char* HapticPatternName(HapticPattern pattern);

// What a request was.
enum class HapticKind : uint8_t { Pattern, Transient, Continuous };

// One vibration of a pattern, relative to the moment the pattern was asked for.
struct HapticPulse {
    float delay = 0.0f;      // [s] after the request
    float intensity = 0.0f;  // [0..1] strength
    float sharpness = 0.0f;  // [0..1] 0 a dull rumble, 1 a crisp click
    float duration = 0.0f;   // [s]
};

// A pulse as a backend renders it, with what asked for it.
struct HapticEvent {
    HapticKind kind = HapticKind::Pattern;
    HapticPattern pattern = HapticPattern::None;  // for kind Pattern
    double time = 0.0;       // [s, unscaled] service time when rendered
    float intensity = 0.0f;  // [0..1]
    float sharpness = 0.0f;  // [0..1]
    float duration = 0.0f;   // [s]
};

// Returns the pulses a pattern is made of (none for HapticPattern::None).
std::span<const HapticPulse> HapticPatternPulses(HapticPattern pattern);

// Length of a transient tap [s].
inline constexpr float kHapticTransientSeconds = 0.03f;

}  // namespace sw
