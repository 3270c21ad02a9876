#pragma once
// The base of every input source (keyboard, gamepads, touch joystick, scripted
// timeline, autopilot). The input service polls each source once per frame, in
// the order they were added, and routes pointer events to all of them.

#include "platform/input/input_sample.h"
#include "platform/input/input_types.h"

namespace sw {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Adds this source's axes and keys for the frame being polled.
    virtual void Poll(const PollContext& context, InputSample& sample) = 0;
    // Receives a mouse or touch event (called between polls, in arrival order).
    virtual void OnPointer(const PointerEvent& /*event*/) {}
};

}  // namespace sw
