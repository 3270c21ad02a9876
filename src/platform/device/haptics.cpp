/*
 * Turns requests into pulses and runs the clock that times them. A pulse without delay goes
 * through Emit straight to the backend's Render, while later pulses of a pattern wait with an
 * absolute due time until Step reaches it. The enabled switch is checked when a request is made;
 * Step advances the clock even while haptics are off.
 */
#include "platform/device/haptics.h"

#include <algorithm>
#include <array>

namespace sw {

namespace {

// Our renderings of the named patterns: single impacts differ in strength and
// crispness; notifications (success, warning, failure) are short sequences.
constexpr HapticPulse kSelection[] = {{0.0f, 0.35f, 0.9f, 0.02f}};
// Fields are delay, intensity, sharpness and duration. Here a 0.05 s pulse starts at once and a
// stronger one follows at 0.12 s, leaving a 0.07 s gap.
constexpr HapticPulse kSuccess[] = {{0.0f, 0.6f, 0.7f, 0.05f}, {0.12f, 1.0f, 0.7f, 0.06f}};
constexpr HapticPulse kWarning[] = {{0.0f, 0.9f, 0.5f, 0.06f}, {0.15f, 0.6f, 0.5f, 0.06f}};
constexpr HapticPulse kFailure[] = {{0.0f, 0.8f, 0.4f, 0.06f}, {0.1f, 0.8f, 0.4f, 0.06f}, {0.2f, 1.0f, 0.3f, 0.1f}};
constexpr HapticPulse kLight[] = {{0.0f, 0.4f, 0.6f, 0.03f}};
constexpr HapticPulse kMedium[] = {{0.0f, 0.7f, 0.5f, 0.04f}};
constexpr HapticPulse kHeavy[] = {{0.0f, 1.0f, 0.4f, 0.06f}};
constexpr HapticPulse kRigid[] = {{0.0f, 0.9f, 1.0f, 0.03f}};
constexpr HapticPulse kSoft[] = {{0.0f, 0.5f, 0.1f, 0.05f}};

// Indexed by the enum's value, so the order must match HapticPattern.
constexpr std::array<const char*, kHapticPatternCount> kNames = {
    "Selection", "Success", "Warning", "Failure", "LightImpact",
    "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None",
};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
    const auto i = static_cast<size_t>(pattern);
    return i < kNames.size() ? kNames[i] : "None";
}

// The spans point at constants with static storage, so they stay valid after the return.
std::span<const HapticPulse> HapticPatternPulses(HapticPattern pattern) {
    switch (pattern) {
        case HapticPattern::Selection: return kSelection;
        case HapticPattern::Success: return kSuccess;
        case HapticPattern::Warning: return kWarning;
        case HapticPattern::Failure: return kFailure;
        case HapticPattern::LightImpact: return kLight;
        case HapticPattern::MediumImpact: return kMedium;
        case HapticPattern::HeavyImpact: return kHeavy;
        case HapticPattern::RigidImpact: return kRigid;
        case HapticPattern::SoftImpact: return kSoft;
        case HapticPattern::None: break;
    }
    return {};
}

void HapticsService::SetEnabled(bool enabled) {
    // Only the change from on to off stops the device; a repeated false doesn't silence it again.
    if (enabled_ && !enabled) StopAll();
    enabled_ = enabled;
}

void HapticsService::PlayPattern(HapticPattern pattern) {
    if (!enabled_) return;
    for (const HapticPulse& p : HapticPatternPulses(pattern)) {
        HapticEvent e{HapticKind::Pattern, pattern, 0.0, p.intensity, p.sharpness, p.duration};
        if (p.delay <= 0.0f) {
            Emit(e);
        } else {
            // Stored as service time: a Warning asked for at 5.0 s queues its second pulse for
            // 5.15 s. Pulses already waiting from other patterns stay queued.
            waiting_.push_back({time_ + p.delay, e});
        }
    }
}

void HapticsService::PlayTransient(float intensity, float sharpness) {
    if (!enabled_) return;
    Emit({HapticKind::Transient, HapticPattern::None, 0.0, Clamp01(intensity), Clamp01(sharpness),
          kHapticTransientSeconds});
}

void HapticsService::PlayContinuous(float intensity, float sharpness, float seconds) {
    if (!enabled_) return;
    Emit({HapticKind::Continuous, HapticPattern::None, 0.0, Clamp01(intensity), Clamp01(sharpness),
          std::max(0.0f, seconds)});
}

void HapticsService::StopAll() {
    waiting_.clear();
    Silence();
}

void HapticsService::Step(float unscaledSeconds) {
    // A negative frame time counts as zero, so the clock never runs backwards.
    time_ += std::max(0.0f, unscaledSeconds);
    // Waiting pulses were queued in time order per pattern; keep request order among equals.
    std::vector<Waiting> due;
    std::erase_if(waiting_, [&](const Waiting& w) {
        if (w.due > time_ + 1e-6) return false;  // frame times summed in float land a hair short
        due.push_back(w);
        return true;
    });
    // A long frame can release pulses of several patterns. Failure asked for at 0 s and Success at
    // 0.01 s queue 0.1, 0.2 and 0.13, which are played as 0.1, 0.13, 0.2.
    std::stable_sort(due.begin(), due.end(), [](const Waiting& a, const Waiting& b) { return a.due < b.due; });
    for (const Waiting& w : due) Emit(w.event);
}

void HapticsService::Emit(HapticEvent event) {
    // Stamped with the clock at rendering, not the due time: a pulse due at 5.15 s and released by
    // a step to 5.16 s carries 5.16.
    event.time = time_;
    Render(event);
}

}  // namespace sw
