// The interface fed by the input service, as in the game: mouse and touch events in window
// pixels (top-left origin) reach the widget drawn at that point, and keys drive focus
// navigation — Tab starts it, arrows move and nudge only once something is focused.

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_input_feed.h"
#include "ui_fixture.h"

namespace sw::testing {
namespace {

// A world with the input system installed before the interface, as GameApp builds it.
class InputFeedTest : public ::testing::Test {
protected:
    InputFeedTest() {
        RegisterUiTypes(world.types());
        RegisterComponent<Receiver>(world.types(), "Receiver");
        input = &InputSystem::Install(world);
        ui = &UiSystem::Install(world, nullptr, {540, 960});
        Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Object* receiverObject = world.CreateObject("Receiver");
        receiver = receiverObject->AddComponent<Receiver>();
        // A button in the top half of the screen (screen y 600..700 at this window).
        Object* b = world.CreateObject("Play", &canvas->transform());
        UiRect* r = b->AddComponent<UiRect>();
        r->sizeDelta = {400, 200};
        r->SetAnchoredPosition({0, 300});
        b->AddComponent<UiImage>();
        button = b->AddComponent<Button>();
        UiBinding binding;
        binding.target = receiverObject;
        binding.operation = "Plain";
        button->onClick = {binding};
        Object* s = world.CreateObject("Volume", &canvas->transform());
        s->AddComponent<UiRect>()->sizeDelta = {400, 40};
        slider = s->AddComponent<Slider>();
    }
    void Pointer(PointerEvent::Kind kind, Vec2 windowPixels) {
        input->OnPointer({kind, kMousePointerId, windowPixels});
    }
    void PressKey(Key key) {
        input->keyboard().SetKey(key, true);
        world.Step(1.0 / 60);
        input->keyboard().SetKey(key, false);
        world.Step(1.0 / 60);
    }

    World world;
    InputService* input = nullptr;
    UiSystem* ui = nullptr;
    Receiver* receiver = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
};

TEST_F(InputFeedTest, WindowPixelsAreFlippedToScreenPoints) {
    PointerState p;
    p.position = {10, 100};
    p.down = p.wentDown = true;
    const UiPointer u = UiInputFeed::ToUiPointer(p, 960);
    EXPECT_EQ(u.position, Vec2(10, 860));
    EXPECT_TRUE(u.down && u.wentDown && !u.wentUp);
}

TEST_F(InputFeedTest, MouseClickReachesTheButtonDrawnThere) {
    // The button's centre is screen (270, 630): window y 960 − 630 = 330.
    Pointer(PointerEvent::Kind::Down, {270, 330});
    world.Step(1.0 / 60);
    EXPECT_TRUE(button->pressed());
    EXPECT_TRUE(ui->pointerCaptured());
    Pointer(PointerEvent::Kind::Up, {270, 330});
    world.Step(1.0 / 60);
    EXPECT_EQ(receiver->calls.size(), 1u);

    // The mirrored point (screen y 330) is empty canvas.
    Pointer(PointerEvent::Kind::Down, {270, 630});
    Pointer(PointerEvent::Kind::Up, {270, 630});
    world.Step(1.0 / 60);
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_FALSE(ui->pointerCaptured());
}

TEST_F(InputFeedTest, KeysNavigateOnceTabStartsFocus) {
    PressKey(Key::Down);  // no focus yet: the arrows belong to the game
    EXPECT_EQ(ui->focused(), nullptr);
    PressKey(Key::Tab);
    EXPECT_EQ(ui->focused(), button);
    PressKey(Key::Enter);
    EXPECT_EQ(receiver->calls.size(), 1u);
    PressKey(Key::Down);
    EXPECT_EQ(ui->focused(), slider);
    PressKey(Key::Right);
    EXPECT_NEAR(slider->value(), 0.1f, 1e-5f);
    input->keyboard().SetKey(Key::LeftShift, true);
    PressKey(Key::Tab);
    EXPECT_EQ(ui->focused(), button);
}

}  // namespace
}  // namespace sw::testing

namespace sw::testing {
namespace {

TEST_F(InputFeedTest, GamepadConfirmFocusesThenActivatesAndTheDpadMovesFocus) {
    auto tap = [&](GamepadButton b) {
        input->gamepads().SetButton(0, b, true);
        world.Step(1.0 / 60);
        input->gamepads().SetButton(0, b, false);
        world.Step(1.0 / 60);
    };
    tap(GamepadButton::Confirm);  // nothing focused yet: the first control takes focus
    EXPECT_TRUE(receiver->calls.empty());
    tap(GamepadButton::Confirm);
    EXPECT_EQ(receiver->calls.size(), 1u);
    tap(GamepadButton::DpadDown);  // on to the slider
    tap(GamepadButton::Confirm);
    EXPECT_EQ(receiver->calls.size(), 1u);  // the slider has nothing to activate
    tap(GamepadButton::DpadUp);
    tap(GamepadButton::Confirm);
    EXPECT_EQ(receiver->calls.size(), 2u);
}

}  // namespace
}  // namespace sw::testing
