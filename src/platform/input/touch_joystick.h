#pragma once
// The virtual touch joystick: a mouse or finger drag anywhere on the screen
// steers the axes. Only the first pointer that goes down is followed until it
// goes up. Modes (JoystickMode):
//  - Drag: the stick's centre is where the finger landed; the deflection is the
//    offset from it divided by the radius, clamped to length 1, with a dead zone.
//  - Swipe: each movement of at least the swipe threshold since the last turn
//    sets the direction; the axes hold that direction at full deflection until
//    the finger lifts.
// Screen y grows downward, so moving the finger up gives a positive Vertical.

#include <optional>

#include "platform/input/input_source.h"

namespace sw {

struct TouchJoystickConfig {
    JoystickMode mode = JoystickMode::Drag;
    float radiusPixels = 150.0f;        // [px] drag distance of a full deflection (Drag)
    float deadZone = 0.05f;             // [0..1) deflections below this read as 0 (Drag)
    float swipeThresholdPixels = 12.0f; // [px] movement that sets a new direction (Swipe)
};

class TouchJoystick : public InputSource {
public:
    explicit TouchJoystick(TouchJoystickConfig config = {}) : config_(config) {}

    // Changes mode and sizes; a drag in progress continues under the new rules.
    void SetConfig(const TouchJoystickConfig& config) { config_ = config; }
    const TouchJoystickConfig& config() const { return config_; }
    // Stops steering (e.g. while a finger is on an interface widget); releases a drag.
    void SetEnabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Returns true while a pointer steers the stick.
    bool active() const { return pointerId_.has_value(); }
    // Returns the pointer the stick follows, if any.
    std::optional<int64_t> pointerId() const { return pointerId_; }
    // Lets go of pointerId if the stick follows it (a press the interface took); the rest of
    // that press is ignored, and the next pointer to go down may steer.
    void Release(int64_t pointerId);
    // Returns where the stick's centre is [px] (the landing point; Drag).
    Vec2 origin() const { return origin_; }
    // Returns the deflection as of the latest event.
    AxisPair deflection() const;

    void OnPointer(const PointerEvent& event) override;
    void Poll(const PollContext& context, InputSample& sample) override;

private:
    TouchJoystickConfig config_;
    bool enabled_ = true;
    std::optional<int64_t> pointerId_;
    Vec2 origin_{0, 0};
    Vec2 current_{0, 0};
    Vec2 swipeAnchor_{0, 0};
    AxisPair swipeDirection_;
};

}  // namespace sw
