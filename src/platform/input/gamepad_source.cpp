/*
 * The setters store each pad's state as the device reports it, and Poll turns that into axis
 * offers and keys, while AimStick and TakeTriggerPull read the aiming controls separately. Stick
 * and button levels last until set again. Presses and trigger pulls are also latched on the change
 * from up to down and cleared by their reader, so one shorter than a poll interval still counts.
 * Setters create a missing pad through the map's operator[].
 */
#include "platform/input/gamepad_source.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sw {

namespace {

// Radial dead zone, rescaled so that the usable range starts at 0 and reaches 1.
Vec2 ApplyDeadZone(Vec2 stick, float deadZone) {
    const float length = std::sqrt(stick.x * stick.x + stick.y * stick.y);
    if (length <= deadZone || length <= 0.0f) return {0, 0};
    // With a dead zone of 0.2, a deflection of 0.6 becomes 0.4 / 0.8 = 0.5. The cap matters for
    // corners: (1, 1) is about 1.41 long and comes out with length 1.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return stick * (scaled / length);
}

}  // namespace

void GamepadSource::Connect(int padId) { pads_.try_emplace(padId); }

void GamepadSource::Disconnect(int padId) { pads_.erase(padId); }

void GamepadSource::SetStick(int padId, float x, float y) {
    pads_[padId].stick = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

void GamepadSource::SetButton(int padId, GamepadButton button, bool down) {
    Pad& pad = pads_[padId];
    const auto index = static_cast<size_t>(button);
    // Repeated down reports latch nothing new; the button must come up first.
    if (down && !pad.buttons[index]) pad.pressedSincePoll[index] = true;
    pad.buttons[index] = down;
}

void GamepadSource::SetAimStick(int padId, float x, float y) {
    pads_[padId].aimStick = {std::clamp(x, -1.0f, 1.0f), std::clamp(y, -1.0f, 1.0f)};
}

void GamepadSource::SetTrigger(int padId, float value) {
    Pad& pad = pads_[padId];
    const bool down = value > 0.5f;
    if (down && !pad.triggerDown) pad.triggerPulled = true;
    pad.triggerDown = down;
}

Vec2 GamepadSource::AimStick() const {
    Vec2 best{0, 0};
    for (const auto& entry : pads_) {
        const Vec2 s = ApplyDeadZone(entry.second.aimStick, deadZone_);
        // The strict comparison keeps the lowest pad id on a tie.
        if (s.x * s.x + s.y * s.y > best.x * best.x + best.y * best.y) best = s;
    }
    return best;
}

bool GamepadSource::TakeTriggerPull() {
    bool pulled = false;
    // Every pad is cleared even after a pull is found, so simultaneous pulls count as one.
    for (auto& entry : pads_) {
        pulled = pulled || entry.second.triggerPulled;
        entry.second.triggerPulled = false;
    }
    return pulled;
}

void GamepadSource::Poll(const PollContext&, InputSample& sample) {
    for (auto& entry : pads_) {
        Pad& pad = entry.second;  // a named reference: clang 14 cannot capture a structured binding
        const Vec2 stick = ApplyDeadZone(pad.stick, deadZone_);
        sample.OfferAxes(stick.x, stick.y);
        auto button = [&pad](GamepadButton b) { return pad.buttons[static_cast<size_t>(b)]; };
        const float dpadH = (button(GamepadButton::DpadRight) ? 1.0f : 0.0f) -
                            (button(GamepadButton::DpadLeft) ? 1.0f : 0.0f);
        const float dpadV = (button(GamepadButton::DpadUp) ? 1.0f : 0.0f) -
                            (button(GamepadButton::DpadDown) ? 1.0f : 0.0f);
        sample.OfferAxes(dpadH, dpadV);
        // Entries follow GamepadButton's order; the assert checks only the length, so reorder both
        // together.
        static constexpr Key kKeys[] = {Key::Escape, Key::Up, Key::Down, Key::Left, Key::Right, Key::Enter};
        static_assert(std::size(kKeys) == static_cast<size_t>(GamepadButton::Count));
        for (size_t b = 0; b < std::size(kKeys); ++b) {
            if (pad.buttons[b]) sample.Hold(kKeys[b]);
            // A tap already released is pressed without being held.
            if (pad.pressedSincePoll[b]) sample.Press(kKeys[b]);
            pad.pressedSincePoll[b] = false;
        }
    }
}

}  // namespace sw
