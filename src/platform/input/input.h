#pragma once
// The input service: the axes "Horizontal" and "Vertical" (-1..1), key states
// and the primary pointer, mixed once per frame from its sources.
//
// Sources: the service always owns a keyboard, the gamepads and the virtual
// touch joystick (inert until a device backend or a test feeds them); more
// sources (ScriptedInput, AutopilotInput) are added with AddSource. Per axis,
// the largest deflection offered by any source wins. A key is down when any
// source holds it; it went down this frame when it is down now and was not at
// the previous poll, or when a source saw it pressed since that poll. A press
// the interface takes (CapturePointer) does not steer the touch joystick.
//
// Backed by nothing: the SDL device backend (SdlInput) only feeds it events, so
// headless runs use it with scripted and autopilot sources alone.
// Frame stage: Poll() runs in the world's PollInput step; queries read the
// result for the rest of the frame.

#include <bitset>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/input/gamepad_source.h"
#include "platform/input/input_source.h"
#include "platform/input/keyboard_source.h"
#include "platform/input/touch_joystick.h"

namespace sw {

class InputService {
public:
    explicit InputService(TouchJoystickConfig joystick = {});
    ~InputService();
    InputService(const InputService&) = delete;
    InputService& operator=(const InputService&) = delete;

    // Returns the built-in device sources (fed by SdlInput or by tests).
    KeyboardSource& keyboard() { return keyboard_; }
    GamepadSource& gamepads() { return gamepads_; }
    TouchJoystick& touchJoystick() { return joystick_; }

    // Adds a source polled after the built-in ones and returns it.
    template <class T>
    T& AddSource(std::unique_ptr<T> source) {
        T& ref = *source;
        extra_.push_back(std::move(source));
        return ref;
    }
    // Removes an added source (no-op for built-in or unknown ones).
    void RemoveSource(const InputSource& source);

    // Routes a mouse or touch event to the pointer state and every source.
    void OnPointer(const PointerEvent& event);

    // Polls every source and mixes this frame's input.
    void Poll(const PollContext& context);

    // Returns an axis after the latest poll [-1..1].
    float GetAxis(Axis axis) const;
    // Returns the axis by name ("Horizontal", "Vertical"); 0 for other names.
    float GetAxis(std::string_view name) const;
    const AxisPair& axes() const { return axes_; }

    // Returns true while the key is held.
    bool IsKeyDown(Key key) const { return down_.test(static_cast<size_t>(key)); }
    // Returns true when the key went down this frame.
    bool KeyWentDown(Key key) const { return wentDown_.test(static_cast<size_t>(key)); }
    // Returns true when the key went up this frame.
    bool KeyWentUp(Key key) const { return wentUp_.test(static_cast<size_t>(key)); }
    // Returns true when the back key (Escape, the gamepad's back button) went down this frame.
    bool BackWentDown() const { return KeyWentDown(Key::Escape); }

    // Returns the primary pointer as of the latest poll.
    const PointerState& pointer() const { return pointer_; }

    // Aim mode (first-person aiming): while on, the mouse's place over the window (from its
    // centre, ±1 at the edges; once the mouse has moved) and the gamepads' right sticks offer
    // the axes as well, and a mouse click or a right-trigger pull is a fire press.
    void SetAimMode(bool on);
    bool aimMode() const { return aimMode_; }
    // Tells the service the window's size [px], for the mouse's aim.
    void SetWindowSize(Vec2 size) { windowSize_ = size; }
    // Returns true when a fire press came this frame (aim mode only; a press the interface
    // took is none).
    bool FireWentDown() const { return fireWentDown_; }

    // Hands the current press of the primary pointer to the interface (the UiSystem calls it
    // after its poll when the press landed on a widget): the touch joystick lets go of it, and
    // when the joystick steered with it at the latest poll, this frame's axes are mixed again
    // without the joystick. No-op when no press is held.
    void CapturePointer();
    // Returns true from CapturePointer until the captured press goes up.
    bool pointerCaptured() const { return pointerCaptured_; }
    // Returns the context of the latest poll.
    const PollContext& lastPoll() const { return lastPoll_; }

private:
    KeyboardSource keyboard_;
    GamepadSource gamepads_;
    TouchJoystick joystick_;
    std::vector<std::unique_ptr<InputSource>> extra_;

    AxisPair axes_;
    std::bitset<kKeyCount> down_;
    std::bitset<kKeyCount> wentDown_;
    std::bitset<kKeyCount> wentUp_;

    PointerState pointer_;
    std::optional<int64_t> primaryPointer_;
    bool pointerDown_ = false;
    bool pointerPressedSincePoll_ = false;
    bool pointerReleasedSincePoll_ = false;
    Vec2 pointerPosition_{0, 0};
    Vec2 pointerPressPosition_{0, 0};
    bool pointerCaptured_ = false;
    std::optional<int64_t> polledJoystickPointer_;  // whom the joystick followed at the latest poll
    AxisPair axesWithoutJoystick_;                  // the latest poll's mix of the other sources

    PollContext lastPoll_;

    bool aimMode_ = false;
    bool fireWentDown_ = false;
    bool mouseMoved_ = false;       // the mouse has given a place (a touch never does)
    bool mousePressedSincePoll_ = false;
    Vec2 mousePosition_{0, 0};
    Vec2 windowSize_{0, 0};
};

}  // namespace sw
