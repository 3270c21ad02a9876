// The SDL device backend turns SDL events into the service's keys, pointer and
// gamepad changes (events pushed into SDL's queue; no window or device needed).

#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input/sdl_input.h"

namespace sw {
namespace {

// Pushes hand-made SDL events into SDL's queue and checks what reaches the InputService. Pump()
// drains the queue into the service, and the following Poll() makes the changes readable, so tests
// push, pump and poll in that order. SDL is started once for the whole suite, since its state is
// shared by the process.
class SdlInputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void PushKey(SDL_Keycode code, bool down) {
        // Zeroing the event leaves the unset fields at 0. SDL_PushEvent copies it, so a local is
        // enough.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        SDL_PushEvent(&e);
    }
    void Poll() { input.Poll({frame++, 0.0}); }

    InputService input;
    // Built from input, so it must be declared after it.
    SdlInput sdl{input};
    int64_t frame = 0;
};

TEST_F(SdlInputTest, KeyEventsBecomeKeysAndAxes) {
    PushKey(SDLK_d, true);
    PushKey(SDLK_ESCAPE, true);
    PushKey(SDLK_ESCAPE, false);
    const auto result = sdl.Pump();
    // Escape's press and release both count and both arrive before the poll, so the press is still
    // seen though the key ends up.
    EXPECT_EQ(result.inputEvents, 3);
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 1.0f);
    EXPECT_TRUE(input.BackWentDown());
    EXPECT_FALSE(input.IsKeyDown(Key::Escape));
}

TEST_F(SdlInputTest, MouseDragSteersTheJoystick) {
    input.touchJoystick().SetConfig({.mode = JoystickMode::Drag, .radiusPixels = 100.0f});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 200;
    e.button.y = 200;
    SDL_PushEvent(&e);
    // SDL_Event is a union, so the button fields are cleared before the motion fields are filled
    // in.
    e = {};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 200;
    e.motion.y = 100;
    SDL_PushEvent(&e);
    sdl.Pump();
    Poll();
    // 100 px up with a radius of 100 px is full deflection. Screen y grows downward, so moving up
    // gives +1.
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), 1.0f, 1e-5f);
    EXPECT_TRUE(input.pointer().down);
}

TEST_F(SdlInputTest, TouchSynthesisedMouseEventsAreIgnored) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // SDL puts this id on mouse events it makes from touches. Taking them as well would count one
    // finger twice.
    e.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&e);
    sdl.Pump();
    Poll();
    EXPECT_FALSE(input.pointer().down);
}

TEST_F(SdlInputTest, OtherEventsGoToTheListener) {
    std::vector<Uint32> seen;
    // The listener holds a reference to seen, which ends before sdl does, so nothing may be pumped
    // after this test body.
    sdl.SetEventListener([&seen](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    const auto result = sdl.Pump();
    EXPECT_TRUE(result.quitRequested);
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_QUIT}));
}

}  // namespace
}  // namespace sw
