#pragma once
// Gamepad input: the left stick of every connected game controller drives the
// axes (radial dead zone, rescaled so that deflection starts at 0 past it), the
// d-pad counts as a full deflection, and the back button acts as Escape.
// Fed by the device backend (sdl_input.cpp, with hot-plug) or by a test.

#include <map>

#include "platform/input/input_source.h"

namespace sw {

enum class GamepadButton : uint8_t { Back, DpadUp, DpadDown, DpadLeft, DpadRight };

class GamepadSource : public InputSource {
public:
    // deadZone: stick deflections shorter than this read as 0 [0..1).
    explicit GamepadSource(float deadZone = 0.2f) : deadZone_(deadZone) {}

    // Adds a controller by its device id (no-op if present).
    void Connect(int padId);
    // Removes a controller; its stick and buttons stop counting at once.
    void Disconnect(int padId);
    // Sets the left stick [-1..1 each; +x right, +y up].
    void SetStick(int padId, float x, float y);
    // Sets a button's state; an unknown pad is connected first.
    void SetButton(int padId, GamepadButton button, bool down);

    int connectedCount() const { return static_cast<int>(pads_.size()); }
    bool IsConnected(int padId) const { return pads_.count(padId) != 0; }

    void Poll(const PollContext& context, InputSample& sample) override;

private:
    struct Pad {
        Vec2 stick{0, 0};
        bool buttons[5] = {};
        bool backPressedSincePoll = false;
    };

    float deadZone_;
    std::map<int, Pad> pads_;
};

}  // namespace sw
