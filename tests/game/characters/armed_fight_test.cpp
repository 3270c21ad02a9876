// The armed sandbox played headless: the player walks up, the two sidekicks join its formation
// in order, the stage is alerted and the enemies run for the low wall's cover points (tagged
// "CU" while used), crouch, stand and fire bursts; the sidekicks' rays, cast at them from the
// formation, kill them and free the points. Set SW_ARMED_SCREENSHOT=FILE to write a picture of the fight.
// Also the sidekicks' rules on the same yard: the target choice's ties, the formation's twelve
// places, the fire lock after the player stops, a dead sidekick leaving the formation. And the
// cover search and the armour, on small fixtures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/game_app.h"
#include "characters/armed_moves.h"
#include "characters/enemy_controller.h"
#include "characters/enemy_skin.h"
#include "characters/side_kick_controller.h"
#include "characters/side_kick_landing.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "weapons/shooting.h"
#include "weapons/grenade.h"
#include "world/breakable_on_the_way_controller.h"
#include "level/stage.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

class ArmedFightTest : public testing::GameWorldFixture<> {
protected:
    ArmedFightTest() : GameWorldFixture("sw-armed") {}
    void SetUp() override {
        if (const char* shot = std::getenv("SW_ARMED_SCREENSHOT")) options.screenshot = shot;
        GameWorldFixture::SetUp();
        AddScript();
        globals = GlobalVars::FindOrCreate(*world);
        globals->gameData->levelInd = 1;
    }
    GlobalVars* globals = nullptr;
};

TEST_F(ArmedFightTest, SidekicksJoinInOrderAndTheAlertedEnemiesRunForFreeCoverPoints) {
    script->SetAxes(ScriptMoment::AtSeconds(0.2), 0, 1).SetAxes(ScriptMoment::AtSeconds(0.45), 0, 0);
    StartScene("ArmedSandbox");
    std::vector<EnemyController*> enemies;
    for (EnemyController* e : world->FindObjectsOfType<EnemyController>()) enemies.push_back(e);
    ASSERT_EQ(enemies.size(), 2u);
    for (EnemyController* e : enemies) EXPECT_EQ(e->_enemyState, EnemyState::Idle);

    bool tookCover = false, crouched = false, aimed = false, usedTag = false;
    for (int f = 0; f < 60 * 30; ++f) {
        world->Step(testing::kFrame60);
        for (EnemyController* e : enemies) {
            tookCover |= e->_enemyState == EnemyState::TakeCover;
            crouched |= e->_enemyState == EnemyState::Covered;
            aimed |= e->_enemyState == EnemyState::Aimed;
            usedTag |= e->_currentCoverPoint && e->_currentCoverPoint->object().CompareTag("CU") && e->_enemyState != EnemyState::Dead;
        }
        if (f == 60 * 4 && !options.screenshot.empty())
            if (auto* rs = world->GetSystem<RenderSystem>()) {
                EXPECT_EQ(rs->SaveScreenshot(options.screenshot), RenderStatus::Ok);
            }
    }
    // The sidekicks joined in order and the player carries them.
    ASSERT_EQ(player->followerSideKicks.size(), 2u);
    std::vector<int> ids;
    for (SideKickController* s : world->FindObjectsOfType<SideKickController>()) ids.push_back(s->followLikeSnakeOrderId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1}));
    EXPECT_TRUE(gpm->_thereIsNoise);
    EXPECT_TRUE(tookCover);
    EXPECT_TRUE(usedTag);
    EXPECT_TRUE(crouched);
    EXPECT_TRUE(aimed);
    int dead = 0;
    for (EnemyController* e : enemies) dead += e->_enemyState == EnemyState::Dead;
    // The dead freed their points: a point still in use belongs to a living sidekick or enemy.
    for (auto& point : gpm->coverPoses) {
        if (!point->object().CompareTag("CU")) continue;
        bool held = false;
        for (EnemyController* e : enemies)
            held |= e->_enemyState != EnemyState::Dead && e->_currentCoverPoint.get() == point.get();
        for (SideKickController* s : world->FindObjectsOfType<SideKickController>())
            held |= s->_sideKickState != SideKickState::Dead && s->_currentCoverPoint.get() == point.get();
        EXPECT_TRUE(held) << point->object().name() << " is tagged in use by nobody";
    }
    EXPECT_EQ(dead, 2) << "the sidekicks' fire should kill both enemies";
    EXPECT_EQ(gpm->activeEnemies, 2 - dead);
}

