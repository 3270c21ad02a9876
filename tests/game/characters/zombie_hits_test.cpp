// Zombie hits and deaths on the Sandbox yard's placed zombies: a boss takes a fifth of the
// damage (half that again while down), goes down each time it loses a life and dies on the hit
// that uses its last one; a hit during the bite kills; a hunter's death asks for no spawn and a
// fleeing zombie's does; a second death changes nothing; a touch kills without throwing the
// body, a shot throws it.

#include <gtest/gtest.h>

#include <string>

#include "characters/zombie_controller.h"
#include "characters/zombie_damage_controller.h"
#include "core/game_config.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "level/static_zombie_setup.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller_instance.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

class ZombieHitsTest : public testing::GameWorldFixture<> {
protected:
    ZombieHitsTest() : GameWorldFixture("sw-zhits") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        globals = GlobalVars::FindOrCreate(*world);
        globals->gameData->levelInd = 1;
        world->LoadSceneNow("Sandbox");
        testing::RunFrames(*world, 2);
        FindPlay();
        for (auto* s : world->FindObjectsOfType<StaticZombieSetup>())
            if (s->object().name() == "ZombieWalker") z = s->staticZombie.zombieController.get();
        ASSERT_NE(z, nullptr);
        z->_health = z->_healthStarted = 50;
    }
    // A projectile's hit: from the player, a head shot, through the new damage path.
    void Shot(float damage, bool headShot = true) {
        z->GetHit(true, 0, Vec3(0), damage, false, false, headShot, TargetBodyPart::Head, true);
    }
    bool TriggerSet(const char* name) const {
        ControllerInstance* inst = z->_animator ? z->_animator->instance() : nullptr;
        return inst && inst->GetTrigger(name);
    }
    int TargetKilled() const { return globals->gameConfig->dynamicConfig.TargetKilledCC; }

    GlobalVars* globals = nullptr;
    ZombieController* z = nullptr;
};

TEST_F(ZombieHitsTest, ABossTakesAFifthOfTheDamageGoesDownOnEachLostLifeAndDiesOnItsLast) {
    z->boss = true;
    z->_lives = {BossZombieLives{SpawnEnemyType::noSpawn}, BossZombieLives{SpawnEnemyType::noSpawn}};
    z->_lifeCount = 2;
    const int live = gpm->activeZombies;

    Shot(100);  // 20 of it lands
    EXPECT_FLOAT_EQ(z->_health, 30);
    EXPECT_EQ(z->_lifeCount, 2);
    EXPECT_NE(z->_zombieState, ZombieState::Down);

    Shot(150);  // 30: the first life goes, the health is back and the boss is knocked down
    EXPECT_EQ(z->_lifeCount, 1);
    EXPECT_FLOAT_EQ(z->_health, 50);
    EXPECT_EQ(z->_zombieState, ZombieState::Down);
    EXPECT_TRUE(TriggerSet("ToDown"));
    EXPECT_TRUE(z->_animator->GetBool("Down"));
    EXPECT_FLOAT_EQ(z->_collider->height, 0.9f);

    Shot(100);  // down: half of a fifth
    EXPECT_FLOAT_EQ(z->_health, 40);
    EXPECT_EQ(z->_zombieState, ZombieState::Down);

    Shot(400);  // 40: the last life goes with this hit, and so does the boss
    EXPECT_EQ(z->_lifeCount, 0);
    EXPECT_EQ(z->_zombieState, ZombieState::Death);
    EXPECT_EQ(gpm->activeZombies, live - 1);
}

TEST_F(ZombieHitsTest, AnyHitDuringTheBiteKillsAndTheSameHitOtherwiseDoesNot) {
    for (const ZombieState before : {ZombieState::Following, ZombieState::Attack}) {
        SCOPED_TRACE(static_cast<int>(before));
        z->_zombieState = before;
        z->_health = 50;
        Shot(1, false);
        EXPECT_EQ(z->_zombieState == ZombieState::Death, before == ZombieState::Attack);
        EXPECT_FLOAT_EQ(z->_health, 49);
    }
}

class ZombieDeathSpawnTest : public ZombieHitsTest, public ::testing::WithParamInterface<ZombieMechanismBehaviour> {};

TEST_P(ZombieDeathSpawnTest, AHuntersDeathAsksForNoSpawnAndAFleeingZombiesDeathDoes) {
    Stage& stage = gpm->_levelManager->stages[0];
    stage.ignoreMaxZombieInScene = true;  // the budget does not decide here
    const size_t waiting = stage.spawnZombies.size();
    ASSERT_GT(waiting, 0u);
    const bool runAway = GetParam() == ZombieMechanismBehaviour::RunAway;
    z->_zombieMechanismBehaviour = GetParam();
    z->_spawnEnemyType = SpawnEnemyType::zombie;
    const int live = gpm->activeZombies;
    z->Death(false);
    EXPECT_EQ(gpm->activeZombies, live - 1 + (runAway ? 1 : 0));  // a spawn reserves its place at once
    testing::RunSeconds(*world, 0.6);
    EXPECT_EQ(stage.spawnZombies.size(), waiting - (runAway ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(Mechanisms, ZombieDeathSpawnTest,
                         ::testing::Values(ZombieMechanismBehaviour::Follow, ZombieMechanismBehaviour::RunAway));

TEST_F(ZombieHitsTest, ASecondDeathChangesNothing) {
    const int live = gpm->activeZombies;
    const int killed = gpm->_targetKilledCoinCount;
    z->Death(true);
    z->Death(true);
    EXPECT_EQ(gpm->activeZombies, live - 1);
    EXPECT_EQ(gpm->_targetKilledCoinCount, killed + TargetKilled());
}

class ZombieKillTest : public ZombieHitsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZombieKillTest, ATouchKillsWithoutRewardOrThrowAndAShotThrowsAndPays) {
    const bool touch = GetParam();
    auto* puppet = z->object().AddComponent<RagdollPuppet>();
    z->_damageController->ragdoll = puppet;
    const int killed = gpm->_targetKilledCoinCount;
    if (touch) z->DieWithPainter();
    else Shot(50);
    EXPECT_EQ(z->_zombieState, ZombieState::Death);
    EXPECT_EQ(puppet->behaviour == PinBehaviour::Unpinned, !touch);  // the throw lets the pins go
    EXPECT_EQ(puppet->state, PuppetState::Dead);
    EXPECT_EQ(gpm->_targetKilledCoinCount, killed + (touch ? 0 : TargetKilled()));
}

INSTANTIATE_TEST_SUITE_P(TouchOrShot, ZombieKillTest, ::testing::Bool());

}  // namespace
}  // namespace sw
