#pragma once
// Gamepad input: the left stick of every connected game controller drives the
// axes (radial dead zone, rescaled so that deflection starts at 0 past it), the
// d-pad counts as a full deflection, and the buttons act as keys: back as Escape,
// confirm (the bottom face button) as Enter, the d-pad as the arrow keys, so the
// interface's focus can be moved and activated from a gamepad.
// Fed by the device backend (sdl_input.cpp, with hot-plug) or by a test.

#include <map>

#include "platform/input/input_source.h"

namespace sw {

enum class GamepadButton : uint8_t { Back, DpadUp, DpadDown, DpadLeft, DpadRight, Confirm, Count };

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
        bool buttons[static_cast<size_t>(GamepadButton::Count)] = {};
        bool pressedSincePoll[static_cast<size_t>(GamepadButton::Count)] = {};  // a tap between polls counts
    };

    float deadZone_;
    std::map<int, Pad> pads_;
};

}  // namespace sw