// The parachute variant comes down when it is brought into play: the body high under the
// canopy with the gun stowed and the fighting animation paused, the fighting animation back at
// touchdown (2 s), the canopy gone and the gun out when the landing ends (2.4 s).
TEST_F(ArmedFightTest, TheParachuteSidekickLandsThenFightsWithItsGunOut) {
    StartScene("ArmedSandbox");
    Object* root = world->Instantiate("SideKickParachute");
    ASSERT_NE(root, nullptr);
    auto* landing = root->GetComponent<SideKickLanding>();
    ASSERT_NE(landing, nullptr);
    ASSERT_TRUE(landing->parachute && landing->weapon && landing->landAnimator && landing->landUnarmedAnimator &&
                landing->sideKickControllerAnimator);
    Transform* hips = root->transform().Find("Body/Hips");
    ASSERT_NE(hips, nullptr);
    testing::RunFrames(*world, 3);
    EXPECT_GT(hips->localPosition().y, 6.0f);
    EXPECT_TRUE(landing->parachute->activeInHierarchy());
    EXPECT_FALSE(landing->weapon->activeSelf());
    EXPECT_FALSE(landing->sideKickControllerAnimator->enabled());
    EXPECT_TRUE(landing->landUnarmedAnimator->enabled());
    testing::RunSeconds(*world, 2.05);
    EXPECT_LT(hips->localPosition().y, 1.2f);
    EXPECT_TRUE(landing->sideKickControllerAnimator->enabled());
    EXPECT_FALSE(landing->landUnarmedAnimator->enabled());
    EXPECT_FALSE(landing->weapon->activeSelf());
    testing::RunSeconds(*world, 0.5);
    EXPECT_FALSE(landing->parachute->activeSelf());
    EXPECT_TRUE(landing->weapon->activeSelf());
    EXPECT_FALSE(landing->landAnimator->enabled());
}

// A passive enemy skips the sighting and stays idle, yet it is in play: the sidekicks may
// target it, so a stage holding one can be cleared.
TEST_F(ArmedFightTest, APassiveEnemyStaysIdleButIsInPlayForTheSidekicks) {
    script->SetAxes(ScriptMoment::AtSeconds(0.2), 0, 1).SetAxes(ScriptMoment::AtSeconds(0.25), 0, 0);
    StartScene("ArmedSandbox");
    std::vector<EnemyController*> enemies;
    for (EnemyController* e : world->FindObjectsOfType<EnemyController>()) enemies.push_back(e);
    ASSERT_EQ(enemies.size(), 2u);
    for (EnemyController* e : enemies) e->_pasif = true;
    testing::RunSeconds(*world, 1.0);
    for (EnemyController* e : enemies) {
        EXPECT_EQ(e->_enemyState, EnemyState::Idle);
        EXPECT_NE(std::find_if(gpm->_allEnemies.begin(), gpm->_allEnemies.end(),
                               [e](const Ref<EnemyController>& r) { return r.get() == e; }),
                  gpm->_allEnemies.end());
    }
}

// A sidekick's choice among the nearest zombie, enemy and breakable: the zombie wins a tie with
// the enemy, and a character wins a tie with a breakable.
TEST_F(ArmedFightTest, ASidekickPrefersTheZombieOnATieWithAnEnemyAndACharacterOnATieWithABreakable) {
    StartScene("ArmedSandbox");
    SideKickController* s = world->FindObjectsOfType<SideKickController>().front();
    gpm->_allEnemies.clear();  // the yard's own enemies play no part here
    const Vec3 at = s->transform().position();
    auto place = [&](const char* name) { return world->CreateObject(name); };
    Object* zo = place("Z");
    auto* zombie = zo->AddComponent<ZombieController>();
    zombie->_targetSeeRange = 0;
    Object* eo = place("E");
    auto* enemy = eo->AddComponent<EnemyController>();
    enemy->_pasif = true;
    Object* bo = place("B");
    auto* breakable = bo->AddComponent<BreakableOnTheWayController>();
    testing::RunFrames(*world, 1);
    gpm->_allZombies = {zombie};
    gpm->_allEnemies = {enemy};
    gpm->_allBreakableOnTheWayObjects = {breakable};
    struct Case { float dz, de, db; const Component* chosen; };
    const Case cases[] = {{2, 2, 4, zombie}, {2.2f, 2, 4, enemy}, {2, 4, 2, zombie}, {4, 2, 2, enemy}, {3, 3, 2.5f, breakable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<float>{c.dz, c.de, c.db}));
        zo->transform().SetPosition(at + Vec3(c.dz, 0, 0));
        eo->transform().SetPosition(at + Vec3(-c.de, 0, 0));
        bo->transform().SetPosition(at + Vec3(0, 0, c.db));
        testing::RunFrames(*world, 1);
        EXPECT_EQ(s->_targetTransform.get(), &c.chosen->transform());
        EXPECT_EQ(s->_zombieController.get() != nullptr, c.chosen == zombie);
        EXPECT_EQ(s->_enemyController.get() != nullptr, c.chosen == enemy);
        EXPECT_FALSE(s->shootLock);
    }
}

