// The level start on the shipped "Level" scene and on small stages built in code: the
// level chosen, its stages assembled, the player placed, a stage without targets passed
// at once, the effect pools sized by the level's characters, and the stage index.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/ammo_setup.h"
#include "level/camera_setup.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/player_setup.h"
#include "level/stage_setup.h"
#include "level/static_zombie_setup.h"
#include "weapons/grenade_pick.h"
#include "platform/device/recording_analytics.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/placed_level.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Tests start a level in one of two ways: LoadLevel goes through the shipped scene, while
// MakeLevel followed by StartPlaced runs stages built in code. Anything the start reads, such as
// the globals, the record and the setup components, has to be in place before the start call.
class LevelStartTest : public testing::GameWorldFixture<> {
protected:
    LevelStartTest() : GameWorldFixture("sw-level") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        globals = GlobalVars::FindOrCreate(*world);
    }
    GamePlayManager* LoadLevel(int levelInd) { return testing::LoadLevel(*world, levelInd); }
    // A placed level of stages, found by a manager with test set.
    LevelManager* MakeLevel(int stages) {
        // The level belongs to the world, so a test that builds several must destroy each one
        // before making the next. Stage names count from zero, and stage i is placed at an offset
        // of 10 x i.
        Object* level = world->CreateObject("TestLevel");
        auto* lm = level->AddComponent<LevelManager>();
        for (int i = 0; i < stages; ++i)
            lm->levelStages.emplace_back(testing::MakeStage(*world, *level, "Stage" + std::to_string(i), 10.0f * i));
        return lm;
    }
    // The level is looked up by type and dereferenced at once, so MakeLevel must have run first.
    // With two levels alive, nothing here says which one would be found.
    GamePlayManager* StartPlaced(int authoredStageIndex) {
        return testing::StartPlacedLevel(*world, *world->FindObjectOfType<LevelManager>(), authoredStageIndex);
    }

    // Fetched once in SetUp and used across several level loads, so the tests rely on the same
    // GlobalVars outliving each load.
    GlobalVars* globals = nullptr;
};

TEST_F(LevelStartTest, LoadingTheLevelSceneBuildsLevelOneAndPassesItsFirstStage) {
    GamePlayManager* gpm = LoadLevel(1);
    ASSERT_NE(gpm, nullptr);
    ASSERT_TRUE(gpm->_levelManager);
    LevelManager& lm = *gpm->_levelManager;
    EXPECT_EQ(world->Find("Level1") != nullptr, true);
    ASSERT_EQ(lm.stages.size(), 3u);
    // Stage 1 has no targets: its trigger opened at once with the next-stage marker.
    EXPECT_EQ(lm.stageIndex, 1);
    Object* trigger = lm.stages[0].nextStageTrigger.get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->activeSelf());
    // The trigger's children are told apart by order: child 0 is the finish marker and child 1 the
    // next-stage marker. Reordering them in the scene breaks this check and the one for the last
    // stage.
    EXPECT_FALSE(trigger->transform().children()[0]->object().activeSelf());
    EXPECT_TRUE(trigger->transform().children()[1]->object().activeSelf());
    EXPECT_FALSE(lm.stages[1].nextStageTrigger->activeSelf());
    // The player stands at the first stage's stand position.
    ASSERT_TRUE(gpm->_playerController);
    // Read from stage 0 although the index is already 1: passing a stage without targets moves the
    // index on but leaves the player where the first stage put it.
    const Vec3 stand = lm.stages[0].playerPosition->position();
    EXPECT_NEAR(glm::length(gpm->_playerController->transform().position() - stand), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(gpm->_playerController->groundYPos, stand.y);
    // No characters: no zombie effects; the coin-hit pool is full.
    EXPECT_FALSE(gpm->_zombieBloodFX);
    EXPECT_TRUE(gpm->_zombieBlowFXs.empty());
    EXPECT_EQ(gpm->_coinHitParticles.size(), 25u);
}

