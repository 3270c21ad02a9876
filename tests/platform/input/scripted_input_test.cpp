// The scripted input timeline, by frame and by time.

#include <gtest/gtest.h>

#include "platform/input/input.h"
#include "platform/input/scripted_input.h"

namespace sw {
namespace {

// Plays a ScriptedInput timeline into an InputService and checks the axes and keys seen on each
// poll. Entries are placed by frame or by seconds, and both clocks come from the fixture's frame
// counter. An entry takes effect on the first poll that has reached its moment, and a script whose
// entries have all fired reports finished().
class ScriptedInputTest : public ::testing::Test {
protected:
    // Time follows the frame at 60 per second, so frame 30 is 0.5 s. The first poll is frame 0.
    void Poll() {
        input.Poll({frame, frame / 60.0});
        ++frame;
    }

    InputService input;
    // The service takes ownership of the source and returns a reference to it. The initialiser
    // uses input, so input must stay declared first.
    ScriptedInput& script = input.AddSource(std::make_unique<ScriptedInput>());
    int64_t frame = 0;
};

TEST_F(ScriptedInputTest, AxesHoldFromTheirFrameUntilChanged) {
    script.SetAxes(ScriptMoment::AtFrame(2), 1.0f, 0.0f).SetAxes(ScriptMoment::AtFrame(4), 0.0f, -0.5f);
    std::vector<AxisPair> seen;
    for (int i = 0; i < 6; ++i) {
        Poll();
        seen.push_back(input.axes());
    }
    // One pair per frame from 0 to 5, horizontal then vertical. Frame 3 repeats frame 2 because an
    // axis entry holds until the next one.
    const std::vector<AxisPair> expected = {
        {0, 0}, {0, 0}, {1, 0}, {1, 0}, {0, -0.5f}, {0, -0.5f},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptedInputTest, TapIsDownForExactlyOneFrame) {
    script.Tap(ScriptMoment::AtFrame(1), Key::G);
    Poll();
    EXPECT_FALSE(input.KeyWentDown(Key::G));
    Poll();
    EXPECT_TRUE(input.KeyWentDown(Key::G));
    EXPECT_TRUE(input.IsKeyDown(Key::G));
    Poll();
    EXPECT_FALSE(input.KeyWentDown(Key::G));
    EXPECT_FALSE(input.IsKeyDown(Key::G));
    EXPECT_TRUE(input.KeyWentUp(Key::G));
}

TEST_F(ScriptedInputTest, HoldAndReleaseByTime) {
    script.Hold(ScriptMoment::AtSeconds(0.5), Key::Q).Release(ScriptMoment::AtSeconds(1.0), Key::Q);
    int firstDown = -1, lastDown = -1, wentDownCount = 0;
    for (int i = 0; i < 90; ++i) {
        Poll();
        if (input.KeyWentDown(Key::Q)) ++wentDownCount;
        if (input.IsKeyDown(Key::Q)) {
            if (firstDown < 0) firstDown = i;
            lastDown = i;
        }
    }
    EXPECT_EQ(firstDown, 30);  // 30 / 60 s = 0.5 s
    EXPECT_EQ(lastDown, 59);   // released on frame 60 = 1.0 s
    EXPECT_EQ(wentDownCount, 1);
}

TEST_F(ScriptedInputTest, EntriesPastDueFireOnTheNextPollInOrder) {
    frame = 10;  // the script is added late: everything earlier is due at once
    // Frame 10 is about 0.167 s, so all three entries are due. 0.01 s lies before frame 1 (about
    // 0.017 s), yet its axes win: overdue entries fire in the order they were added, not by
    // moment.
    script.SetAxes(ScriptMoment::AtFrame(1), 1.0f, 1.0f)
        .SetAxes(ScriptMoment::AtSeconds(0.01), -1.0f, 0.0f)
        .Tap(ScriptMoment::AtFrame(3), Key::Escape);
    Poll();
    EXPECT_EQ(input.axes(), (AxisPair{-1.0f, 0.0f}));  // the later entry wins
    EXPECT_TRUE(input.BackWentDown());
    EXPECT_TRUE(script.finished());
}

TEST_F(ScriptedInputTest, ScriptMixesWithOtherSources) {
    script.SetAxes(ScriptMoment::AtFrame(0), 0.4f, 0.0f);
    input.keyboard().SetKey(Key::W, true);
    Poll();
    // The horizontal part comes from the script and the vertical part from the W key, so neither
    // source overwrites the other.
    EXPECT_EQ(input.axes(), (AxisPair{0.4f, 1.0f}));
}

}  // namespace
}  // namespace sw
