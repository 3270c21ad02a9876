// The virtual touch joystick in its two control modes.

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace sw {
namespace {

// Sends pointer events to an InputService and checks the axes the touch joystick makes of them,
// along with the plain pointer state. The helpers build events for one finger, id 7 unless another
// is given, and a test picks the control mode with Use() before the finger lands. Positions are
// screen pixels with y growing downward, while the vertical axis grows upward. Several events may
// arrive between two polls, and the axes are read after Poll().
PointerEvent Down(float x, float y, int64_t id = 7) { return {PointerEvent::Kind::Down, id, {x, y}}; }
PointerEvent Move(float x, float y, int64_t id = 7) { return {PointerEvent::Kind::Move, id, {x, y}}; }
PointerEvent Up(float x, float y, int64_t id = 7) { return {PointerEvent::Kind::Up, id, {x, y}}; }

class TouchJoystickTest : public ::testing::Test {
protected:
    void Poll() { input.Poll({frame++, 0.0}); }
    void Use(JoystickMode mode) {
        // With a radius of 100 px, pixels divided by 100 give the deflection. The dead zone of 0.1
        // is then 10 px, the same length as the swipe threshold.
        input.touchJoystick().SetConfig({.mode = mode, .radiusPixels = 100.0f, .deadZone = 0.1f,
                                         .swipeThresholdPixels = 10.0f});
    }

    InputService input;
    int64_t frame = 0;
};

TEST_F(TouchJoystickTest, DragStickIsCentredWhereTheFingerLands) {
    Use(JoystickMode::Drag);
    input.OnPointer(Down(500, 800));
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});
    EXPECT_EQ(input.touchJoystick().origin(), Vec2(500, 800));

    input.OnPointer(Move(550, 750));  // right and up on screen
    Poll();
    // The offset (50, -50) over 100 is (0.5, -0.5), and flipping y gives (0.5, 0.5). Its length,
    // about 0.71, is below 1, so it is not clamped.
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.5f, 1e-5f);
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), 0.5f, 1e-5f);
}

TEST_F(TouchJoystickTest, DragDeflectionIsClampedToLengthOne) {
    Use(JoystickMode::Drag);
    input.OnPointer(Down(0, 0));
    input.OnPointer(Move(300, 400));  // 500 px away, radius 100
    Poll();
    // (300, 400) over 100 is (3, 4), of length 5. Dividing by that length keeps the direction and
    // gives (0.6, 0.8), with y flipped to -0.8.
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.6f, 1e-5f);
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), -0.8f, 1e-5f);
}

TEST_F(TouchJoystickTest, DragDeadZoneAndReleaseCentreTheStick) {
    Use(JoystickMode::Drag);
    input.OnPointer(Down(100, 100));
    input.OnPointer(Move(105, 100));  // 0.05 < 0.1
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});
    input.OnPointer(Move(180, 100));
    Poll();
    // 80 px give the plain 0.8: past the dead zone the value is not rescaled to start again from
    // zero.
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.8f, 1e-5f);
    input.OnPointer(Up(180, 100));
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});
}

TEST_F(TouchJoystickTest, SecondFingerDoesNotTakeOver) {
    Use(JoystickMode::Drag);
    input.OnPointer(Down(100, 100, 1));
    input.OnPointer(Down(900, 900, 2));
    // Finger 1 landed first and owns the stick, so this long move by finger 2 must not change its
    // deflection.
    input.OnPointer(Move(0, 900, 2));
    input.OnPointer(Move(150, 100, 1));
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.5f, 1e-5f);
    EXPECT_EQ(input.GetAxis(Axis::Vertical), 0.0f);
    input.OnPointer(Up(0, 900, 2));  // the other finger lifting changes nothing
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.5f, 1e-5f);
}

TEST_F(TouchJoystickTest, SwipeTakesTheDirectionOfTheLatestMovement) {
    Use(JoystickMode::Swipe);
    input.OnPointer(Down(500, 500));
    // The 5 px are not taken as a new reference point. Had they been, the next move would run from
    // (505, 500) and lean left instead of going straight up.
    input.OnPointer(Move(505, 500));  // below the 10 px threshold: no direction yet
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});

    input.OnPointer(Move(500, 470));  // 30 px up from the landing point
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), 1.0f, 1e-5f);

    Poll();  // finger held still: the direction holds
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), 1.0f, 1e-5f);

    // Measured from (500, 470), where the last direction was taken, this is 20 px straight right.
    // From the landing point it would be a diagonal.
    input.OnPointer(Move(520, 470));  // turns right
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 1.0f, 1e-5f);
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), 0.0f, 1e-5f);

    input.OnPointer(Up(520, 470));
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});
}

TEST_F(TouchJoystickTest, DisabledJoystickIgnoresDrags) {
    Use(JoystickMode::Drag);
    input.OnPointer(Down(0, 0));
    // Disabling in the middle of a drag also lets go of the finger, so the stick is no longer
    // active.
    input.touchJoystick().SetEnabled(false);
    input.OnPointer(Move(100, 0));
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});
    EXPECT_FALSE(input.touchJoystick().active());
}

TEST_F(TouchJoystickTest, PointerStateReportsPressAndRelease) {
    input.OnPointer(Down(10, 20));
    Poll();
    EXPECT_TRUE(input.pointer().down);
    EXPECT_TRUE(input.pointer().wentDown);
    EXPECT_EQ(input.pointer().pressPosition, Vec2(10, 20));
    input.OnPointer(Move(30, 40));
    Poll();
    // The edge lasts for one poll, while position keeps following the finger.
    EXPECT_FALSE(input.pointer().wentDown);
    EXPECT_EQ(input.pointer().position, Vec2(30, 40));
    input.OnPointer(Up(30, 40));
    Poll();
    EXPECT_FALSE(input.pointer().down);
    EXPECT_TRUE(input.pointer().wentUp);

    input.OnPointer(Down(1, 1));  // a tap between two polls is still seen
    input.OnPointer(Up(1, 1));
    Poll();
    EXPECT_TRUE(input.pointer().wentDown);
    EXPECT_TRUE(input.pointer().wentUp);
    EXPECT_FALSE(input.pointer().down);
}

}  // namespace
}  // namespace sw
