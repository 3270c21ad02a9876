// Axis sources and their mixing: keyboard, gamepad stick, touch joystick and the
// autopilot each offer both axes; per axis the largest deflection wins.

#include <gtest/gtest.h>

#include "platform/input/autopilot_input.h"
#include "platform/input/input.h"

namespace sw {
namespace {

// Sets the state of keyboard, gamepad and autopilot sources on an InputService, polls it and
// checks the axes it then reports. Device changes are made first and the axes read only after a
// poll, which is when the sources' offers are mixed. Each test starts with a fresh service and
// frame counter, so no key or source carries over. The aim mode test at the end builds its own
// service and follows the same set, poll, read order.
class AxisMixingTest : public ::testing::Test {
protected:
    // Braces evaluate left to right, so the second value uses the counter after its increment: the
    // first poll gets frame 0 and 1/60.
    void Poll() { input.Poll({frame++, frame / 60.0}); }

    InputService input;
    int64_t frame = 0;
};

TEST_F(AxisMixingTest, NoSourceLeavesAxesCentred) {
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 0.0f);
    EXPECT_EQ(input.GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(input.GetAxis("Jump"), 0.0f);  // unknown names read as 0
}

TEST_F(AxisMixingTest, KeyboardWasdAndArrowsDriveAxes) {
    struct Case { Key key; float h; float v; };
    const Case cases[] = {
        {Key::W, 0, 1}, {Key::S, 0, -1}, {Key::A, -1, 0}, {Key::D, 1, 0},
        {Key::Up, 0, 1}, {Key::Down, 0, -1}, {Key::Left, -1, 0}, {Key::Right, 1, 0},
    };
    for (const Case& c : cases) {
        input.keyboard().SetKey(c.key, true);
        Poll();
        EXPECT_EQ(input.GetAxis("Horizontal"), c.h) << KeyName(c.key);
        EXPECT_EQ(input.GetAxis("Vertical"), c.v) << KeyName(c.key);
        // Without the release the next case would mix with this one: W still held while S goes
        // down would cancel to 0 instead of -1.
        input.keyboard().SetKey(c.key, false);
        Poll();
        EXPECT_EQ(input.axes(), AxisPair{}) << KeyName(c.key);
    }
}

TEST_F(AxisMixingTest, OpposingKeysCancel) {
    // One key from each set: A gives -1 and Right gives +1, so opposites cancel across WASD and
    // arrows, while W leaves the vertical axis at 1.
    input.keyboard().SetKey(Key::A, true);
    input.keyboard().SetKey(Key::Right, true);
    input.keyboard().SetKey(Key::W, true);
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 0.0f);
    EXPECT_EQ(input.GetAxis(Axis::Vertical), 1.0f);
}

TEST_F(AxisMixingTest, ArrowsCanBeTurnedOff) {
    input.keyboard().SetAxisKeys({.wasd = true, .arrows = false});
    input.keyboard().SetKey(Key::Left, true);
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 0.0f);
    EXPECT_TRUE(input.IsKeyDown(Key::Left));  // still a key
}

TEST_F(AxisMixingTest, StickDeadZoneIsRescaled) {
    GamepadSource& pads = input.gamepads();
    pads.Connect(3);
    pads.SetStick(3, 0.15f, 0.0f);  // inside the 0.2 dead zone
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 0.0f);

    pads.SetStick(3, 0.6f, 0.0f);  // (0.6 - 0.2) / 0.8
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.5f, 1e-5f);

    // Full deflection still reaches the end of the range, (1 - 0.2) / 0.8 = 1, and keeps its sign.
    pads.SetStick(3, 0.0f, -1.0f);
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), -1.0f, 1e-5f);
}

TEST_F(AxisMixingTest, DisconnectedPadStopsCounting) {
    input.gamepads().Connect(1);
    input.gamepads().SetStick(1, 1.0f, 0.0f);
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 1.0f, 1e-5f);
    // The stick is left fully deflected, so the 0 below comes from the disconnection alone.
    input.gamepads().Disconnect(1);
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 0.0f);
    EXPECT_EQ(input.gamepads().connectedCount(), 0);
}

TEST_F(AxisMixingTest, LargestDeflectionWinsPerAxis) {
    auto& autopilot = input.AddSource(std::make_unique<AutopilotInput>());
    input.gamepads().Connect(0);
    input.gamepads().SetStick(0, -0.6f, 0.0f);  // → (-0.5, 0) after the dead zone
    // Magnitude decides, not sign: -0.5 beats 0.3 horizontally, and -0.9 beats the centred stick
    // vertically, so one result mixes two sources.
    autopilot.SetAxes(0.3f, -0.9f);
    Poll();
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), -0.5f, 1e-5f);  // the stick
    EXPECT_NEAR(input.GetAxis(Axis::Vertical), -0.9f, 1e-5f);    // the autopilot

    // The winner replaces the others; a sum would give 1 - 0.5 + 0.3 = 0.8.
    input.keyboard().SetKey(Key::D, true);  // a full key press beats both
    Poll();
    EXPECT_EQ(input.GetAxis(Axis::Horizontal), 1.0f);
}

