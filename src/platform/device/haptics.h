#pragma once
// The haptics service: the ten named patterns, transient taps and continuous
// buzzes, under a global on/off switch — while off nothing plays, and pulses of a
// pattern still waiting are dropped. Requests become pulses (HapticEvent) that a
// backend renders: SdlRumbleHaptics on every game controller's rumble motors, or
// RecordingHaptics for tests. Patterns with several pulses play the later ones
// as the service is stepped.
// Frame stage: requests come from components during the frame; Step() runs in
// the world's Present step with the unscaled frame time.

#include <vector>

#include "platform/device/haptics_types.h"

namespace sw {

class HapticsService {
public:
    virtual ~HapticsService() = default;

    // Switches haptics on or off; switching off silences the device at once.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Plays a predefined pattern; HapticPattern::None plays nothing.
    void PlayPattern(HapticPattern pattern);
    // Plays one short tap [intensity 0..1, sharpness 0..1, clamped].
    void PlayTransient(float intensity, float sharpness);
    // Plays a buzz for seconds [intensity 0..1, sharpness 0..1, seconds >= 0].
    void PlayContinuous(float intensity, float sharpness, float seconds);
    // Silences the device and drops waiting pulses.
    void StopAll();

    // Advances the service clock [s, unscaled] and plays waiting pulses that are due.
    void Step(float unscaledSeconds);
    // Returns how many pulses of patterns are still waiting.
    int waitingPulses() const { return static_cast<int>(waiting_.size()); }

protected:
    // Renders one pulse now.
    virtual void Render(const HapticEvent& event) = 0;
    // Stops whatever the device renders.
    virtual void Silence() {}

private:
    struct Waiting {
        double due;
        HapticEvent event;
    };
    void Emit(HapticEvent event);

    bool enabled_ = true;
    double time_ = 0.0;
    std::vector<Waiting> waiting_;
};

}  // namespace sw
