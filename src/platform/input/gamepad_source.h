#pragma once
// Gamepad input: the left stick of every connected game controller drives the
// axes (radial dead zone, rescaled so that deflection starts at 0 past it), the
// d-pad counts as a full deflection, and the buttons act as keys: back as Escape,
// confirm (the bottom face button) as Enter, the d-pad as the arrow keys, so the
// interface's focus can be moved and activated from a gamepad. The right stick and
// the right trigger are kept for aiming (InputService's aim mode reads them).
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
    // Sets the right stick [-1..1 each; +x right, +y up].
    void SetAimStick(int padId, float x, float y);
    // Sets the right trigger [0..1]; past half way it is pulled.
    void SetTrigger(int padId, float value);

    // Returns the most deflected right stick, dead zone applied.
    Vec2 AimStick() const;
    // Returns true when a right trigger was pulled since the last call (and clears it).
    bool TakeTriggerPull();

    int connectedCount() const { return static_cast<int>(pads_.size()); }
    bool IsConnected(int padId) const { return pads_.count(padId) != 0; }

    void Poll(const PollContext& context, InputSample& sample) override;

private:
    struct Pad {
        Vec2 stick{0, 0};
        Vec2 aimStick{0, 0};
        bool triggerDown = false;
        bool triggerPulled = false;  // since the last TakeTriggerPull
        bool buttons[static_cast<size_t>(GamepadButton::Count)] = {};
        bool pressedSincePoll[static_cast<size_t>(GamepadButton::Count)] = {};  // a tap between polls counts
    };

    float deadZone_;
    std::map<int, Pad> pads_;
};

}  // namespace sw
