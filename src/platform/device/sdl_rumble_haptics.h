#pragma once
// Haptics on SDL2 game-controller rumble: every connected controller (looked up
// again at each pulse, so hot-plugged ones join) gets the pulse on its two
// motors: the low-frequency motor takes the dull part (intensity × (1 −
// sharpness)), the high-frequency motor the crisp part (intensity × sharpness),
// for the pulse's duration (at least 20 ms). Controllers without rumble are skipped.
// Starts SDL's game-controller subsystem itself (SDL counts the starts).

#include <cstdint>
#include <map>

#include "platform/device/haptics.h"

struct _SDL_GameController;

namespace sw {

// What one pulse asks of a controller's two rumble motors.
struct RumbleCommand {
    uint16_t low = 0;   // low-frequency motor strength [0..65535]
    uint16_t high = 0;  // high-frequency motor strength [0..65535]
    uint32_t milliseconds = 0;
};

// Returns the motor command for a pulse: the dull part on the low motor, the crisp
// part on the high one, lasting the pulse's duration (at least 20 ms).
RumbleCommand RumbleFor(const HapticEvent& event);

class SdlRumbleHaptics : public HapticsService {
public:
    SdlRumbleHaptics();
    ~SdlRumbleHaptics() override;
    SdlRumbleHaptics(const SdlRumbleHaptics&) = delete;
    SdlRumbleHaptics& operator=(const SdlRumbleHaptics&) = delete;

    // Returns true when SDL's game-controller subsystem started.
    bool available() const { return started_; }
    // Returns how many controllers the last pulse went to.
    int lastControllerCount() const { return lastCount_; }

protected:
    void Render(const HapticEvent& event) override;
    void Silence() override;

private:
    void Refresh();

    bool started_ = false;
    int lastCount_ = 0;
    std::map<int, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace sw
