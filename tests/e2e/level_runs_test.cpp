// The autopilot plays the shipped levels headless with fixed seeds: every level of the
// order is won within three minutes of game time; a scripted run into a swinging obstacle
// loses level 2 and shows the failure panel, and the retry keeps the lowered difficulty; a
// run straight up Pineapple Express is smashed by its swinging beams;
// a win pays the level's totals into the record and unlocks the next level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/autopilot/end_panels.h"
#include "app/autopilot/scene_view.h"
#include "e2e_run.h"
#include "level/game_play_manager.h"

namespace sw::e2e {
namespace {

TEST(LevelRunsTest, EveryLevelOfTheOrderIsWonWithinThreeMinutes) {
    const std::vector<int> order = LevelOrder();
    ASSERT_FALSE(order.empty());
    for (size_t i = 0; i < order.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(index) + " (template Level" + std::to_string(order[i]) + ")");
        GameRun run("level" + std::to_string(index), OneLevel(index), 11 + index);
        run.RunUntilDone(200 * 60);
        EXPECT_EQ(run.session().exitCode(), 0) << run.lines();
        EXPECT_EQ(run.lines().rfind("level " + std::to_string(index) + " won in ", 0), 0u) << run.lines();
        EXPECT_EQ(EndPanels::Look(run.world()), EndPanels::Shown::Success);
    }
}

TEST(LevelRunsTest, LevelFlagPlaysThatLevelWithoutTouchingTheSavedProgress) {
    GameRun run("flag", OneLevel(2, 2.0));
    run.RunUntilDone(10 * 60);
    EXPECT_EQ(run.globals().currentLevelInd, 2);
    EXPECT_EQ(run.globals().gameData->levelInd, 1);  // a first run's progress
    EXPECT_EQ(run.session().exitCode(), 3);
    EXPECT_EQ(run.lines().rfind("level 2 not finished in 2.0", 0), 0u) << run.lines();
}

// Walks straight at the nearest swinging obstacle, as a careless player would.
AxisPair IntoTheObstacle(World& world) {
    const SceneView view = SceneView::Look(world);
    if (!view.hasPlayer) return {};
    const SeenHazard* nearest = nullptr;
    float best = 1e9f;
    for (const SeenHazard& h : view.hazards) {
        if (h.kind != SeenHazard::Kind::Obstacle) continue;
        const float d = h.box.DistanceTo(Vec2{view.player.x, view.player.z});
        if (d < best) best = d, nearest = &h;
    }
    if (!nearest) return {};
    Vec2 wish = nearest->box.center() - Vec2{view.player.x, view.player.z};
    const float len = std::sqrt(wish.x * wish.x + wish.y * wish.y);
    if (len > 1e-3f) wish /= len;
    return Autopilot::ToJoystick(view, wish);
}

TEST(LevelRunsTest, RunIntoAnObstacleLosesLevelTwoAndTheRetryKeepsTheLoweredDifficulty) {
    PlaySessionOptions o;
    o.autoplay = true;
    o.levels = 1;
    o.maxSeconds = 60;
    // A player who has reached level 2 plays it (the retry then plays it again).
    GameRun run("badrun", o, 3, [](GlobalVars& g) { g.gameData->levelInd = 2; });
    run.session().SetSteering(IntoTheObstacle);
    run.RunUntilDone(70 * 60);
    EXPECT_EQ(run.session().exitCode(), 1);
    EXPECT_EQ(run.lines().rfind("level 2 lost in ", 0), 0u) << run.lines();
    EXPECT_EQ(EndPanels::Look(run.world()), EndPanels::Shown::Failure);
    EXPECT_NE(run.lines().find(": +0 coins, +0 gems"), std::string::npos) << "a loss pays nothing before a claim";
    const int lowered = run.globals().difficultyIndex;
    EXPECT_EQ(lowered, 0);  // level 2 plays at step 1; a failure takes three steps off
    const uint64_t firstTry = run.world().FindObjectOfType<GamePlayManager>()->object().id();
    ASSERT_TRUE(EndPanels::Tap(run.world(), "RestartBtn"));
    ASSERT_TRUE(run.RunUntil(
        [&](World& w) {
            auto* gpm = w.FindObjectOfType<GamePlayManager>();
            return gpm && gpm->_levelManager && gpm->object().id() != firstTry;
        },
        20 * 60));
    EXPECT_EQ(run.globals().currentLevelInd, 2);
    EXPECT_EQ(run.globals().difficultyIndex, lowered);
    EXPECT_EQ(EndPanels::Look(run.world()), EndPanels::Shown::None);
}

TEST(LevelRunsTest, WinningPaysTheLevelTotalsIntoTheRecordAndUnlocksTheNextLevel) {
    PlaySessionOptions o;
    o.autoplay = true;
    o.levels = 1;
    GameRun run("pay", o, 5);
    const int coins = run.globals().gameData->coinCount;
    const int gems = run.globals().gameData->gemCount;
    run.RunUntilDone(200 * 60);
    ASSERT_EQ(run.session().exitCode(), 0) << run.lines();
    const GamePlayManager* gpm = run.world().FindObjectOfType<GamePlayManager>();
    ASSERT_NE(gpm, nullptr);
    const GameDatas& d = *run.globals().gameData;
    EXPECT_EQ(d.coinCount, coins + gpm->_totalCoinCount);
    EXPECT_EQ(d.gemCount, gems + gpm->_totalGemCount);
    EXPECT_EQ(d.levelInd, 2);
    EXPECT_NE(run.lines().find("+" + std::to_string(gpm->_totalCoinCount) + " coins, +" +
                               std::to_string(gpm->_totalGemCount) + " gems"),
              std::string::npos)
        << run.lines();
}

TEST(LevelRunsTest, TheProgressionGoesOnThroughTheNextLevelButton) {
    PlaySessionOptions o;
    o.autoplay = true;
    o.levels = 2;
    GameRun run("progression", o, 9);
    run.RunUntilDone(400 * 60);
    EXPECT_EQ(run.session().exitCode(), 0) << run.lines();
    const std::string lines = run.lines();
    EXPECT_EQ(lines.rfind("level 1 won in ", 0), 0u) << lines;
    EXPECT_NE(lines.find("\nlevel 2 won in "), std::string::npos) << lines;
    EXPECT_EQ(run.globals().gameData->levelInd, 3);
}

// Runs straight up the track, never waiting for a swinging beam to pass.
AxisPair StraightAhead(World& world) {
    const SceneView view = SceneView::Look(world);
    if (!view.hasPlayer) return {};
    return Autopilot::ToJoystick(view, Vec2{0, 1});
}

TEST(LevelRunsTest, RunningStraightThroughPineappleExpressIsSmashedByASwingingBeam) {
    const int place = PlaceOf(9);
    ASSERT_GT(place, 0) << "Pineapple Express is in the order";
    GameRun run("rush", OneLevel(place, 60), 4);
    run.session().SetSteering(StraightAhead);
    run.RunUntilDone(70 * 60);
    EXPECT_EQ(run.session().exitCode(), 1) << run.lines();
    EXPECT_EQ(run.lines().rfind("level " + std::to_string(place) + " lost in ", 0), 0u) << run.lines();
    EXPECT_EQ(EndPanels::Look(run.world()), EndPanels::Shown::Failure);
}

}  // namespace
}  // namespace sw::e2e
