// A grenade's countdown: a chain of scaled waits and one-frame waits whose beeps and
// blast must land on exact frames. Waits resume on the first frame at which the time
// waited reaches their length, and the overshoot is not carried on.

#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace sw {
namespace {

class Countdown : public Component {
public:
    std::vector<int64_t> beeps;
    int64_t blast = -1;

    Routine Explode() {
        co_await Wait(0.2f);  // collider off, then on again
        float c = 0.7f;
        co_await Wait(c);
        for (;;) {  // slow beeps, single-precision as authored
            Beep();
            c -= 0.1f;
            if (!(c > 0)) break;
            co_await Wait(c);
        }
        co_await Wait(0.1f);
        for (int i = 0; i < 3; ++i) {
            Beep();
            if (i < 2) co_await Wait(0.1f);
        }
        co_await Wait(0.05f);
        for (int i = 0; i < 4; ++i) {
            Beep();
            if (i < 3) co_await Wait(0.05f);
        }
        co_await Wait(0.025f);
        for (int i = 0; i < 5; ++i) {
            Beep();
            co_await NextFrame();
            if (i < 4) co_await Wait(0.025f);
        }
        blast = world().clock().frameCount() - released;
    }
    void Beep() { beeps.push_back(world().clock().frameCount() - released); }
    int64_t released = 0;
};

struct Expected {
    double frame;
    int64_t firstBeep;
    int64_t blast;
};

class CountdownTest : public ::testing::TestWithParam<Expected> {};

TEST_P(CountdownTest, BeepsAndBlastLandOnExactFrames) {
    const Expected e = GetParam();
    World world;
    auto* g = world.CreateObject("Grenade")->AddComponent<Countdown>();
    world.Step(e.frame);
    g->released = world.clock().frameCount();  // released during this frame's update
    g->StartRoutine(g->Explode());
    for (int i = 0; i < 1000 && g->blast < 0; ++i) world.Step(e.frame);
    ASSERT_FALSE(g->beeps.empty());
    EXPECT_EQ(g->beeps.front(), e.firstBeep);
    EXPECT_EQ(g->blast, e.blast);
    EXPECT_EQ(g->beeps.size(), 7u + 3u + 4u + 5u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, CountdownTest,
                         ::testing::Values(Expected{1.0 / 120, 108, 440}, Expected{1.0 / 60, 54, 225}));

}  // namespace
}  // namespace sw
