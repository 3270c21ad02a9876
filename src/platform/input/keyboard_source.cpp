/*
 * Tracks which keys are down, latches presses until the next poll, and derives the axes from the
 * held keys alone.
 */
#include "platform/input/keyboard_source.h"

namespace sw {

void KeyboardSource::SetKey(Key key, bool down) {
    if (key == Key::None) return;
    const auto index = static_cast<size_t>(key);
    if (down && !down_.test(index)) pressedSincePoll_.set(index);
    down_.set(index, down);
}

// Latched presses stay, so a key pressed since the last poll is still reported as pressed.
void KeyboardSource::ReleaseAll() { down_.reset(); }

void KeyboardSource::Poll(const PollContext&, InputSample& sample) {
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        if (down_.test(i)) sample.Hold(key);
        if (pressedSincePoll_.test(i)) sample.Press(key);
    }
    pressedSincePoll_.reset();

    auto held = [this](Key wasdKey, Key arrowKey) {
        return (axisKeys_.wasd && IsDown(wasdKey)) || (axisKeys_.arrows && IsDown(arrowKey));
    };
    // Opposite keys cancel to 0, and D together with Right still gives 1, not 2.
    const float h = (held(Key::D, Key::Right) ? 1.0f : 0.0f) - (held(Key::A, Key::Left) ? 1.0f : 0.0f);
    const float v = (held(Key::W, Key::Up) ? 1.0f : 0.0f) - (held(Key::S, Key::Down) ? 1.0f : 0.0f);
    sample.OfferAxes(h, v);
}

}  // namespace sw