TEST_F(AxisMixingTest, OffersAreClampedToUnitRange) {
    auto& autopilot = input.AddSource(std::make_unique<AutopilotInput>());
    autopilot.SetAxes(3.0f, -7.0f);
    Poll();
    EXPECT_EQ(input.axes(), (AxisPair{1.0f, -1.0f}));
}

TEST_F(AxisMixingTest, AutopilotProviderIsAskedEveryPoll) {
    auto& autopilot = input.AddSource(std::make_unique<AutopilotInput>());
    // The provider captures this local by reference, so it must not be polled after the vector is
    // gone.
    std::vector<int64_t> asked;
    autopilot.SetProvider([&asked](const PollContext& c) {
        asked.push_back(c.frame);
        return AxisPair{c.frame * 0.25f, 0.0f};
    });
    Poll();
    Poll();
    Poll();
    EXPECT_EQ(asked, (std::vector<int64_t>{0, 1, 2}));
    // The third poll is frame 2, and 2 * 0.25 = 0.5.
    EXPECT_NEAR(input.GetAxis(Axis::Horizontal), 0.5f, 1e-6f);
    // An empty provider hands the axes back to SetAxes; the old one would offer 0.75 at frame 3.
    autopilot.SetProvider({});
    autopilot.SetAxes(0.0f, 0.25f);
    Poll();
    EXPECT_EQ(input.axes(), (AxisPair{0.0f, 0.25f}));
}

TEST_F(AxisMixingTest, RemovedSourceNoLongerOffers) {
    auto& autopilot = input.AddSource(std::make_unique<AutopilotInput>());
    autopilot.SetAxes(1.0f, 1.0f);
    Poll();
    // AddSource took ownership through the unique_ptr, so the reference is not used past this
    // call.
    input.RemoveSource(autopilot);
    Poll();
    EXPECT_EQ(input.axes(), AxisPair{});
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// Aim mode: the mouse's place over the window and the right stick drive the axes, and a click
// or a right-trigger pull is one fire press; outside the mode neither does anything.
TEST(AimModeTest, TheMouseAndTheRightStickAimAndAClickOrATriggerFires) {
    InputService input;
    int64_t frame = 0;
    auto poll = [&] { input.Poll({frame++, frame / 60.0}); };
    input.SetWindowSize({540, 960});
    input.OnPointer({PointerEvent::Kind::Move, kMousePointerId, {405, 240}});  // right and up of the centre
    input.gamepads().SetAimStick(0, -0.9f, 0);
    input.gamepads().SetTrigger(0, 1);
    poll();
    EXPECT_EQ(input.axes(), AxisPair{});
    EXPECT_FALSE(input.FireWentDown());

    input.SetAimMode(true);  // the pull from before the mode does not fire
    // Centred so that the mouse shows: the earlier -0.9 would win over its 0.5.
    input.gamepads().SetAimStick(0, 0, 0);
    poll();
    // The window's centre is (270, 480): (405 - 270) / 270 = 0.5 and, with up positive, (480 -
    // 240) / 480 = 0.5.
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
    EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0.5f);
    EXPECT_FALSE(input.FireWentDown());

    input.gamepads().SetAimStick(0, -1, 0);  // the larger deflection wins, as for every source
    poll();
    EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), -1.0f);

    input.OnPointer({PointerEvent::Kind::Down, kMousePointerId, {405, 240}});
    poll();
    EXPECT_TRUE(input.FireWentDown());
    // The button is still down, but a press is reported by one poll only.
    poll();
    EXPECT_FALSE(input.FireWentDown());
    // The trigger has been held at 1 since the start, so it must drop before a new pull can count.
    // Both changes fall between two polls and the pull is still seen.
    input.gamepads().SetTrigger(0, 0);
    input.gamepads().SetTrigger(0, 0.8f);
    poll();
    EXPECT_TRUE(input.FireWentDown());

    input.SetAimMode(false);
    input.OnPointer({PointerEvent::Kind::Up, kMousePointerId, {405, 240}});
    input.gamepads().SetAimStick(0, 0, 0);
    poll();
    EXPECT_EQ(input.axes(), AxisPair{});
}

}  // namespace
}  // namespace sw