TEST_F(LevelStartTest, EnteringEachTriggerMovesTheStageIndexAndThePastEndWinsTheLevel) {
    GamePlayManager* gpm = LoadLevel(2);
    LevelManager& lm = *gpm->_levelManager;
    ASSERT_EQ(lm.stages.size(), 3u);
    // The start has already passed the first stage, so the index is 1 before the first call. The
    // calls take it from 1 to 2 and from 2 to 3; the third finds 3, the stage count, and wins the
    // level without raising it.
    for (int entered = 1; entered <= 3; ++entered) {
        EXPECT_EQ(lm.stageIndex, entered);
        gpm->StageSetup(false);  // the player walks into the open trigger
    }
    // The last stage's trigger shows the finish marker.
    Object* last = lm.stages[2].nextStageTrigger.get();
    EXPECT_TRUE(last->transform().children()[0]->object().activeSelf());
    EXPECT_FALSE(last->transform().children()[1]->object().activeSelf());
    EXPECT_EQ(lm.stageIndex, 3);
    EXPECT_TRUE(gpm->levelFinished);
    // Past the end nothing more opens and the index stays.
    gpm->ActivateNextStageTrigger();
    EXPECT_EQ(lm.stageIndex, 3);
}

TEST_F(LevelStartTest, TestSetKeepsTheAuthoredStageIndexAndInstantiatesNoLevel) {
    auto analytics = std::make_unique<RecordingAnalytics>();
    // The raw pointer is taken before ownership moves into the world, and the service is installed
    // before the start so that a report made during the start would be recorded.
    const RecordingAnalytics* reports = analytics.get();
    world->SetService<AnalyticsService>(std::move(analytics));
    MakeLevel(3);
    // Differs from the authored index 1 on purpose: a start from 0 would end at index 1, so the 2
    // expected below can only come from the authored value.
    globals->currentStage = 0;
    GamePlayManager* gpm = StartPlaced(1);
    EXPECT_EQ(world->Find("Level1"), nullptr);
    EXPECT_TRUE(reports->records().empty());
    // Stage 1 (as authored) was set up and passed at once.
    EXPECT_EQ(gpm->_levelManager->stageIndex, 2);
    EXPECT_TRUE(gpm->_levelManager->stages[1].nextStageTrigger->activeSelf());
    EXPECT_FALSE(gpm->_levelManager->stages[0].nextStageTrigger->activeSelf());
}

TEST_F(LevelStartTest, ACurrentStagePastTheStageCountStartsTheLevelFromItsFirstStage) {
    struct Case { int currentStage; int expectedIndexAfterStart; };
    // Level 1 has three stages. 5 and -1 fall back to stage 0, which is passed at once, giving 1.
    // 2 sets up the last stage and passes it, giving 3. 3 equals the count and does not fall back,
    // so the index is 3.
    for (Case c : {Case{5, 1}, Case{-1, 1}, Case{3, 3}, Case{2, 3}}) {
        SCOPED_TRACE(c.currentStage);
        globals->currentStage = c.currentStage;
        GamePlayManager* gpm = LoadLevel(1);
        EXPECT_EQ(gpm->_levelManager->stageIndex, c.expectedIndexAfterStart);
        // The start uses the value up, so a later load begins at the first stage unless it is set
        // again.
        EXPECT_EQ(globals->currentStage, 0);
    }
}

TEST_F(LevelStartTest, ARetryKeepsTheLoweredDifficultyIndex) {
    globals->restartLevel = true;
    globals->difficultyIndex = 0;  // lowered by the failure
    LoadLevel(1);
    EXPECT_EQ(globals->difficultyIndex, 0);
    // Without the restart flag the same load puts the index back to 1, which shows that the flag
    // alone kept the 0 above.
    globals->restartLevel = false;
    LoadLevel(1);
    EXPECT_EQ(globals->difficultyIndex, 1);
}

