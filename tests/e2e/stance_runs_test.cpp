// The autopilot plays the stance levels as a player would, and uses their stances: level 2's
// crouch zone and tunnel are passed crouched and its ledge drops the storm onto the finish's
// ground; level 8's climb takes it onto the roof, and the cart ride puts it in first-person
// mode and back on foot before the lookouts fall and the level is won.

#include <gtest/gtest.h>

#include <cmath>

#include "app/autopilot/end_panels.h"
#include "e2e_run.h"
#include "level/game_play_manager.h"
#include "player/player_controller.h"

namespace sw::e2e {
namespace {

// What a run showed of the player's stances, frame by frame.
struct StancesSeen {
    bool crouchedUnderBeam = false;   // level 2: crouched at the low beam (z 30.7..31.3)
    bool crouchedInTunnel = false;    // level 2: crouched under the tunnel's roof (z 51..54)
    bool ledging = false;
    bool fps = false;
    bool fpsOnTheRoof = true;         // every first-person frame at the roof's height
    Vec3 last{0, 0, 0};

    void Watch(World& w) {
        auto* gpm = w.FindObjectOfType<GamePlayManager>();
        auto* p = gpm ? dynamic_cast<PlayerController*>(gpm->_playerController.get()) : nullptr;
        if (!p || p->_death) return;
        const Vec3 at = p->transform().position();
        if (p->_crouched && at.z > 30.3f && at.z < 31.7f) crouchedUnderBeam = true;
        if (p->_crouched && at.z > 51.5f && at.z < 53.5f) crouchedInTunnel = true;
        ledging = ledging || p->_ledging;
        if (p->fpsMode) {
            fps = true;
            fpsOnTheRoof = fpsOnTheRoof && std::fabs(at.y - 1) < 1e-3f;
        }
        last = at;
    }
};

TEST(StanceRunsTest, LevelTwoIsCrouchedThroughAndDroppedIntoItsFinish) {
    const int index = PlaceOf(2);
    ASSERT_GT(index, 0);
    GameRun run("stances2", OneLevel(index), 5);
    StancesSeen seen;
    run.OnFrame([&](World& w) { seen.Watch(w); });
    run.RunUntilDone(120 * 60);
    ASSERT_EQ(run.lines().rfind("level " + std::to_string(index) + " won in ", 0), 0u) << run.lines();
    EXPECT_TRUE(seen.crouchedUnderBeam);
    EXPECT_TRUE(seen.crouchedInTunnel);
    EXPECT_TRUE(seen.ledging);
    EXPECT_GT(seen.last.z, 62.6f);               // past the platform's edge
    EXPECT_NEAR(seen.last.y, 0, 1e-3f);           // standing on the finish's ground
    EXPECT_EQ(EndPanels::Look(run.world()), EndPanels::Shown::Success);
}

TEST(StanceRunsTest, LevelEightIsClimbedAndRiddenInFirstPersonModeAndBack) {
    const int index = PlaceOf(8);
    ASSERT_GT(index, 0);
    GameRun run("stances8", OneLevel(index), 5);
    StancesSeen seen;
    bool onFootAtTheWin = false;
    run.OnFrame([&](World& w) {
        seen.Watch(w);
        auto* gpm = w.FindObjectOfType<GamePlayManager>();
        auto* p = gpm ? dynamic_cast<PlayerController*>(gpm->_playerController.get()) : nullptr;
        if (p && gpm->levelFinished) onFootAtTheWin = onFootAtTheWin || !p->fpsMode;
    });
    run.RunUntilDone(120 * 60);
    ASSERT_EQ(run.lines().rfind("level " + std::to_string(index) + " won in ", 0), 0u) << run.lines();
    EXPECT_TRUE(seen.ledging);
    EXPECT_TRUE(seen.fps);
    EXPECT_TRUE(seen.fpsOnTheRoof);
    EXPECT_TRUE(onFootAtTheWin);
    EXPECT_NEAR(seen.last.y, 1, 1e-3f);  // on the roof
    EXPECT_EQ(EndPanels::Look(run.world()), EndPanels::Shown::Success);
}

}  // namespace
}  // namespace sw::e2e
