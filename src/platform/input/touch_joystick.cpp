/*
 * Steers the axes from one followed pointer. OnPointer records where it landed, where it is and
 * the last swipe direction; deflection() turns that into axes on demand, and Poll offers the
 * result to the sample. An empty pointerId_ means nobody steers, and the axes then read zero.
 */
#include "platform/input/touch_joystick.h"

#include <cmath>

namespace sw {

namespace {

// Screen offset → axes: y flips because screen y grows downward.
AxisPair ToAxes(Vec2 offset) { return {offset.x, -offset.y}; }

float LengthOf(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

}  // namespace

void TouchJoystick::SetEnabled(bool enabled) {
    enabled_ = enabled;
    if (!enabled) {
        pointerId_.reset();
        swipeDirection_ = {};
    }
}

void TouchJoystick::Release(int64_t pointerId) {
    // An empty pointerId_ equals no id, so this also returns when the stick is idle.
    if (pointerId_ != pointerId) return;
    pointerId_.reset();
    swipeDirection_ = {};
}

AxisPair TouchJoystick::deflection() const {
    if (!pointerId_) return {};
    if (config_.mode == JoystickMode::Swipe) return swipeDirection_;
    // A radius of zero or less becomes 1 pixel to avoid dividing by zero. With a radius of 150, a
    // 75 pixel drag to the right gives (0.5, 0), and one of 300 pixels is clamped to (1, 0).
    const float radius = config_.radiusPixels > 0.0f ? config_.radiusPixels : 1.0f;
    Vec2 offset = (current_ - origin_) / radius;
    const float length = LengthOf(offset);
    if (length < config_.deadZone) return {};
    if (length > 1.0f) offset /= length;
    return ToAxes(offset);
}

void TouchJoystick::OnPointer(const PointerEvent& event) {
    if (!enabled_) return;
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            if (pointerId_) return;  // a second finger does not take over
            pointerId_ = event.pointerId;
            origin_ = current_ = swipeAnchor_ = event.position;
            swipeDirection_ = {};
            break;
        case PointerEvent::Kind::Move: {
            if (!pointerId_ || *pointerId_ != event.pointerId) return;
            current_ = event.position;
            const Vec2 delta = current_ - swipeAnchor_;
            const float length = LengthOf(delta);
            // The anchor moves only on a turn, so slow movement adds up until it reaches the
            // threshold. With a threshold of 12, moving 20 pixels up gives (0, 1). The second test
            // prevents a division by zero when the threshold is 0.
            if (length >= config_.swipeThresholdPixels && length > 0.0f) {
                swipeDirection_ = ToAxes(delta / length);
                swipeAnchor_ = current_;
            }
            break;
        }
        case PointerEvent::Kind::Up:
            if (!pointerId_ || *pointerId_ != event.pointerId) return;
            pointerId_.reset();
            swipeDirection_ = {};
            break;
    }
}

void TouchJoystick::Poll(const PollContext&, InputSample& sample) {
    if (enabled_) sample.OfferAxes(deflection());
}

}  // namespace sw
