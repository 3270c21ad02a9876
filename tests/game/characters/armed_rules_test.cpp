// Rules of the armed characters on small fixtures: the enemy's 0.2 s fire windows, a zombie
// eating the enemy it hunts, a sidekick's contact with a zombie or an obstacle, and formation
// points that run out before the order ids do; a head shot that kills either side.

#include <gtest/gtest.h>

#include "camera/cam_slow_motion_delay.h"
#include "characters/enemy_controller.h"
#include "characters/side_kick_controller.h"
#include "characters/zombie_controller.h"
#include "feedback/player_voice.h"
#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "play/level_hud.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Counts the head-shot notices the interface is given.
class HudStandIn : public LevelHud {
public:
    int headShots = 0;
    void UpdateCoinCountText() override {}
    void UpdateGemCountText() override {}
    void HeadShot() override { ++headShots; }
    void GameOver(int) override {}
    void Pause() override {}
    void HideMovementHints() override {}
};

// With fireRatePaternValue p each 0.2 s window is open with chance p %: never at 0, always at
// 100, and about half the time at 50.
TEST(EnemyFirePattern, EachWindowOpensWithTheFireRateChance) {
    struct Case {
        int rate;
        int minOpen, maxOpen;  // of 200 windows
    } cases[] = {{0, 0, 0}, {100, 200, 200}, {50, 70, 130}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        World w;
        auto* enemy = w.CreateObject("Enemy")->AddComponent<EnemyController>();
        testing::RunFrames(w, 1);
        enemy->fireRatePaternValue = c.rate;
        enemy->StartFirePatern();
        int open = 0;
        for (int window = 0; window < 200; ++window) {
            open += enemy->_canFire;
            testing::RunFrames(w, 12);  // 0.2 s at 60 frames a second
        }
        EXPECT_TRUE(enemy->firePaternStarted);
        EXPECT_GE(open, c.minOpen);
        EXPECT_LE(open, c.maxOpen);
    }
}

// A zombie whose bite lands on the enemy it hunts eats that enemy.
TEST(ZombieBite, AZombieHuntingAnEnemyEatsIt) {
    World w;
    Object* enemyObject = w.CreateObject("Enemy");
    auto* enemy = enemyObject->AddComponent<EnemyController>();
    Object* zombieObject = w.CreateObject("Zombie");
    zombieObject->transform().SetPosition(Vec3{0, 0, 1});
    auto* zombie = zombieObject->AddComponent<ZombieController>();
    testing::RunFrames(w, 1);
    zombie->_enemyController = enemy;
    zombie->_targetTransform = &enemyObject->transform();
    zombie->AttackState();
    EXPECT_EQ(enemy->_enemyState, EnemyState::Dead);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Attack);
}

// Contact: a joined sidekick and the zombie it touches both die; an obstacle kills the
// sidekick alone; a sidekick still waiting to join ignores both.
TEST(SideKickContact, AZombieTakesTheSidekickWithItAndAnObstacleKillsTheSidekick) {
    struct Case {
        const char* tag;
        SideKickState state;
        bool sideKickDies, zombieDies;
    } cases[] = {{"Zombie", SideKickState::Rush, true, true},
                 {"Obstacle", SideKickState::Aimed, true, false},
                 {"Zombie", SideKickState::Idle, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.state == SideKickState::Idle ? " idle" : " joined"));
        World w;
        auto* sideKick = w.CreateObject("SideKick")->AddComponent<SideKickController>();
        Object* other = w.CreateObject(c.tag);
        other->SetTag(c.tag);
        auto* box = other->AddComponent<BoxCollider>();
        ZombieController* zombie = std::string(c.tag) == "Zombie" ? other->AddComponent<ZombieController>() : nullptr;
        testing::RunFrames(w, 1);
        sideKick->_sideKickState = c.state;
        sideKick->OnTriggerEnter(*box);
        EXPECT_EQ(sideKick->_sideKickState == SideKickState::Dead, c.sideKickDies);
        if (zombie) { EXPECT_EQ(zombie->_zombieState == ZombieState::Death, c.zombieDies); }
    }
}

// A sidekick whose order id is past the stage's formation points keeps its place (and never
// reads past the list); one with a point goes to it.
TEST(SideKickFormation, AnOrderIdPastTheFormationPointsKeepsItsPlace) {
    World w;
    auto* gpm = w.CreateObject("GamePlay")->AddComponent<GamePlayManager>();
    Object* point = w.CreateObject("Point");
    point->transform().SetPosition(Vec3{3, 0, 3});
    gpm->formations.emplace_back(&point->transform());
    struct Case {
        int orderId;
        SideKickState state;
    } cases[] = {{0, SideKickState::GoingFormationPoint}, {1, SideKickState::FiringToLastBreakable},
                 {5, SideKickState::FiringToLastBreakable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderId);
        Object* body = w.CreateObject("SideKick");
        body->transform().SetPosition(Vec3{-1, 0, 0});
        auto* sideKick = body->AddComponent<SideKickController>();
        sideKick->_gamePlayManager = gpm;
        sideKick->followLikeSnakeOrderId = c.orderId;
        sideKick->MakeFormationOperations();
        EXPECT_TRUE(sideKick->isFormationActive);
        EXPECT_EQ(sideKick->_sideKickState, c.state);
        EXPECT_TRUE(sideKick->shootLock);
        EXPECT_EQ(body->transform().position(), (Vec3{-1, 0, 0}));
    }
}

// A head shot that kills an armed character, enemy or sidekick alike, shows the head-shot
// notice, asks for the head-shot slow motion and has the player speak; a body shot that
// leaves it alive does none of it.
template <class C>
void HeadShotKill(const char* name) {
    SCOPED_TRACE(name);
    for (const bool head : {true, false}) {
        SCOPED_TRACE(head ? "head" : "body");
        World w;
        log::LogCapture log;
        Object* level = w.CreateObject("GamePlay");
        level->SetActive(false);  // its level start is not wanted here
        auto* gpm = level->AddComponent<GamePlayManager>();
        auto* hud = w.CreateObject("Hud")->AddComponent<HudStandIn>();
        gpm->_gameUIManager = hud;
        gpm->_PlayerVoice = w.CreateObject("PlayerVoice")->AddComponent<PlayerVoice>();
        gpm->_camSlowMotionDelay = w.CreateObject("SlowMotion")->AddComponent<CamSlowMotionDelay>();
        Object* body = w.CreateObject(name);
        auto* c = body->AddComponent<C>();
        testing::RunFrames(w, 1);
        c->_gamePlayManager = gpm;
        c->_health = 50;
        c->GetHit(head ? 5.0f : 1.0f, body->transform().position(), false, false, false, head);
        EXPECT_EQ(c->_health <= 0, head);
        EXPECT_EQ(hud->headShots, head ? 1 : 0);
        EXPECT_EQ(log.Count("StartSlowMotionDelay"), head ? 1 : 0);
        EXPECT_EQ(log.Count("PlayerVoice.Speech"), head ? 1 : 0);
    }
}

TEST(ArmedHeadShot, AKillingHeadShotShowsTheNoticeAsksForSlowMotionAndThePlayerSpeaks) {
    HeadShotKill<EnemyController>("Enemy");
    HeadShotKill<SideKickController>("SideKick");
}

}  // namespace
}  // namespace sw