// An enemy tracks the zombies within its sight range: one coming into range goes to the end of
// its list, one leaving it goes and the others keep their order, a destroyed one is dropped.
TEST_F(ArmedFightTest, AnEnemyTracksTheZombiesInRangeInTheOrderTheyCame) {
    StartScene("ArmedSandbox");
    EnemyController* enemy = world->FindObjectsOfType<EnemyController>().front();
    enemy->_pasif = true;
    const Vec3 at = enemy->transform().position();
    std::vector<ZombieController*> zombies;
    for (int i = 0; i < 4; ++i) {
        auto* z = world->CreateObject("Z" + std::to_string(i))->AddComponent<ZombieController>();
        z->_targetSeeRange = 0;
        z->transform().SetPosition(at + Vec3(100, 0, 0));  // far away
        zombies.push_back(z);
    }
    testing::RunFrames(*world, 1);
    gpm->_allZombies.assign(zombies.begin(), zombies.end());
    const float near = enemy->_targetSeeRange * 0.5f;
    auto tracked = [&] {
        std::vector<const ZombieController*> out;
        for (const auto& z : enemy->_zombies) out.push_back(z.get());
        return out;
    };
    auto place = [&](int i, bool inRange) {
        zombies[size_t(i)]->transform().SetPosition(at + Vec3(inRange ? near : 100.0f, 0, 0));
    };
    place(2, true);
    testing::RunFrames(*world, 1);
    place(0, true);
    place(3, true);
    testing::RunFrames(*world, 1);
    EXPECT_EQ(tracked(), (std::vector<const ZombieController*>{zombies[2], zombies[0], zombies[3]}));
    place(0, false);
    place(1, true);
    testing::RunFrames(*world, 1);
    EXPECT_EQ(tracked(), (std::vector<const ZombieController*>{zombies[2], zombies[3], zombies[1]}));
    world->Destroy(&zombies[3]->object());
    testing::RunFrames(*world, 2);
    EXPECT_EQ(tracked(), (std::vector<const ZombieController*>{zombies[2], zombies[1]}));
}

// The player's formation has twelve places: a sidekick joining a full formation gets its join
// effect but no place.
TEST_F(ArmedFightTest, TheFormationTakesTwelveSidekicks) {
    for (const int already : {11, 12}) {
        SCOPED_TRACE(already);
        StartScene("ArmedSandbox");
        SideKickController* s = world->FindObjectsOfType<SideKickController>().front();
        for (int i = 0; i < already; ++i) player->followerSideKicks.emplace_back(&world->CreateObject("Taken")->transform());
        s->_playerSeeRange = 1000;
        gpm->_playerInput = true;
        testing::RunSeconds(*world, 0.5);
        EXPECT_NE(s->_sideKickState, SideKickState::Idle);  // it joined either way
        const auto& f = player->followerSideKicks;
        const bool placed = std::find(f.begin(), f.end(), &s->transform()) != f.end();
        EXPECT_EQ(placed, already < 12);
        if (placed) { EXPECT_EQ(s->followLikeSnakeOrderId, already); }
    }
}

// After the player stops, the sidekicks fire for 5 s more, then never again.
TEST_F(ArmedFightTest, SidekicksStopFiringFiveSecondsAfterThePlayerStops) {
    StartScene("ArmedSandbox");
    SideKickController* s = world->FindObjectsOfType<SideKickController>().front();
    s->FireLockAfterPlayerStop();
    testing::RunSeconds(*world, 4.9);
    EXPECT_FALSE(s->levelFinished);
    testing::RunSeconds(*world, 0.2);
    EXPECT_TRUE(s->levelFinished);
    testing::RunSeconds(*world, 3);
    EXPECT_TRUE(s->levelFinished);
}

