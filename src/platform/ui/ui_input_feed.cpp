/*
 * Translates one frame of polled input into interface input. Feed hands over the pointer first,
 * then reads the focus once to choose the commands, so a focus change made by one command does not
 * alter the list being run.
 */
#include "platform/ui/ui_input_feed.h"

#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

namespace sw {

UiPointer UiInputFeed::ToUiPointer(const PointerState& pointer, float screenHeight) {
    UiPointer p;
    // In a window 1080 high, y 100 from the top becomes 980 from the bottom.
    p.position = {pointer.position.x, screenHeight - pointer.position.y};
    p.down = pointer.down;
    p.wentDown = pointer.wentDown;
    p.wentUp = pointer.wentUp;
    return p;
}

std::vector<UiNav> UiInputFeed::Commands(const InputService& input, bool hasFocus) {
    std::vector<UiNav> out;
    if (input.KeyWentDown(Key::Tab)) {
        const bool shift = input.IsKeyDown(Key::LeftShift) || input.IsKeyDown(Key::RightShift);
        out.push_back(shift ? UiNav::Previous : UiNav::Next);
        // Tab and Enter going down in one frame without focus therefore give Next, then Activate.
        hasFocus = true;  // the arrows below act on what Tab just focused
    } else if (!hasFocus && input.KeyWentDown(Key::Enter)) {
        // Enter (a gamepad's confirm button) first focuses, then activates.
        out.push_back(UiNav::Next);
        return out;
    }
    if (hasFocus) {
        // Separate tests rather than a chain, so several keys in one frame each add a command;
        // Enter and Space together add one Activate.
        if (input.KeyWentDown(Key::Down)) out.push_back(UiNav::Next);
        if (input.KeyWentDown(Key::Up)) out.push_back(UiNav::Previous);
        if (input.KeyWentDown(Key::Right)) out.push_back(UiNav::Increase);
        if (input.KeyWentDown(Key::Left)) out.push_back(UiNav::Decrease);
        if (input.KeyWentDown(Key::Enter) || input.KeyWentDown(Key::Space)) out.push_back(UiNav::Activate);
    }
    return out;
}

void UiInputFeed::Feed(const InputService& input, UiSystem& ui) {
    ui.SetPointer(ToUiPointer(input.pointer(), ui.screenSize().y));
    for (UiNav c : Commands(input, ui.focused() != nullptr)) ui.Navigate(c);
}

}  // namespace sw
