// The Sandbox yard played headless: pre-placed Follow zombies wake when the player comes
// close, path around the fence to the player and bite harmlessly (the armour turns the bites
// away); killing them through GetHit and Blow brings the waiting zombies within the
// difficulty's budget, and the level is won 0.5 s after the last one, once.
// Set SW_ZOMBIE_SCREENSHOT=FILE to write a picture of the chase.

#include <gtest/gtest.h>

#include <cstdlib>

#include "app/game_app.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

class ZombieSandboxTest : public testing::GameWorldFixture<> {
protected:
    ZombieSandboxTest() : GameWorldFixture("sw-zombie") {}
    void SetUp() override {
        if (const char* shot = std::getenv("SW_ZOMBIE_SCREENSHOT")) options.screenshot = shot;
        GameWorldFixture::SetUp();
        AddScript();
        globals = GlobalVars::FindOrCreate(*world);
        globals->gameData->armorProgress = 1;  // bought armour: bites are turned away
        globals->gameData->levelInd = 1;
    }
    std::vector<ZombieController*> Zombies() const {
        std::vector<ZombieController*> out;
        for (auto& z : gpm->_allZombies)
            if (z) out.push_back(z.get());
        return out;
    }

    GlobalVars* globals = nullptr;
};

TEST_F(ZombieSandboxTest, ZombiesWakeHuntAroundTheFenceBiteHarmlesslyAndTheirDeathsBringSpawnsAndOneWin) {
    // Arrange: the yard, and the player walking up to the fence for 1.5 s.
    script->SetAxes(ScriptMoment::AtSeconds(0.2), 0, 1).SetAxes(ScriptMoment::AtSeconds(1.7), 0, 0);
    StartScene("Sandbox");
    ASSERT_EQ(gpm->activeZombies, 3);
    Stage& stage = gpm->_levelManager->stages[0];
    ASSERT_EQ(stage.spawnZombies.size(), 3u);
    for (ZombieController* z : Zombies()) EXPECT_EQ(z->_zombieState, ZombieState::idle);

    // Step: the chase. Every zombie must leave the far side of the fence (z > 6) and come
    // within bite range of the player; none may latch on, as the armour turns bites away.
    float nearest = 100;
    bool anyAttack = false, roundedTheFence = false;
    for (int frame = 0; frame < 60 * 14; ++frame) {
        world->Step(testing::kFrame60);
        const char* shot = std::getenv("SW_ZOMBIE_SCREENSHOT");
        if (frame == 60 * 5 && shot) {
            if (auto* rs = world->GetSystem<RenderSystem>()) {
                EXPECT_EQ(rs->SaveScreenshot(shot), RenderStatus::Ok);
            }
        }
        for (ZombieController* z : Zombies()) {
            const Vec3 p = z->transform().position();
            nearest = std::min(nearest, glm::length(Vec3(p.x, 0, p.z) - Vec3(player->transform().position().x, 0,
                                                                          player->transform().position().z)));
            anyAttack = anyAttack || z->_zombieState == ZombieState::Attack;
            if (p.z < 5.5f) roundedTheFence = true;
        }
    }
    EXPECT_TRUE(gpm->_playerInput);
    for (ZombieController* z : Zombies()) EXPECT_NE(z->_zombieState, ZombieState::idle) << z->object().name();
    EXPECT_TRUE(roundedTheFence);
    EXPECT_LT(nearest, 0.5f);
    EXPECT_FALSE(anyAttack);
    EXPECT_FALSE(player->_death);

    // Step: kill them, one by one, through the projectile hit and a blast; after each death
    // the stage's spawner asks for more, as a zombie spawner would.
    const int budget = globals->gameConfig->difficultySetups[static_cast<size_t>(globals->difficultyIndex)].maximumZombieInScene;
    int kills = 0;
    int maxLive = 0;
    while (!Zombies().empty() && kills < 20) {
        ZombieController* z = Zombies().front();
        if (kills % 2 == 0) z->GetHit(true, 0, Vec3(0), 50, false, false, true, TargetBodyPart::Head, true);
        else z->Blow(true);
        ++kills;
        EXPECT_EQ(z->_zombieState, ZombieState::Death);
        gpm->CheckStageEndSpawn(SpawnEnemyType::zombie, false);
        maxLive = std::max(maxLive, gpm->activeZombies);
        testing::RunSeconds(*world, 0.6);  // the spawn appears within 0.5 s
    }
    EXPECT_EQ(kills, 6);
    EXPECT_LE(maxLive, budget);
    EXPECT_TRUE(stage.spawnZombies.empty());
    EXPECT_EQ(gpm->spawnedZombieKilledCount, 3);
    EXPECT_EQ(gpm->activeZombies, 0);
    // The last kill was 0.6 s ago: the win came 0.5 s after it, and only once.
    EXPECT_TRUE(gpm->levelFinished);
    // A second way to the end pays nothing more and moves no progress.
    const int coins = globals->gameData->coinCount, level = globals->gameData->levelInd, done = globals->levelFinished;
    gpm->StageEndNewAfterTime();
    testing::RunSeconds(*world, 1.0);
    EXPECT_EQ(globals->gameData->coinCount, coins);
    EXPECT_EQ(globals->gameData->levelInd, level);
    EXPECT_EQ(globals->levelFinished, done);
    EXPECT_EQ(gpm->_targetKilledCoinCount, 6 * globals->gameConfig->dynamicConfig.TargetKilledCC);
}

}  // namespace
}  // namespace sw