// A sidekick killed by a touch leaves the player's formation and the level's lists.
TEST_F(ArmedFightTest, ADeadSidekickLeavesTheFormation) {
    script->SetAxes(ScriptMoment::AtSeconds(0.2), 0, 1).SetAxes(ScriptMoment::AtSeconds(0.45), 0, 0);
    StartScene("ArmedSandbox");
    testing::RunSeconds(*world, 3);
    ASSERT_EQ(player->followerSideKicks.size(), 2u);
    SideKickController* s = world->FindObjectsOfType<SideKickController>().front();
    const int live = gpm->activeSideKicks;
    s->DeadWithZombie();
    EXPECT_EQ(s->_sideKickState, SideKickState::Dead);
    const auto& f = player->followerSideKicks;
    EXPECT_EQ(f.size(), 1u);
    EXPECT_EQ(std::find(f.begin(), f.end(), &s->transform()), f.end());
    EXPECT_EQ(std::count(gpm->_allSideKicks.begin(), gpm->_allSideKicks.end(), s), 0);
    EXPECT_EQ(std::count(player->_sideKicks.begin(), player->_sideKicks.end(), s), 0);
    EXPECT_EQ(gpm->activeSideKicks, live - 1);
}

// With the stage's enemy grenades on, an enemy crouched in cover with the player more than 6 m
// away sometimes (one crouch in ten) throws the shared grenade at it.
TEST_F(ArmedFightTest, EnemiesInCoverThrowGrenadesWhenTheStageAllowsThem) {
    script->SetAxes(ScriptMoment::AtSeconds(0.2), 0, 1).SetAxes(ScriptMoment::AtSeconds(0.45), 0, 0);
    StartScene("ArmedSandbox");
    ASSERT_NE(gpm->CurrentStage(), nullptr);
    gpm->CurrentStage()->enemiesHasGrenade = true;
    std::vector<EnemyController*> enemies;
    for (EnemyController* e : world->FindObjectsOfType<EnemyController>()) enemies.push_back(e);
    ASSERT_EQ(enemies.size(), 2u);
    for (EnemyController* e : enemies) e->_health = 1e6f;  // they outlive the sidekicks' fire
    bool thrown = false;
    for (int f = 0; f < 60 * 90 && !thrown; ++f) {
        world->Step(testing::kFrame60);
        for (EnemyController* e : enemies)
            thrown |= e->_shooting && e->_shooting->_grenade && e->_shooting->_grenade->object().activeSelf();
    }
    EXPECT_TRUE(thrown);
}

// Cover search: a table of candidate positions; only free, active points within 1 m of the
// enemy's floor qualify, and a pre-defined point wins.
TEST(ArmedMoves, CoverSearchTakesOnlyFreeActivePointsOnTheFloor) {
    World w;
    struct Case {
        const char* tag;
        bool active;
        float y;
        bool found;
    } cases[] = {{"CE", true, 0, true}, {"CU", true, 0, false}, {"CE", false, 0, false}, {"CE", true, 1.0f, true},
                 {"CE", true, 1.2f, false}, {"CE", true, -0.9f, true}};
    for (const Case& c : cases) {
        Object* o = w.CreateObject("P");
        o->SetTag(c.tag);
        o->transform().SetPosition(Vec3{0, c.y, 0});
        o->SetActive(c.active);
        std::vector<Ref<Transform>> covers{&o->transform()};
        EXPECT_EQ(ArmedMoves::FindCover(covers, nullptr, 0, w.random()) != nullptr, c.found)
            << c.tag << " active " << c.active << " y " << c.y;
    }
    Object* pre = w.CreateObject("Pre");
    pre->SetTag("CU");
    std::vector<Ref<Transform>> none;
    EXPECT_EQ(ArmedMoves::FindCover(none, &pre->transform(), 0, w.random()), &pre->transform());
    ArmedMoves::TagCover(&pre->transform(), false);
    EXPECT_TRUE(pre->CompareTag("CE"));
}

