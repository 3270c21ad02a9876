#pragma once
// Small types of the input service: key codes, axes, pointer events and the
// touch joystick's modes. Library-free; the SDL backend maps its codes to these.

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/scene/math.h"

namespace sw {

// A key of the keyboard, or a button that acts as one (the gamepad's back button is Escape).
enum class Key : uint8_t {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Space, Enter, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Returns the key's name ("A", "Num1", "Escape"); "None" for Key::None.
std::string_view KeyName(Key key);
// Returns the key of that name (as KeyName spells it, case-sensitive), Key::None when unknown.
Key KeyFromName(std::string_view name);

// The two analog axes the game reads.
enum class Axis : uint8_t { Horizontal, Vertical };

// Returns the axis named "Horizontal" or "Vertical"; empty for any other name.
std::optional<Axis> AxisFromName(std::string_view name);

// A value of both axes, each in [-1, 1]: +horizontal is right, +vertical is up (forward).
struct AxisPair {
    float horizontal = 0.0f;
    float vertical = 0.0f;
    friend bool operator==(const AxisPair&, const AxisPair&) = default;
};

// How the virtual touch joystick turns a drag into axes (the configuration's control modes).
enum class JoystickMode : uint8_t {
    Drag = 0,   // a floating stick centred where the finger lands; deflection = offset / radius
    Swipe = 1,  // the direction of the latest drag movement, at full deflection
};

// One mouse or touch event in window pixels (origin top-left, y down).
struct PointerEvent {
    enum class Kind : uint8_t { Down, Move, Up };
    Kind kind = Kind::Down;
    int64_t pointerId = 0;  // the mouse uses kMousePointerId; touches use their finger id
    Vec2 position{0, 0};    // [px]
};

inline constexpr int64_t kMousePointerId = -1;

// The primary pointer as the interface toolkit reads it after a poll.
struct PointerState {
    bool down = false;       // a finger or the left mouse button is down
    bool wentDown = false;   // it went down since the previous poll
    bool wentUp = false;     // it went up since the previous poll
    Vec2 position{0, 0};     // [px] latest position (kept after release)
    Vec2 pressPosition{0, 0};  // [px] where the current or latest press began
};

// What a poll is told about the frame: sources with timelines read it.
struct PollContext {
    int64_t frame = 0;  // frame index, 0 for the first frame
    double time = 0.0;  // [s, unscaled] world time since start at this frame
};

}  // namespace sw
