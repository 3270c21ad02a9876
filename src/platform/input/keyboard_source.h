#pragma once
// Keyboard input: key states fed by the device backend (sdl_input.cpp) or a test,
// and the axes from WASD and the arrow keys (each axis -1, 0 or 1).

#include <bitset>

#include "platform/input/input_source.h"

namespace sw {

struct KeyboardAxisKeys {
    bool wasd = true;    // W/S vertical, A/D horizontal
    bool arrows = true;  // Up/Down vertical, Left/Right horizontal
};

class KeyboardSource : public InputSource {
public:
    explicit KeyboardSource(KeyboardAxisKeys axisKeys = {}) : axisKeys_(axisKeys) {}

    // Records a key going down or up; a press and release between two polls still
    // counts as went-down for the next poll.
    void SetKey(Key key, bool down);
    // Releases every key (focus lost).
    void ReleaseAll();
    // Chooses which key groups drive the axes.
    void SetAxisKeys(KeyboardAxisKeys axisKeys) { axisKeys_ = axisKeys; }

    bool IsDown(Key key) const { return down_.test(static_cast<size_t>(key)); }

    void Poll(const PollContext& context, InputSample& sample) override;

private:
    KeyboardAxisKeys axisKeys_;
    std::bitset<kKeyCount> down_;
    std::bitset<kKeyCount> pressedSincePoll_;
};

}  // namespace sw
