// Timelines without a scene: signals fire once each at their times, over long steps and
// loops, the end signal once; play, stop and is playing; the JSON form and its errors.
#include <gtest/gtest.h>

#include "platform/animation/timeline_asset.h"
#include "platform/animation/timeline_playback.h"

namespace sw {
namespace {

// Parses a four-second timeline whose JSON lists End first although it lies at 4 s. The tests
// index and compare signals in time order, so they depend on the parsed asset being sorted by "t"
// rather than kept in text order.
std::shared_ptr<TimelineAsset> Cutscene(bool loop = false) {
    auto r = ParseTimelineJson(std::string(R"({ "kind": "Timeline", "duration": 4, "loop": )") +
                               (loop ? "true" : "false") + R"(,
      "signals": [ { "t": 4, "op": "End" }, { "t": 0, "op": "Start", "object": "Cam" },
                   { "t": 1.5, "object": "Spawner", "op": "SpawnZombie", "int": 3 },
                   { "t": 2, "object": "Spawner", "op": "SetupZS", "objectArg": "Manager" },
                   { "t": 3, "op": "Slowmo", "bool": true } ] })");
    // EXPECT rather than ASSERT, because a fatal assertion needs a function returning void.
    EXPECT_FALSE(r.error) << (r.error ? r.error->jsonPointer + ": " + r.error->reason : "");
    return r.timeline;
}

std::vector<std::string> Ops(const std::vector<const TimelineSignal*>& fired) {
    std::vector<std::string> out;
    for (const auto* s : fired) out.push_back(s->operation);
    return out;
}

TEST(Timeline, SignalsFireOnceAtTheirTimesAndTheTimelineStopsAtItsEnd) {
    TimelinePlayback p;
    p.SetTimeline(Cutscene());
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.Step(1.0f).empty());  // not playing yet
    p.Play();
    // A signal at 0 fires in the first step after Play, so the start of the timeline counts as
    // passed.
    EXPECT_EQ(Ops(p.Step(1.0f)), (std::vector<std::string>{"Start"}));
    EXPECT_TRUE(p.Step(0.49f).empty());
    auto fired = Ops(p.Step(0.02f));
    ASSERT_EQ(fired, (std::vector<std::string>{"SpawnZombie"}));
    // 1.51 s plus 2.5 s passes 2, 3 and 4 s in one step. Signals come out in time order, and the
    // time is then held at the duration, 4, not 4.01.
    EXPECT_EQ(Ops(p.Step(2.5f)), (std::vector<std::string>{"SetupZS", "Slowmo", "End"}));  // to 4.01 s
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.time(), 4.0f);
    EXPECT_TRUE(p.Step(1.0f).empty());

    p.Play(1.8f);  // from the middle: earlier signals do not fire
    EXPECT_EQ(Ops(p.Step(0.5f)), (std::vector<std::string>{"SetupZS"}));
    p.Stop();
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.Step(5.0f).empty());
}

TEST(Timeline, LoopingTimelineFiresEveryLoopInOrderOverALongStep) {
    TimelinePlayback p;
    p.SetTimeline(Cutscene(true));
    p.Play();
    // 9 s is two loops of 4 s plus 1 s: five signals twice, then Start again, eleven in all. End
    // of one loop comes before Start of the next though both fall on the same instant.
    auto fired = Ops(p.Step(9.0f));  // two loops and a bit
    EXPECT_EQ(fired, (std::vector<std::string>{"Start", "SpawnZombie", "SetupZS", "Slowmo", "End", "Start", "SpawnZombie",
                                               "SetupZS", "Slowmo", "End", "Start"}));
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 1.0f, 1e-5f);
}

TEST(Timeline, JsonKeepsArgumentsAndReportsErrors) {
    auto tl = Cutscene();
    ASSERT_EQ(tl->signals().size(), 5u);
    EXPECT_EQ(tl->signals()[0].object, "Cam");
    // std::get throws if the variant holds another type, so this also checks that "int" was stored
    // as an int.
    EXPECT_EQ(std::get<int>(tl->signals()[1].argument), 3);
    EXPECT_EQ(tl->signals()[2].objectArgument, "Manager");
    EXPECT_TRUE(std::get<bool>(tl->signals()[3].argument));
    // Each text breaks one rule, and the pointer names the narrowest place at fault. Two argument
    // kinds together blame the whole signal, not either key.
    struct Case {
        const char* text;
        const char* pointer;
    } cases[] = {
        {R"({"duration": 0})", "/duration"},
        {R"({"duration": 1, "signals": [ { "t": 2, "op": "Late" } ]})", "/signals/0/t"},
        {R"({"duration": 1, "signals": [ { "t": 0 } ]})", "/signals/0/op"},
        {R"({"duration": 1, "signals": [ { "t": 0, "op": "X", "int": 1, "bool": true } ]})", "/signals/0"},
    };
    for (const auto& c : cases) {
        auto r = ParseTimelineJson(c.text);
        ASSERT_TRUE(r.error) << c.text;
        EXPECT_EQ(r.error->jsonPointer, c.pointer) << r.error->reason;
    }
}

}  // namespace
}  // namespace sw
