#include "platform/input/input.h"

#include <algorithm>

namespace sw {

InputService::InputService(TouchJoystickConfig joystick) : joystick_(joystick) {}

InputService::~InputService() = default;

void InputService::RemoveSource(const InputSource& source) {
    std::erase_if(extra_, [&source](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

void InputService::OnPointer(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::Down:
            if (!primaryPointer_) {
                primaryPointer_ = event.pointerId;
                pointerDown_ = true;
                pointerPressedSincePoll_ = true;
                pointerPosition_ = pointerPressPosition_ = event.position;
            }
            break;
        case PointerEvent::Kind::Move:
            // The mouse moves without a button down too; it still places the pointer.
            if (primaryPointer_ ? *primaryPointer_ == event.pointerId : event.pointerId == kMousePointerId)
                pointerPosition_ = event.position;
            break;
        case PointerEvent::Kind::Up:
            if (primaryPointer_ && *primaryPointer_ == event.pointerId) {
                primaryPointer_.reset();
                pointerDown_ = false;
                pointerReleasedSincePoll_ = true;
                pointerPosition_ = event.position;
            }
            break;
    }
    joystick_.OnPointer(event);
    keyboard_.OnPointer(event);
    gamepads_.OnPointer(event);
    for (auto& source : extra_) source->OnPointer(event);
}

void InputService::Poll(const PollContext& context) {
    InputSample sample;
    keyboard_.Poll(context, sample);
    gamepads_.Poll(context, sample);
    joystick_.Poll(context, sample);
    for (auto& source : extra_) source->Poll(context, sample);

    std::bitset<kKeyCount> down;
    std::bitset<kKeyCount> pressed;
    for (int i = 1; i < kKeyCount; ++i) {
        down.set(i, sample.held(static_cast<Key>(i)));
        pressed.set(i, sample.pressed(static_cast<Key>(i)));
    }
    wentDown_ = (down & ~down_) | pressed;
    // A key pressed and released between polls went up as well as down.
    wentUp_ = (down_ & ~down) | (pressed & ~down);
    down_ = down;
    axes_ = sample.axes();

    pointer_.wentDown = pointerPressedSincePoll_;
    pointer_.wentUp = pointerReleasedSincePoll_;
    pointer_.down = pointerDown_;
    pointer_.position = pointerPosition_;
    pointer_.pressPosition = pointerPressPosition_;
    pointerPressedSincePoll_ = pointerReleasedSincePoll_ = false;

    lastPoll_ = context;
}

float InputService::GetAxis(Axis axis) const {
    return axis == Axis::Horizontal ? axes_.horizontal : axes_.vertical;
}

float InputService::GetAxis(std::string_view name) const {
    const auto axis = AxisFromName(name);
    return axis ? GetAxis(*axis) : 0.0f;
}

}  // namespace sw
