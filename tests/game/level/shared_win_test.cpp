// A joined sidekick that touches the stage's last zombie dies with it: the zombie count
// reaching zero wins the level, and the level is won and paid exactly once.

#include <gtest/gtest.h>

#include "characters/side_kick_controller.h"
#include "characters/zombie_controller.h"
#include "level/camera_setup.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/player_setup.h"
#include "level/stage_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/static_zombie_setup.h"
#include "platform/physics/capsule_collider.h"
#include "support/game_world.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

// Builds a one-stage level in code, runs two frames so the setups fill in their controllers, then
// causes the contact by hand and compares the coin count with a baseline taken just before it. The
// stage must be in the level's list before those frames run. The end-of-stage calls are then
// repeated against the same baseline, so an extra payment would show up as a larger difference.
TEST(SharedWinTest, ASidekickAndTheLastZombieDyingTogetherWinTheLevelOnceAndPayOnce) {
    testing::GameWorld game("sw-shared-win");
    World& w = game.world();
    game.globals().gameData->levelInd = 1;

    // One stage: a stand position, the stage objects, a next-stage trigger, a zombie and a sidekick.
    Object* level = w.CreateObject("PlacedLevel");
    auto* lm = level->AddComponent<LevelManager>();
    Object* root = w.CreateObject("Stage0", &level->transform());
    auto* setup = root->AddComponent<StageSetup>();
    root->AddComponent<CameraSetup>()->camSetup.camHeight = 9;
    Object* stand = w.CreateObject("Stand", &root->transform());
    stand->AddComponent<PlayerSetup>()->playerPosition = &stand->transform();
    setup->stageObjects = w.CreateObject("StageObjects", &root->transform());
    Object* trigger = w.CreateObject("NextStage", &root->transform());
    // Child order matters: the last stage's trigger shows child 0, so the finish marker is created
    // before the next-stage one.
    w.CreateObject("FinishMarker", &trigger->transform());
    w.CreateObject("NextMarker", &trigger->transform());
    setup->nextStageTrigger = trigger;
    Object* zombieAt = w.CreateObject("ZombieAt", &root->transform());
    zombieAt->transform().SetPosition({0, 0, 12});
    auto* zombieSetup = zombieAt->AddComponent<StaticZombieSetup>();
    zombieSetup->staticZombie.position = &zombieAt->transform();
    Object* sideKickAt = w.CreateObject("SideKickAt", &root->transform());
    sideKickAt->transform().SetPosition({3, 0, 6});
    auto* sideKickSetup = sideKickAt->AddComponent<StaticSideKickSetup>();
    sideKickSetup->staticSideKick.position = &sideKickAt->transform();
    lm->levelStages.emplace_back(root);

    auto* gpm = w.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    gpm->test = true;
    testing::RunFrames(w, 2);
    ZombieController* zombie = zombieSetup->staticZombie.zombieController.get();
    SideKickController* sideKick = sideKickSetup->staticSideKick.sideKickController.get();
    // The fatal checks leave the test here, because the lines below dereference these pointers.
    ASSERT_NE(zombie, nullptr);
    ASSERT_NE(sideKick, nullptr);
    // The sidekick is not counted, so this one death takes the count from 1 to 0.
    ASSERT_EQ(gpm->activeZombies, 1);
    ASSERT_NE(zombie->_collider.get(), nullptr);
    auto* ui = dynamic_cast<GameUIManager*>(gpm->_gameUIManager.get());
    ASSERT_NE(ui, nullptr);
    const int coinsBefore = game.globals().gameData->coinCount;

    // Joined and running with the player, the sidekick meets the zombie.
    sideKick->_sideKickState = SideKickState::Rush;
    // The two are placed about 6.7 units apart (3 in x, 6 in z), so the handler is called directly
    // instead of waiting for them to meet. No frame runs before the next two checks, so both
    // deaths must happen inside this call.
    sideKick->OnTriggerEnter(*zombie->_collider);
    EXPECT_EQ(sideKick->_sideKickState, SideKickState::Dead);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Death);
    testing::RunSeconds(w, 3);

    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
    const int paid = game.globals().gameData->coinCount - coinsBefore;
    // If the total were 50, paying it twice would give a difference of 100 and fail here.
    EXPECT_EQ(paid, gpm->_totalCoinCount);
    // Nothing later wins or pays again.
    gpm->StageEndNew();
    gpm->StageEndNewAfterTime();
    // Gives anything the two repeated calls may have scheduled time to run before the coins are
    // compared again.
    testing::RunSeconds(w, 2);
    EXPECT_EQ(game.globals().gameData->coinCount - coinsBefore, paid);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
}

}  // namespace
}  // namespace sw
