// Key states: went down this frame versus is down, the back key, and key names.

#include <gtest/gtest.h>

#include "platform/input/input.h"

namespace sw {
namespace {

// Drives an InputService through its keyboard and gamepad sources and checks what it reports after
// each poll. Changes made with SetKey or SetButton are read back after Poll(), which separates the
// one-frame edges (KeyWentDown, KeyWentUp, BackWentDown) from the lasting IsKeyDown. The fixture
// gives each test a fresh service and a frame number that rises by one per poll. The key name test
// needs no service and checks the name lookups directly.
class KeysTest : public ::testing::Test {
protected:
    // Only the frame number advances; the time stays at 0.0, so no result here can rest on elapsed
    // time.
    void Poll() { input.Poll({frame++, 0.0}); }

    InputService input;
    int64_t frame = 0;
};

TEST_F(KeysTest, WentDownOnlyOnTheFirstFrameWhileIsDownLasts) {
    input.keyboard().SetKey(Key::G, true);
    Poll();
    EXPECT_TRUE(input.KeyWentDown(Key::G));
    EXPECT_TRUE(input.IsKeyDown(Key::G));
    Poll();
    EXPECT_FALSE(input.KeyWentDown(Key::G));
    EXPECT_TRUE(input.IsKeyDown(Key::G));
    input.keyboard().SetKey(Key::G, false);
    Poll();
    EXPECT_FALSE(input.IsKeyDown(Key::G));
    EXPECT_TRUE(input.KeyWentUp(Key::G));
    Poll();
    EXPECT_FALSE(input.KeyWentUp(Key::G));
}

TEST_F(KeysTest, PressAndReleaseBetweenPollsStillWentDown) {
    input.keyboard().SetKey(Key::P, true);
    input.keyboard().SetKey(Key::P, false);
    // The key is up both before and after this poll, so comparing the two states would miss the
    // press. The edges have to come from the changes themselves.
    Poll();
    EXPECT_TRUE(input.KeyWentDown(Key::P));
    EXPECT_FALSE(input.IsKeyDown(Key::P));
    EXPECT_TRUE(input.KeyWentUp(Key::P));
    Poll();
    EXPECT_FALSE(input.KeyWentDown(Key::P));
}

TEST_F(KeysTest, RepeatedDownWithoutUpIsOnePress) {
    input.keyboard().SetKey(Key::X, true);
    Poll();
    input.keyboard().SetKey(Key::X, true);  // auto-repeat style duplicate
    Poll();
    EXPECT_FALSE(input.KeyWentDown(Key::X));
    EXPECT_TRUE(input.IsKeyDown(Key::X));
}

TEST_F(KeysTest, EscapeAndGamepadBackAreTheBackKey) {
    input.keyboard().SetKey(Key::Escape, true);
    Poll();
    EXPECT_TRUE(input.BackWentDown());
    input.keyboard().SetKey(Key::Escape, false);
    Poll();
    EXPECT_FALSE(input.BackWentDown());

    input.gamepads().SetButton(2, GamepadButton::Back, true);
    Poll();
    EXPECT_TRUE(input.BackWentDown());
    // The pad's Back button is reported as Key::Escape too, so code that asks for Escape also sees
    // the pad.
    EXPECT_TRUE(input.IsKeyDown(Key::Escape));
    Poll();
    EXPECT_FALSE(input.BackWentDown());
    input.gamepads().SetButton(2, GamepadButton::Back, false);
    Poll();
    EXPECT_FALSE(input.IsKeyDown(Key::Escape));
}

TEST_F(KeysTest, ReleaseAllLiftsHeldKeys) {
    input.keyboard().SetKey(Key::Q, true);
    input.keyboard().SetKey(Key::W, true);
    Poll();
    input.keyboard().ReleaseAll();
    Poll();
    EXPECT_FALSE(input.IsKeyDown(Key::Q));
    EXPECT_FALSE(input.IsKeyDown(Key::W));
    EXPECT_EQ(input.axes(), AxisPair{});
}

TEST(KeyNamesTest, NamesRoundTrip) {
    // The name lookup must give back the same key, so two keys sharing a name would fail here.
    // Value 0 is left out.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << i;
    }
    EXPECT_EQ(KeyFromName("Escape"), Key::Escape);
    // Lookups are case-sensitive. An unknown key name gives Key::None, an unknown axis name an
    // empty optional.
    EXPECT_EQ(KeyFromName("escape"), Key::None);
    EXPECT_EQ(KeyFromName(""), Key::None);
    EXPECT_EQ(AxisFromName("Horizontal"), Axis::Horizontal);
    EXPECT_FALSE(AxisFromName("horizontal").has_value());
}

}  // namespace
}  // namespace sw
