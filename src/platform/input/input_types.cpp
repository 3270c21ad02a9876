/*
 * Converts keys to names and back through one table, and axis names to axes.
 */
#include "platform/input/input_types.h"

#include <array>

namespace sw {

namespace {

// Indexed by the value of Key, so both lists must keep the same order: Key::A is 1 and finds "A"
// at index 1. A name left out in the middle would shift all later ones.
constexpr std::array<std::string_view, kKeyCount> kKeyNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Up", "Down", "Left", "Right",
    "Space", "Enter", "Escape", "Tab", "Backspace",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

std::string_view KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    // Key::Count and values beyond it also read as "None".
    return index < kKeyNames.size() ? kKeyNames[index] : "None";
}

Key KeyFromName(std::string_view name) {
    // Index 0 can be skipped because "None" ends in the same result as an unknown name.
    for (size_t i = 1; i < kKeyNames.size(); ++i) {
        if (kKeyNames[i] == name) return static_cast<Key>(i);
    }
    return Key::None;
}

std::optional<Axis> AxisFromName(std::string_view name) {
    if (name == "Horizontal") return Axis::Horizontal;
    if (name == "Vertical") return Axis::Vertical;
    return std::nullopt;
}

}  // namespace sw
