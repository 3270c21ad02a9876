// Spawn requests on the Sandbox yard (3 placed zombies, 3 waiting): the difficulty's budget,
// ignoreMaxZombieInScene, a "none" request while zombies live, the last waiting zombie
// requested twice, and the trigger of the last stage showing its finish marker.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/game_app.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

struct SpawnCase {
    const char* name;
    int live;            // activeZombies before the request
    int waiting;         // waiting zombies kept
    bool ignoreMax;
    SpawnEnemyType kind;
    int requests;
    int expectBrought;   // zombies that leave the waiting list
};

class SpawningTest : public ::testing::TestWithParam<SpawnCase> {
protected:
    void SetUp() override {
        options.headless = true;
        options.assetsDir = STORMWALK_ASSETS_DIR;
        options.dataDir = (fs::temp_directory_path() / ("sw-spawn-" + std::to_string(::getpid()))).string();
        fs::remove_all(options.dataDir);
        world = GameApp::BuildWorld(options);
        GlobalVars::FindOrCreate(*world)->gameData->levelInd = 1;
        world->LoadSceneNow("Sandbox");
        testing::RunFrames(*world, 2);
        gpm = world->FindObjectOfType<GamePlayManager>();
    }
    void TearDown() override {
        world.reset();
        fs::remove_all(options.dataDir);
    }
    AppOptions options;
    std::unique_ptr<World> world;
    GamePlayManager* gpm = nullptr;
};

TEST_P(SpawningTest, BringsWhatTheBudgetAllowsAndGivesBackUnusedReservations) {
    const SpawnCase& c = GetParam();
    ASSERT_NE(gpm, nullptr);
    Stage& stage = gpm->_levelManager->stages[0];
    // The budget at difficulty index 1 is 3 live zombies.
    ASSERT_EQ(gpm->globalVars->gameConfig->difficultySetups[static_cast<size_t>(gpm->globalVars->difficultyIndex)].maximumZombieInScene, 3);
    stage.spawnZombies.resize(static_cast<size_t>(c.waiting));
    stage.ignoreMaxZombieInScene = c.ignoreMax;
    gpm->activeZombies = c.live;
    for (int i = 0; i < c.requests; ++i) gpm->CheckStageEndSpawn(c.kind, false);
    testing::RunSeconds(*world, 0.7);
    EXPECT_EQ(c.waiting - static_cast<int>(stage.spawnZombies.size()), c.expectBrought) << c.name;
    // Every reservation either became a zombie or was given back.
    EXPECT_EQ(gpm->activeZombies, c.live + c.expectBrought) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Requests, SpawningTest,
                         ::testing::Values(SpawnCase{"a death under the budget brings one", 2, 3, false, SpawnEnemyType::zombie, 1, 1},
                                           SpawnCase{"a spent budget brings none", 3, 3, false, SpawnEnemyType::zombie, 1, 0},
                                           SpawnCase{"ignoreMaxZombieInScene brings one anyway", 5, 3, true, SpawnEnemyType::zombie, 1, 1},
                                           SpawnCase{"none while zombies live brings none", 1, 3, false, SpawnEnemyType::none, 1, 0},
                                           SpawnCase{"none on an empty stage brings a zombie", 0, 3, false, SpawnEnemyType::none, 1, 1},
                                           SpawnCase{"noSpawn brings none", 0, 3, false, SpawnEnemyType::noSpawn, 1, 0},
                                           SpawnCase{"the last waiting zombie asked for twice comes once", 0, 1, false, SpawnEnemyType::zombie, 2, 1}));

TEST_F(SpawningTest, TheLastStagesTriggerShowsTheFinishMarkerAndStageIndexGuardsHold) {
    // The yard is the only stage: its trigger shows child 0.
    LevelManager& lm = *gpm->_levelManager;
    gpm->ActivateNextStageTrigger();
    Object* trigger = lm.stages[0].nextStageTrigger.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->activeSelf());
    EXPECT_TRUE(trigger->transform().children()[0]->object().activeSelf());
    EXPECT_FALSE(trigger->transform().children()[1]->object().activeSelf());
    EXPECT_EQ(lm.stageIndex, 1);
    // Past the last stage nothing is opened again and nothing is brought.
    const int active = gpm->activeZombies;
    gpm->ActivateNextStageTrigger();
    gpm->CheckStageEndSpawn(SpawnEnemyType::zombie, true);
    gpm->SpawnPainter(Vec3(0));
    testing::RunSeconds(*world, 0.7);
    EXPECT_EQ(lm.stageIndex, 1);
    EXPECT_EQ(gpm->activeZombies, active);
}

}  // namespace
}  // namespace sw