TEST_F(LevelStartTest, TheExtraAmmunitionBonusDoublesTheNextLevelsAmmunitionOnly) {
    globals->gameData->doubleMagazine = true;
    // The bonus is set once, before the loop. The first start consumes it and gets 1.5 x 2000 x 2
    // = 6000 rounds; the second gets 3000.
    for (int expected : {2, 1}) {
        MakeLevel(1)->levelStages[0]->AddComponent<AmmoSetup>();
        GamePlayManager* gpm = StartPlaced(0);
        EXPECT_EQ(gpm->doubleMagazine, expected);
        // 0 magazines means 1.5: 1.5 x 2000 rounds, doubled by the bonus.
        EXPECT_EQ(gpm->_levelManager->stages[0].ammoCount, static_cast<int>(1.5f * 2000 * expected));
        // The default of 1.5 is written back to the setup, but the doubling is not: it shows only
        // in the stage's ammoCount.
        EXPECT_FLOAT_EQ(gpm->_levelManager->levelStages[0]->GetComponent<AmmoSetup>()->ammoMagazine, 1.5f);
        // Both objects go before the next pass, because StartPlaced finds its level by type. The
        // next line still reaches the level through gpm, so this relies on Destroy leaving the
        // object usable until the frame is run.
        world->Destroy(&gpm->object());
        world->Destroy(&gpm->_levelManager->object());
        testing::RunFrames(*world, 1);
    }
    EXPECT_FALSE(globals->gameData->doubleMagazine);
}

TEST_F(LevelStartTest, ZombieEffectPoolsFollowTheLevelsZombies) {
    struct Case { int zombies; size_t blows; };
    // The blow pool matches the zombie count while it is small and holds 10 for 14 zombies,
    // whereas activeZombies below still counts all 14.
    for (Case c : {Case{0, 0}, Case{1, 1}, Case{14, 10}}) {
        SCOPED_TRACE(c.zombies);
        LevelManager* lm = MakeLevel(1);
        for (int i = 0; i < c.zombies; ++i) {
            // Parented to the stage before the start, which is how the setup comes to be counted
            // among that stage's characters.
            Object* z = world->CreateObject("Z" + std::to_string(i), &lm->levelStages[0]->transform());
            z->AddComponent<StaticZombieSetup>()->staticZombie.position = &z->transform();
        }
        GamePlayManager* gpm = StartPlaced(0);
        EXPECT_EQ(gpm->_zombieBlowFXs.size(), c.blows);
        EXPECT_EQ(static_cast<bool>(gpm->_zombieBloodFX), c.zombies > 0);
        // A stage with characters keeps its trigger closed.
        EXPECT_EQ(gpm->_levelManager->stages[0].nextStageTrigger->activeSelf(), c.zombies == 0);
        EXPECT_EQ(gpm->activeZombies, c.zombies);
        world->Destroy(&gpm->object());
        world->Destroy(&lm->object());
        testing::RunFrames(*world, 1);
    }
}

TEST_F(LevelStartTest, GrenadePickupsAreOfferedFromLevelNineToPlayersHoldingFewerThanTwo) {
    struct Case { int levelInd; int grenades; bool offered; };
    // The cases sit on both sides of each limit: level 8 against 9 with no grenades, and 1 against
    // 2 grenades at level 9. The last case shows that a higher level does not override the grenade
    // limit.
    for (Case c : {Case{1, 0, false}, Case{8, 0, false}, Case{9, 0, true}, Case{9, 1, true}, Case{9, 2, false}, Case{12, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.levelInd << ", grenades " << c.grenades);
        globals->gameData->levelInd = c.levelInd;
        globals->gameData->grenadeCount = c.grenades;
        LevelManager* lm = MakeLevel(1);
        Object* pick = world->CreateObject("GrenadePick", &lm->levelStages[0]->transform());
        pick->AddComponent<GrenadePick>();
        GamePlayManager* gpm = StartPlaced(0);
        // The start switches the pickup's own object off when it is not offered; the object itself
        // stays in the stage.
        EXPECT_EQ(pick->activeSelf(), c.offered);
        world->Destroy(&gpm->object());
        world->Destroy(&lm->object());
        testing::RunFrames(*world, 1);
    }
}

}  // namespace
}  // namespace sw
