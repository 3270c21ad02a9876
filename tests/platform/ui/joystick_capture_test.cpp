// A press that lands on an interface widget belongs to the interface: the touch joystick does
// not steer with it, even in the frame it went down, while the other sources and a second
// finger still steer. Pointer events arrive in window pixels (origin top-left, y down) through
// the input service, as the SDL backend feeds them.
#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "ui_fixture.h"

namespace sw::testing {
namespace {

PointerEvent Down(Vec2 p, int64_t id = kMousePointerId) { return {PointerEvent::Kind::Down, id, p}; }
PointerEvent Move(Vec2 p, int64_t id = kMousePointerId) { return {PointerEvent::Kind::Move, id, p}; }
PointerEvent Up(Vec2 p, int64_t id = kMousePointerId) { return {PointerEvent::Kind::Up, id, p}; }

// The input system before the interface's (as the executable installs them), a 1080 × 1920
// window, and a 200 × 100 button at its centre (window point (540, 960)).
class JoystickCapture : public ::testing::Test {
protected:
    JoystickCapture() {
        RegisterUiTypes(world.types());
        RegisterComponent<Receiver>(world.types(), "Receiver");
        input = &InputSystem::Install(world, TouchJoystickConfig{.mode = JoystickMode::Drag, .radiusPixels = 100.0f,
                                                                 .deadZone = 0.05f, .swipeThresholdPixels = 10.0f});
        ui = &UiSystem::Install(world, &painter);
        Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Object* button = world.CreateObject("Button", &canvas->transform());
        UiRect* rect = button->AddComponent<UiRect>();
        rect->sizeDelta = {200, 100};
        button->AddComponent<UiImage>();
        button->AddComponent<Button>();
    }
    void Frame() { world.Step(1.0 / 60); }
    float Horizontal() const { return input->GetAxis(Axis::Horizontal); }

    static constexpr Vec2 kOnButton{540, 960};
    static constexpr Vec2 kOffButton{540, 1600};

    RecordingUiPainter painter;
    World world;
    InputService* input = nullptr;
    UiSystem* ui = nullptr;
};

TEST_F(JoystickCapture, PressOnAButtonDoesNotSteerAndAPressElsewhereDoes) {
    input->OnPointer(Down(kOnButton));
    Frame();
    EXPECT_TRUE(ui->pointerCaptured());
    EXPECT_TRUE(input->pointerCaptured());
    EXPECT_FALSE(input->touchJoystick().active());
    input->OnPointer(Move(kOnButton + Vec2{80, 0}));
    Frame();
    EXPECT_EQ(Horizontal(), 0.0f) << "dragging off the button still does not steer";
    input->OnPointer(Up(kOnButton + Vec2{80, 0}));
    Frame();
    EXPECT_FALSE(input->pointerCaptured()) << "the capture ends with its press";

    input->OnPointer(Down(kOffButton));
    Frame();
    EXPECT_FALSE(ui->pointerCaptured());
    EXPECT_FALSE(input->pointerCaptured());
    input->OnPointer(Move(kOffButton + Vec2{80, 0}));
    Frame();
    EXPECT_NEAR(Horizontal(), 0.8f, 1e-5f);
}

TEST_F(JoystickCapture, DragInTheFrameOfThePressIsMixedOutButTheKeyboardStays) {
    // The joystick has already offered its deflection when the interface hit-tests the press.
    input->OnPointer(Down(kOnButton));
    input->OnPointer(Move(kOnButton + Vec2{0, -40}));  // up 40 px: still on the button
    input->keyboard().SetKey(Key::D, true);
    Frame();
    EXPECT_EQ(input->GetAxis(Axis::Vertical), 0.0f);
    EXPECT_EQ(Horizontal(), 1.0f);

    // Without a widget under it the same gesture steers.
    input->keyboard().SetKey(Key::D, false);
    input->OnPointer(Up(kOnButton + Vec2{0, -40}));
    Frame();
    input->OnPointer(Down(kOffButton));
    input->OnPointer(Move(kOffButton + Vec2{0, -40}));
    Frame();
    EXPECT_NEAR(input->GetAxis(Axis::Vertical), 0.4f, 1e-5f);
}

TEST_F(JoystickCapture, SecondFingerSteersWhileTheFirstHoldsAButton) {
    input->OnPointer(Down(kOnButton, 1));
    Frame();
    input->OnPointer(Down(kOffButton, 2));
    input->OnPointer(Move(kOffButton + Vec2{-50, 0}, 2));
    Frame();
    EXPECT_NEAR(Horizontal(), -0.5f, 1e-5f);
    EXPECT_TRUE(input->pointerCaptured()) << "the first finger still holds the button";
    input->OnPointer(Move(kOnButton + Vec2{100, 0}, 1));
    Frame();
    EXPECT_NEAR(Horizontal(), -0.5f, 1e-5f) << "the captured finger moving changes nothing";
}

TEST_F(JoystickCapture, TapOnAButtonClicksItAndLeavesNothingCaptured) {
    Object* target = world.CreateObject("Target");
    Receiver* receiver = target->AddComponent<Receiver>();
    UiBinding binding;
    binding.target = target;
    binding.operation = "Plain";
    world.FindObjectOfType<Button>()->onClick = {binding};

    input->OnPointer(Down(kOnButton));  // down and up between two polls
    input->OnPointer(Up(kOnButton));
    Frame();
    EXPECT_EQ(receiver->calls.size(), 1u);
    EXPECT_TRUE(ui->pointerCaptured()) << "the latest press began on the button";
    EXPECT_FALSE(input->pointerCaptured()) << "a press already over leaves nothing captured";
    EXPECT_EQ(Horizontal(), 0.0f);
}

}  // namespace
}  // namespace sw::testing
