// The behaviour that lives in the stage records: a cover position is offered only while
// the player stands at least 4 units in front of it, the no-gun spawner brings the
// zombies the level start prepared (each one a live zombie), and a mounted weapon loads
// its magazines.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "characters/cover_point.h"
#include "level/game_play_manager.h"
#include "weapons/heavy_weapon.h"
#include "level/spawn_enemy_no_gun_setup.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/world_runner.h"
#include "weapons/weapon.h"

namespace sw {
namespace {

class StageRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        options.headless = true;
        options.assetsDir = STORMWALK_ASSETS_DIR;
        world = GameApp::BuildWorld(options);
        // A bare manager: no level start runs for a component added from code without a start.
        Object* o = world->CreateObject("GamePlayManager");
        gpm = o->AddComponent<GamePlayManager>();
        gpm->SetEnabled(false);
    }
    AppOptions options;
    std::unique_ptr<World> world;
    GamePlayManager* gpm = nullptr;
};

TEST_F(StageRecordsTest, ACoverPositionIsUsableFromFourUnitsInFrontOfIt) {
    Object* player = world->CreateObject("Player");
    gpm->_playerController = player->AddComponent<PlayerController>();
    Object* point = world->CreateObject("Cover");
    point->transform().SetPosition({0, 0, 0});
    Object* spot = world->CreateObject("Spot", &point->transform());
    spot->transform().SetLocalPosition({0, 0, -1});  // faces the point, so +z of the spot is toward +z
    auto* cover = point->AddComponent<CoverPoint>();
    cover->Setup();
    EXPECT_EQ(spot->tag(), "CE");
    struct Case { float inFront; bool usable; };
    for (Case c : {Case{4.0f, true}, Case{3.99f, false}, Case{10.0f, true}, Case{-5.0f, false}}) {
        SCOPED_TRACE(c.inFront);
        player->transform().SetPosition(spot->transform().position() + Vec3(0, 0, c.inFront));
        cover->OnUpdate();
        EXPECT_EQ(gpm->coverPoses.size(), c.usable ? 1u : 0u);
    }
    player->transform().SetPosition({0, 0, 20});
    cover->OnUpdate();
    ASSERT_EQ(gpm->coverPoses.size(), 1u);
    point->SetActive(false);  // a disabled cover point takes its positions back
    EXPECT_TRUE(gpm->coverPoses.empty());
}

TEST_F(StageRecordsTest, ANoGunSpawnerOfThreeBringingTwoBringsTwoThenOneThenStops) {
    Object* o = world->CreateObject("Spawner");
    auto* spawner = o->AddComponent<SpawnEnemyNoGunSetup>();
    spawner->totalSpawnCount = 3;
    spawner->spawnCount = 2;
    spawner->spawnStartTime = 1;
    spawner->spawnInterval = 5;
    Object* at = world->CreateObject("At");
    at->transform().SetPosition({3, 0, 7});
    spawner->spawnPositions.emplace_back(&at->transform());
    // What the level start prepares after the spawner was created and before it starts.
    std::vector<Object*> zombies;
    for (int k = 0; k < 3; ++k) {
        Object* z = world->CreateObject("EnemyNoGun" + std::to_string(k));
        z->SetActive(false);
        zombies.push_back(z);
        spawner->spawnedGO.emplace_back(z);
    }
    auto activeCount = [&] { return std::count_if(zombies.begin(), zombies.end(), [](Object* z) { return z->activeSelf(); }); };
    testing::RunSeconds(*world, 0.5);
    EXPECT_EQ(spawner->spawnedGO.size(), 3u);  // the start kept the prepared list
    EXPECT_EQ(activeCount(), 0);
    testing::RunSeconds(*world, 0.6);  // first step at 1 s
    EXPECT_EQ(activeCount(), 2);
    EXPECT_EQ(gpm->activeZombies, 2);
    EXPECT_NEAR(zombies[0]->transform().position().x, 3.0f, 1e-5f);
    testing::RunSeconds(*world, 5.0);  // second step at 6 s
    EXPECT_EQ(activeCount(), 3);
    EXPECT_EQ(gpm->activeZombies, 3);
    EXPECT_FALSE(spawner->IsInvoking("Spawn"));
    testing::RunSeconds(*world, 10.0);
    EXPECT_EQ(spawner->generatedCount, 3);
    EXPECT_EQ(gpm->activeZombies, 3);
}

TEST_F(StageRecordsTest, AMountedWeaponLoadsItsMagazinesAndNeverANegativeReserve) {
    struct Case { float magazines; int reserve; };
    for (Case c : {Case{3.0f, 60}, Case{1.5f, 15}, Case{0.5f, 0}}) {
        SCOPED_TRACE(c.magazines);
        Object* o = world->CreateObject("Mount");
        o->SetActive(false);
        auto* weapon = o->AddComponent<Weapon>();
        auto* mount = o->AddComponent<HeavyWeapon>();
        mount->weapon = weapon;
        mount->damage = 7;
        mount->capacity = 30;
        mount->magazineCount = c.magazines;
        o->SetActive(true);
        EXPECT_EQ(weapon->_damage, 7);
        EXPECT_EQ(weapon->_loadedBulletCount, 30);
        EXPECT_EQ(weapon->_totalBulletCount, c.reserve);
    }
}

}  // namespace
}  // namespace sw