// Armour: the count falls by 5 for head shots and heavy hits, by 1 otherwise, never below 0,
// and the pieces fall in order (shoulder at 0, knee below 2, wrist below 3, thigh below 4).
TEST(EnemySkin, BreakingArmourDropsThePiecesInOrder) {
    World w;
    Object* body = w.CreateObject("Body");
    auto* skin = body->AddComponent<EnemySkin>();
    const char* names[] = {"Shoulder", "Knee", "Wrist", "Thigh"};
    ArmourObj* slots[] = {&skin->looterSkinSetup.shoulderArmour, &skin->looterSkinSetup.kneeArmour,
                          &skin->looterSkinSetup.wristArmour, &skin->looterSkinSetup.thighArmour};
    std::vector<Object*> pieces;
    for (int i = 0; i < 4; ++i) {
        Object* p = w.CreateObject(names[i], &body->transform());
        slots[i]->armours.emplace_back(p);
        pieces.push_back(p);
    }
    skin->armourCount = 4;
    skin->Setup();
    for (Object* p : pieces) EXPECT_TRUE(p->activeSelf());
    skin->BreakArmour(1);  // 3: the thigh falls
    EXPECT_EQ(skin->armourCount, 3);
    EXPECT_EQ(pieces[3]->transform().parent(), nullptr);
    EXPECT_NE(pieces[2]->transform().parent(), nullptr);
    skin->BreakArmour(5);  // below 0: everything falls, the count stays at 0
    EXPECT_EQ(skin->armourCount, 0);
    for (Object* p : pieces) EXPECT_EQ(p->transform().parent(), nullptr);
}

// An enemy with 50 health and armour pieces, started.
struct ArmouredEnemy {
    World w;
    Object* body = w.CreateObject("Enemy");
    EnemyController* enemy = body->AddComponent<EnemyController>();
    EnemySkin* skin = body->AddComponent<EnemySkin>();
    explicit ArmouredEnemy(int armour) {
        enemy->_enemySkin = skin;
        enemy->_health = 50;
        skin->armourCount = armour;
        testing::RunFrames(w, 1);
    }
};

// Armour takes body shots before health does: each hit breaks a piece and leaves the health.
TEST(EnemySkin, ArmourIsLostBeforeHealth) {
    ArmouredEnemy a(2);
    EnemyController* enemy = a.enemy;
    EnemySkin* skin = a.skin;
    Object* body = a.body;
    struct Step { int armour; float health; };
    for (Step expected : {Step{1, 50}, Step{0, 50}, Step{0, 40}}) {
        enemy->_enemyState = EnemyState::Aimed;  // a hit while reacting to one is ignored
        enemy->GetHit(10, body->transform().position(), false, false, false, false);
        EXPECT_EQ(skin->armourCount, expected.armour);
        EXPECT_FLOAT_EQ(enemy->_health, expected.health);
    }
}

// What armour takes: five points for a head shot or a heavy hit, one for any other hit, and
// nothing of a grenade or a hit of 1000 or more, which go to health. A head shot that reaches
// health kills outright into a head-shot death; 1000 or more ends in the ragdoll.
TEST(EnemySkin, HeadAndHeavyHitsTakeFiveArmourAndAHeadShotOnHealthKills) {
    struct Case {
        const char* name;
        int armour;
        float damage;
        bool heavy, grenade, head;
        int armourAfter;
        float healthAfter;
        int deathLo, deathHi;  // the death index drawn, when the hit kills
    } cases[] = {
        {"body", 5, 10, false, false, false, 4, 50, 0, 0},
        {"head", 5, 10, false, false, true, 0, 50, 0, 0},
        {"heavy", 5, 10, true, false, false, 0, 50, 0, 0},
        {"grenade", 5, 10, false, true, false, 5, 40, 0, 0},
        {"head, no armour", 0, 1, false, false, true, 0, 0, 4, 7},
        {"1000 or more", 5, 1000, false, false, true, 5, -950, 9, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmouredEnemy a(c.armour);
        EnemyController* enemy = a.enemy;
        EnemySkin* skin = a.skin;
        Object* body = a.body;
        enemy->_enemyState = EnemyState::Aimed;
        enemy->GetHit(c.damage, body->transform().position(), c.heavy, c.grenade, false, c.head);
        EXPECT_EQ(skin->armourCount, c.armourAfter);
        EXPECT_FLOAT_EQ(enemy->_health, c.healthAfter);
        if (c.healthAfter > 0) continue;
        EXPECT_GE(enemy->_deathIndex, c.deathLo);
        EXPECT_LE(enemy->_deathIndex, c.deathHi);
        EXPECT_EQ(enemy->_raggdolDie, c.deathLo == 9);
        enemy->HitEnd();  // invoked with no delay for these deaths
        EXPECT_EQ(enemy->_enemyState, EnemyState::Dead);
    }
}

}  // namespace
}  // namespace sw
