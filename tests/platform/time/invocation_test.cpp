// Invocations by name and routines under time scales 1, 0.3 and 0.

#include <gtest/gtest.h>

#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Checks calls scheduled by operation name, and coroutine waits, against the frame on which they
// take effect. The component counts its calls and records the clock's frame number for each spawn,
// so tests can assert exact frames as well as totals. A test schedules work, steps the world a
// fixed number of frames, then reads those counters.
class Spawner : public Component {
public:
    int spawned = 0;
    int ticks = 0;
    std::vector<int64_t> at;
    void Spawn() {
        ++spawned;
        at.push_back(world().clock().frameCount());
    }
    void Count(int n) { ticks += n; }
    // Waits before counting, so starting it adds no tick; the loop has no exit of its own.
    Routine Every(float s) {
        for (;;) {
            co_await Wait(s);
            ++ticks;
        }
    }
    // The strings given here are the ones the tests pass to Invoke and Call.
    static void Describe(TypeBuilder<Spawner>& t) {
        t.Op("Spawn", &Spawner::Spawn);
        t.Op("Count", &Spawner::Count);
    }
};

class InvocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterComponent<Spawner>(world.types(), "Spawner");
        s = world.CreateObject("S")->AddComponent<Spawner>();
    }
    World world;
    Spawner* s = nullptr;
};

TEST_F(InvocationTest, DelayedInvocationRunsOnTheFirstFrameItIsDue) {
    s->Invoke("Spawn", 0.5f);
    // 29 frames at 60 per second make 0.483 s, just short of the delay; the next step reaches 0.5
    // s.
    testing::RunFrames(world, 29);
    EXPECT_EQ(s->spawned, 0);
    world.Step(testing::kFrame60);
    EXPECT_EQ(s->spawned, 1);
    EXPECT_EQ(s->at[0], 30);
    testing::RunFrames(world, 60);
    EXPECT_EQ(s->spawned, 1);
}

TEST_F(InvocationTest, SeveralRepeatingInvocationsOfOneNameRunTogetherUntilCancelledByName) {
    s->InvokeRepeating("Spawn", 0.0f, 1.0f);
    testing::RunFrames(world, 30);
    s->InvokeRepeating("Spawn", 0.0f, 1.0f);
    testing::RunFrames(world, 90);  // 2 s in all: the first ran at 0, 1 and 2 s, the second at 0.5 and 1.5 s
    EXPECT_EQ(s->spawned, 3 + 2);
    // A zero delay still waits for the next step, hence 1 and 31. Repeats count from the due time,
    // not from the frame that ran them, hence 60 and 90 rather than 61 and 91.
    EXPECT_EQ(s->at, (std::vector<int64_t>{1, 31, 60, 90, 120}));
    EXPECT_TRUE(s->IsInvoking("Spawn"));
    s->CancelInvoke("Spawn");
    EXPECT_FALSE(s->IsInvoking("Spawn"));
    testing::RunFrames(world, 120);
    EXPECT_EQ(s->spawned, 5);
}

TEST_F(InvocationTest, RepeatingPeriodDoesNotDriftOverManyRepeats) {
    s->InvokeRepeating("Spawn", 0.1f, 0.1f);
    testing::RunFrames(world, 600, 1.0 / 120);  // 5 s
    // One run per 12 frames puts the 50th on the very last frame, so slipping by a single frame
    // would leave 49.
    EXPECT_EQ(s->spawned, 50);
    EXPECT_EQ(s->at.back(), 600);
}

TEST_F(InvocationTest, TimeScaleStretchesAndZeroHoldsWaitsAndInvocations) {
    struct Case {
        float scale;
        int frames;
        int expectTicks;
        int expectSpawns;
    } cases[] = {
        {1.0f, 60, 4, 1},    // 1 s: routine every 0.25 s, invocation after 0.5 s
        {0.3f, 60, 1, 0},    // 0.3 s of game time
        {0.0f, 600, 0, 0},   // paused
    };
    for (const auto& c : cases) {
        // A fresh world per case starts the clock and counters from zero.
        World w;
        RegisterComponent<Spawner>(w.types(), "Spawner");
        auto* sp = w.CreateObject("S")->AddComponent<Spawner>();
        w.clock().SetTimeScale(c.scale);
        w.Step(testing::kFrame60);  // the scale applies from this frame on
        sp->StartRoutine(sp->Every(0.25f));
        sp->Invoke("Spawn", 0.5f);
        testing::RunFrames(w, c.frames);
        EXPECT_EQ(sp->ticks, c.expectTicks) << "scale " << c.scale;
        EXPECT_EQ(sp->spawned, c.expectSpawns) << "scale " << c.scale;
        // Real time ignores the scale; the extra frame is the step taken before scheduling.
        EXPECT_NEAR(w.clock().realtimeSinceStartup(), (c.frames + 1) / 60.0, 1e-9);
    }
}

TEST_F(InvocationTest, CancelAllStopsEveryNameAndUnknownNamesOnlyWarn) {
    s->Invoke("Spawn", 0.1f);
    s->InvokeRepeating("Spawn", 0.2f, 0.2f);
    s->CancelInvoke();
    // Capturing starts before the unknown name is scheduled, so a warning at that moment or on a
    // later frame is counted.
    log::LogCapture capture;
    s->Invoke("NoSuchThing", 0.1f);
    testing::RunFrames(world, 60);
    EXPECT_EQ(s->spawned, 0);
    EXPECT_EQ(capture.Count("NoSuchThing"), 1);
    EXPECT_TRUE(s->Call("Count", 3));
    EXPECT_TRUE(s->Call("Count", 2.9f));  // a float argument to an int operation is truncated
    EXPECT_EQ(s->ticks, 5);
    EXPECT_FALSE(s->Call("Missing"));
}

}  // namespace
}  // namespace sw
