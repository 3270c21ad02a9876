#pragma once
// Turns the input service's state after its poll into what the UiSystem reads: the primary
// pointer, flipped from window pixels (origin top-left, y down) to screen points (origin
// bottom-left, y up), and navigation commands from keys that went down this frame:
//   Tab → Next, Shift+Tab → Previous, Enter or Space → Activate;
//   while a widget has focus: Down → Next, Up → Previous, Right → Increase, Left → Decrease
// (so arrows steering the player do not wander over the HUD until Tab starts navigation).
// The input service offers no gamepad confirm button yet, so gamepads cannot activate.

#include <vector>

#include "platform/input/input_types.h"
#include "platform/ui/ui_types.h"

namespace sw {

class InputService;
class UiSystem;

class UiInputFeed {
public:
    // Returns the pointer as screen points of a window screenHeight pixels tall.
    static UiPointer ToUiPointer(const PointerState& pointer, float screenHeight);
    // Returns the navigation commands of this frame's keys, in the order above.
    static std::vector<UiNav> Commands(const InputService& input, bool hasFocus);
    // Feeds ui with this frame's pointer and commands.
    static void Feed(const InputService& input, UiSystem& ui);
};

}  // namespace sw
