#include "platform/input/input.h"

#include <algorithm>

namespace sw {

InputService::InputService(TouchJoystickConfig joystick) : joystick_(joystick) {}

InputService::~InputService() = default;

void InputService::RemoveSource(const InputSource& source) {
    std::erase_if(extra_, [&source](const std::unique_ptr<InputSource>& s) { return s.get() == &source; });
}

void InputService::SetAimMode(bool on) {
    aimMode_ = on;
    gamepads_.TakeTriggerPull();  // a pull from before the mode is no fire
    mousePressedSincePoll_ = false;
}

void InputService::OnPointer(const PointerEvent& event) {
    if (event.pointerId == kMousePointerId) {
        mouseMoved_ = true;
        mousePosition_ = event.position;
        if (event.kind == PointerEvent::Kind::Down) mousePressedSincePoll_ = true;
    }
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
                pointerCaptured_ = false;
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
    // The joystick's offer is kept apart so that CapturePointer can mix it out again. Mixing
    // is "largest wins, earlier on a tie", so mixing the added sources' own mix after it gives
    // the same axes as offering every source in turn.
    InputSample sample;
    keyboard_.Poll(context, sample);
    gamepads_.Poll(context, sample);
    InputSample stick;
    joystick_.Poll(context, stick);
    InputSample added;
    for (auto& source : extra_) source->Poll(context, added);
    InputSample withoutStick = sample;
    withoutStick.OfferAxes(added.axes());
    axesWithoutJoystick_ = withoutStick.axes();
    polledJoystickPointer_ = joystick_.pointerId();
    sample.OfferAxes(stick.axes());
    sample.OfferAxes(added.axes());
    fireWentDown_ = false;
    if (aimMode_) {
        InputSample aim;
        const Vec2 pad = gamepads_.AimStick();
        aim.OfferAxes(pad.x, pad.y);
        if (mouseMoved_ && windowSize_.x > 0 && windowSize_.y > 0) {
            const Vec2 half = windowSize_ * 0.5f;
            aim.OfferAxes(std::clamp((mousePosition_.x - half.x) / half.x, -1.0f, 1.0f),
                          std::clamp((half.y - mousePosition_.y) / half.y, -1.0f, 1.0f));  // window y grows down
        }
        sample.OfferAxes(aim.axes());
        withoutStick.OfferAxes(aim.axes());
        axesWithoutJoystick_ = withoutStick.axes();
        fireWentDown_ = mousePressedSincePoll_ || gamepads_.TakeTriggerPull();
    }
    mousePressedSincePoll_ = false;

    std::bitset<kKeyCount> down;
    std::bitset<kKeyCount> pressed;
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        down.set(i, sample.held(key) || stick.held(key) || added.held(key));
        pressed.set(i, sample.pressed(key) || stick.pressed(key) || added.pressed(key));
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

void InputService::CapturePointer() {
    if (!primaryPointer_) return;  // the press is over already
    pointerCaptured_ = true;
    if (primaryPointer_ == kMousePointerId) fireWentDown_ = false;  // a click on a button fires nothing
    if (polledJoystickPointer_ == primaryPointer_) axes_ = axesWithoutJoystick_;
    joystick_.Release(*primaryPointer_);
}

float InputService::GetAxis(Axis axis) const {
    return axis == Axis::Horizontal ? axes_.horizontal : axes_.vertical;
}

float InputService::GetAxis(std::string_view name) const {
    const auto axis = AxisFromName(name);
    return axis ? GetAxis(*axis) : 0.0f;
}

}  // namespace sw
