// Slow motion: 0.3 for a duration of real time with the process-wide flag, a pause starting
// the duration again, normal speed set back while it runs, an early end, a second request
// starting over; deaths' requests change nothing; the toggler's own 0.25.

#include <gtest/gtest.h>

#include "camera/cam_slow_motion_delay.h"
#include "camera/slowmo_toggler.h"
#include "sound_world.h"

namespace sw {
namespace {

using testing::SoundWorld;

struct SlowScene {
    SoundWorld s;
    CamSlowMotionDelay* slow = nullptr;
    explicit SlowScene(const std::string& name) : s(name) {
        slow = s.world().CreateObject("SlowMotion")->AddComponent<CamSlowMotionDelay>();
    }
    float Scale() { return s.world().clock().timeScale(); }
    bool Flag() { return s.g->slowMotionEffect; }
};

TEST(SlowMotion, LastsItsRealTimeAndAPauseStartsItAgain) {
    SlowScene t("slow-pause");
    t.slow->SlowMotionEffect(2.0f);
    EXPECT_FLOAT_EQ(t.Scale(), 0.3f);
    EXPECT_TRUE(t.Flag());
    testing::RunSeconds(t.s.world(), 1.0);
    t.s.world().clock().SetTimeScale(0.0f);  // the pause panel
    testing::RunSeconds(t.s.world(), 10.0);
    EXPECT_TRUE(t.Flag());
    t.s.world().clock().SetTimeScale(1.0f);  // leaving it restores normal speed ...
    t.s.Frames(1);
    EXPECT_FLOAT_EQ(t.Scale(), 0.3f) << "... which slow motion sets back";
    testing::RunSeconds(t.s.world(), 1.9);
    EXPECT_TRUE(t.Flag()) << "the full 2 s begin again after the pause";
    testing::RunSeconds(t.s.world(), 0.2);
    EXPECT_FALSE(t.Flag());
    EXPECT_FLOAT_EQ(t.Scale(), 1.0f);
}

TEST(SlowMotion, EndsEarlyStartsOverAndIgnoresDeaths) {
    SlowScene t("slow-end");
    t.slow->StartSlowMotionDelay(1.0f);
    EXPECT_FLOAT_EQ(t.Scale(), 1.0f);
    EXPECT_FALSE(t.Flag());

    t.slow->SlowMotionEffect(1.0f);
    testing::RunSeconds(t.s.world(), 0.8);
    t.slow->SlowMotionEffect(1.0f);  // starts over: a second from now
    testing::RunSeconds(t.s.world(), 0.8);
    EXPECT_TRUE(t.Flag());
    EXPECT_FLOAT_EQ(t.Scale(), 0.3f);
    t.slow->EndMotionEffect();
    EXPECT_FALSE(t.Flag());
    EXPECT_FLOAT_EQ(t.Scale(), 1.0f);
    t.s.world().clock().SetTimeScale(0.5f);
    testing::RunSeconds(t.s.world(), 0.5);
    EXPECT_FLOAT_EQ(t.Scale(), 0.5f) << "the ended routine does not run again";

    auto* toggler = t.s.world().CreateObject("Toggle")->AddComponent<SlowmoToggler>();
    toggler->Slowmo(true);
    EXPECT_FLOAT_EQ(t.Scale(), 0.25f);
    toggler->Slowmo(false);
    EXPECT_FLOAT_EQ(t.Scale(), 1.0f);
}

}  // namespace
}  // namespace sw
