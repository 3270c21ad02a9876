// Zombie behaviour on the Sandbox yard (three placed Follow zombies beyond the fence, three
// waiting): the Random mechanism split, waking by an enemy or a painter and then hunting the
// player, the bite with and without armour, washing and the umbrella, washed against escaped
// zombies, boss scaling, and the walk/run choice on entering the walk state. Enemies and
// painters are inactive stand-ins: only their positions are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/game_app.h"
#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "level/static_zombie_setup.h"
#include "painting/painter_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller_instance.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

float Ground(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

class ZombieBehaviourTest : public testing::GameWorldFixture<> {
protected:
    ZombieBehaviourTest() : GameWorldFixture("sw-zbehave") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        globals = GlobalVars::FindOrCreate(*world);
        globals->gameData->levelInd = 1;
        globals->gameData->armorProgress = 0;
        world->LoadSceneNow("Sandbox");
    }
    // Runs the level start; before it the placements may be changed.
    void Start() {
        testing::RunFrames(*world, 2);
        FindPlay();
    }
    StaticZombieSetup* Placement(const std::string& name) const {
        for (auto* s : world->FindObjectsOfType<StaticZombieSetup>())
            if (s->object().name() == name) return s;
        return nullptr;
    }
    ZombieController* Placed(const std::string& name) const {
        StaticZombieSetup* s = Placement(name);
        return s ? s->staticZombie.zombieController.get() : nullptr;
    }
    Vec3 PlayerPos() const { return player->transform().position(); }
    // Moves a zombie onto the mesh at pos (its agent carries the body).
    void Put(ZombieController* z, Vec3 pos) {
        if (z->_agent) z->_agent->PlaceAt(pos);
        z->transform().SetPosition(pos);
        z->_groundYPos = pos.y;
    }
    // Steps until the zombie is walking toward its target with no cross-fade under way.
    bool UntilFollowing(ZombieController* z, double seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world->Step(testing::kFrame60);
            if (z->_zombieState == ZombieState::Following && !z->_animator->IsInTransition(0)) return true;
        }
        return false;
    }
    // The walker alone awake (the others see nothing), put beside the player and walking at it.
    ZombieController* WalkerFollowingThePlayer() {
        ZombieController* z = Placed("ZombieWalker");
        if (!z) return nullptr;
        for (auto& other : gpm->_allZombies)
            if (other && other.get() != z) other->_targetSeeRange = 0;
        Put(z, PlayerPos() + Vec3(0, 0, 1.2f));
        gpm->_playerInput = true;
        return UntilFollowing(z) ? z : nullptr;
    }
    bool TriggerSet(ZombieController* z, const char* name) const {
        ControllerInstance* inst = z->_animator ? z->_animator->instance() : nullptr;
        return inst && inst->GetTrigger(name);
    }

    GlobalVars* globals = nullptr;
};

TEST_F(ZombieBehaviourTest, TheRandomMechanismMakesOneZombieInThreeAHunterAndTheRestRunAway) {
    Start();
    constexpr int kZombies = 600;
    std::vector<ZombieController*> zombies;
    for (int i = 0; i < kZombies; ++i) {
        auto* z = world->CreateObject("R" + std::to_string(i))->AddComponent<ZombieController>();
        z->_zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
        zombies.push_back(z);
    }
    testing::RunFrames(*world, 1);
    int follow = 0, runAway = 0;
    for (ZombieController* z : zombies) {
        if (z->_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) ++follow;
        if (z->_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway) ++runAway;
    }
    EXPECT_EQ(follow + runAway, kZombies);  // resolved once, at the start, for every zombie
    EXPECT_GT(follow, kZombies * 27 / 100);
    EXPECT_LT(follow, kZombies * 40 / 100);
    // Resolved for good: later frames keep the choice.
    const auto before = zombies.front()->_zombieMechanismBehaviour;
    testing::RunFrames(*world, 5);
    EXPECT_EQ(zombies.front()->_zombieMechanismBehaviour, before);
}

enum class Waker { Enemy, Painter };

class ZombieWakerTest : public ZombieBehaviourTest, public ::testing::WithParamInterface<Waker> {};

TEST_P(ZombieWakerTest, AnEnemyOrPainterInRangeWakesAZombieThatThenHuntsThePlayer) {
    Start();
    ZombieController* z = Placed("ZombieRunner");
    ASSERT_NE(z, nullptr);
    for (auto& other : gpm->_allZombies)
        if (other && other.get() != z) other->_targetSeeRange = 0;  // only this one may wake
    z->_targetSeeRange = 3;
    const Vec3 start = z->transform().position();
    ASSERT_GT(Ground(start, PlayerPos()), 3.5f) << "the player must be out of sight";
    gpm->_playerInput = true;

    // With no one near, the zombie stays idle.
    testing::RunSeconds(*world, 0.5);
    ASSERT_EQ(z->_zombieState, ZombieState::idle);

    // An inactive stand-in 1 m from the zombie, on the side away from the player.
    const Vec3 away = glm::normalize(Vec3(start.x - PlayerPos().x, 0, start.z - PlayerPos().z));
    Object* standIn = world->CreateObject(GetParam() == Waker::Enemy ? "EnemyStandIn" : "PainterStandIn");
    standIn->SetActive(false);
    standIn->transform().SetPosition(start + away);
    if (GetParam() == Waker::Enemy) gpm->_allEnemies.emplace_back(standIn->AddComponent<EnemyController>());
    else gpm->_allPainters.emplace_back(standIn->AddComponent<PainterController>());

    ASSERT_TRUE(UntilFollowing(z));
    const Transform* playerTarget = player->_myTransform ? player->_myTransform.get() : &player->transform();
    EXPECT_EQ(z->_targetTransform.get(), playerTarget);
    // It heads for the player (round the fence) and reaches it; the stand-in is left behind.
    float nearest = 100;
    for (int i = 0; i < 60 * 14; ++i) {
        world->Step(testing::kFrame60);
        nearest = std::min(nearest, Ground(z->transform().position(), PlayerPos()));
        if (i == 60) {
            EXPECT_LT(Ground(z->_agent->destination(), PlayerPos()), 0.5f);
        }
    }
    EXPECT_EQ(z->_targetTransform.get(), playerTarget);
    EXPECT_LT(nearest, 1.0f) << "it hunts the player";
    EXPECT_GT(Ground(z->transform().position(), standIn->transform().position()), 3.0f) << "not the one that woke it";
}

INSTANTIATE_TEST_SUITE_P(Wakers, ZombieWakerTest, ::testing::Values(Waker::Enemy, Waker::Painter),
                         [](const auto& info) { return info.param == Waker::Enemy ? "Enemy" : "Painter"; });

struct BiteCase {
    const char* name;
    float armour;
    bool hook;  // through the clip's Attack hook; else the distance check's "Attack" trigger
    bool expectEating;
};

class ZombieBiteTest : public ZombieBehaviourTest, public ::testing::WithParamInterface<BiteCase> {};

TEST_P(ZombieBiteTest, ArmourTurnsABiteAwayAndWithoutItTheZombieHoldsOnInFrontOfThePlayer) {
    const BiteCase& c = GetParam();
    globals->gameData->armorProgress = c.armour;
    Start();
    ZombieController* z = WalkerFollowingThePlayer();
    ASSERT_NE(z, nullptr);

    if (c.hook) {
        z->Attack();
        if (c.armour > 0) {
            EXPECT_TRUE(TriggerSet(z, "AttackArmoured")) << c.name;
            EXPECT_FALSE(TriggerSet(z, "Attack")) << c.name;
        } else {
            EXPECT_TRUE(TriggerSet(z, "Attack")) << c.name;
            EXPECT_FALSE(z->_agent->enabled()) << c.name;
        }
    } else {
        z->_animator->SetTrigger("Attack");  // as the distance check does
    }
    testing::RunSeconds(*world, 1.5);
    if (c.expectEating) {
        EXPECT_EQ(z->_zombieState, ZombieState::Attack) << c.name;
        EXPECT_NEAR(Ground(z->transform().position(), PlayerPos()), 0.7f, 0.05f) << c.name;
    } else {
        EXPECT_NE(z->_zombieState, ZombieState::Attack) << c.name;
        EXPECT_NE(z->_zombieState, ZombieState::Death) << c.name;
        // The hunt resumes: the zombie is walking again within 3 s of the bite.
        bool walking = false;
        for (int i = 0; i < 60 * 4 && !walking; ++i) {
            world->Step(testing::kFrame60);
            walking = z->_zombieState == ZombieState::Following && z->_agent->enabled();
        }
        EXPECT_TRUE(walking) << c.name;
    }
    EXPECT_FALSE(player->_death) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Bites, ZombieBiteTest,
                         ::testing::Values(BiteCase{"no armour, hook", 0, true, true},
                                           BiteCase{"no armour, distance check", 0, false, true},
                                           BiteCase{"armour, hook", 1, true, false},
                                           BiteCase{"armour, distance check", 1, false, false}));

TEST_F(ZombieBehaviourTest, TheSprayWashesAZombieIn036sUnlessItsUmbrellaIsOpenAndWashingLowersTheLiveCount) {
    Start();
    ZombieController* washed = Placed("ZombieWalker");
    ZombieController* sheltered = Placed("ZombieRunner");
    ZombieController* idle = Placed("ZombieRandom");
    ASSERT_TRUE(washed && sheltered && idle);
    // Washing levels use fleeing zombies; an idle hunter does not wash at all.
    washed->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    sheltered->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    const int live = gpm->activeZombies;
    for (ZombieController* z : {washed, sheltered, idle}) z->inside = true;
    sheltered->hasUmbrella = true;

    // Frame by frame: washed on the first frame its fill value is at or below 0.1, and not
    // before; at 2.5 a second that is about 0.36 s in.
    int frames = 0;
    for (; frames < 60 && !washed->painted; ++frames) {
        world->Step(testing::kFrame60);
        EXPECT_EQ(washed->painted, washed->fillRate <= 0.1f) << "frame " << frames << " fill " << washed->fillRate;
    }
    EXPECT_TRUE(washed->painted);
    EXPECT_NEAR(frames / 60.0, 0.36, 0.03);
    EXPECT_EQ(washed->escapeStatus, ZombieEscapeStatus::Washed);
    EXPECT_TRUE(washed->_animator->GetBool("Dancing"));
    EXPECT_FALSE(washed->_agent->enabled());
    EXPECT_EQ(gpm->activeZombies, live - 1);

    EXPECT_FLOAT_EQ(sheltered->fillRate, 1.0f);  // the umbrella keeps the spray off; nothing recovers
    EXPECT_FALSE(sheltered->painted);
    EXPECT_FLOAT_EQ(idle->fillRate, 1.0f);

    // Washing is final: staying in the spray counts it once.
    testing::RunSeconds(*world, 0.5);
    EXPECT_EQ(gpm->activeZombies, live - 1);
}

// The bite-distance check fires "Attack" only within the attack range (0.2) of the target.
TEST_F(ZombieBehaviourTest, TheBiteDistanceCheckAttacksOnlyWithinTheAttackRange) {
    Start();
    ZombieController* z = WalkerFollowingThePlayer();
    ASSERT_NE(z, nullptr);
    for (float d : {0.15f, 0.19f, 0.25f, 0.6f}) {
        SCOPED_TRACE(d);
        z->_animator->ResetTrigger("Attack");
        z->transform().SetPosition(PlayerPos() + Vec3(0, 0, d));
        z->CheckAttackDistanceForEating();
        EXPECT_EQ(TriggerSet(z, "Attack"), d <= 0.2f);
    }
}

// A bite with no target does nothing at all: the fleeing zombie keeps its state and its path
// updates.
TEST_F(ZombieBehaviourTest, ATargetlessBiteLeavesTheStateAndThePathUpdates) {
    Start();
    ZombieController* z = Placed("ZombieWalker");
    ASSERT_NE(z, nullptr);
    z->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    z->_zombieState = ZombieState::RunAway;
    z->_targetTransform = nullptr;
    z->ZombieSaw();
    ASSERT_TRUE(z->IsInvoking("CalculatePathToPlayer"));
    z->AttackState();
    EXPECT_EQ(z->_zombieState, ZombieState::RunAway);
    EXPECT_TRUE(z->IsInvoking("CalculatePathToPlayer"));
}

// A wandering zombie picks a new point as soon as it arrives, and otherwise 8 s after the last
// pick. Its agent and animation are off here, so it stays where it stands.
TEST_F(ZombieBehaviourTest, AWanderingZombiePicksAgainOnArrivalOrAfterEightSeconds) {
    Start();
    ZombieController* z = Placed("ZombieWalker");
    ASSERT_NE(z, nullptr);
    z->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    z->_targetSeeRange = 0;  // the player is never near
    z->_agent->SetEnabled(false);
    z->_animator->SetEnabled(false);
    z->_zombieState = ZombieState::Wander;
    z->timer = 0;
    gpm->_playerInput = true;
    testing::RunFrames(*world, 1);
    const Vec3 first = z->newPos;
    ASSERT_GT(glm::length(first - z->transform().position()), 0.3f);
    testing::RunSeconds(*world, 7.8);
    EXPECT_EQ(z->newPos, first);
    testing::RunSeconds(*world, 0.4);
    const Vec3 second = z->newPos;
    EXPECT_NE(second, first);
    // Standing on the point counts as arriving: the next pick comes at once.
    z->transform().SetPosition(second);
    testing::RunFrames(*world, 2);
    EXPECT_NE(z->newPos, second);
}

// Only the spray washes: a trigger volume tagged "Player" puts the zombie inside it, the
// player's own body (also tagged "Player") walking into the zombie's trigger capsule does not.
TEST_F(ZombieBehaviourTest, OnlyTheSprayVolumePutsAZombieInsideItNotThePlayersBody) {
    Start();
    ZombieController* z = Placed("ZombieWalker");
    ASSERT_NE(z, nullptr);
    auto* body = player->object().GetComponent<CapsuleCollider>();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->isTrigger);
    Object* sprayObject = world->CreateObject("Spray");
    sprayObject->SetTag("Player");
    auto* spray = sprayObject->AddComponent<BoxCollider>();
    spray->isTrigger = true;
    z->OnTriggerEnter(*body);
    EXPECT_FALSE(z->inside);
    z->OnTriggerEnter(*spray);
    EXPECT_TRUE(z->inside);
    z->OnTriggerExit(*body);
    EXPECT_TRUE(z->inside);
    z->OnTriggerExit(*spray);
    EXPECT_FALSE(z->inside);
}

TEST_F(ZombieBehaviourTest, AnEscapedZombieDancesInItsEscapedBodyAndKeepsTheLiveCount) {
    Start();
    ZombieController* z = Placed("ZombieWalker");
    ASSERT_NE(z, nullptr);
    z->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    const int live = gpm->activeZombies;
    z->escapeStatus = ZombieEscapeStatus::Escaped;  // as the safe area sets it
    z->Escaped();
    z->Escaped();
    testing::RunSeconds(*world, 0.5);
    EXPECT_EQ(gpm->activeZombies, live);
    EXPECT_TRUE(z->isDancing);
    EXPECT_FALSE(z->_agent->enabled());
    ASSERT_FALSE(z->_zombiEscapedSkins.empty());
    EXPECT_TRUE(z->_zombiEscapedSkins[static_cast<size_t>(z->escapedSkinId)]->activeSelf());
    EXPECT_FALSE(z->_zombiSkins[static_cast<size_t>(z->skinId)]->activeSelf());
    // An escaped zombie no longer enters the spray, and is never washed.
    Object* spray = world->CreateObject("Spray");
    spray->SetTag("Player");
    auto* volume = spray->AddComponent<BoxCollider>();
    volume->isTrigger = true;
    z->OnTriggerEnter(*volume);
    EXPECT_FALSE(z->inside);
    testing::RunSeconds(*world, 0.5);
    EXPECT_FALSE(z->painted);
    EXPECT_EQ(gpm->activeZombies, live);
}

TEST_F(ZombieBehaviourTest, ABossKeepsItsDoubleScaleThroughTheSkinChoiceAndOthersAreResetToOne) {
    Start();
    // The walker's placement becomes a boss's, and the stage is set up again from the records.
    StaticZombieSetup* bossPlacement = Placement("ZombieWalker");
    ASSERT_NE(bossPlacement, nullptr);
    bossPlacement->staticZombie.boss = true;
    gpm->StageSetup(false);
    testing::RunFrames(*world, 1);
    ZombieController* boss = Placed("ZombieWalker");
    ZombieController* other = Placed("ZombieRunner");
    ASSERT_TRUE(boss && other);
    Transform* bossRoot = boss->transform().parent();
    Transform* otherRoot = other->transform().parent();
    ASSERT_TRUE(bossRoot && otherRoot);
    EXPECT_TRUE(boss->boss);
    EXPECT_EQ(bossRoot->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(otherRoot->localScale(), Vec3(1, 1, 1));
    // A later skin choice keeps the boss big and puts a stray scale back to one.
    otherRoot->SetLocalScale(Vec3(3, 3, 3));
    boss->SetZombieSkin();
    other->SetZombieSkin();
    EXPECT_EQ(bossRoot->localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(otherRoot->localScale(), Vec3(1, 1, 1));
    // Exactly one normal body shows; the boss bodies never do.
    int shown = 0;
    for (auto& s : boss->_zombiSkins) shown += s->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    for (auto& s : boss->_zombiBossSkins) EXPECT_FALSE(s->activeSelf());
}

struct WalkCase {
    ZombieBehaviour behaviour;
    int minRuns;  // of 200 entries into the walk state
    int maxRuns;
};

class ZombieWalkTest : public ZombieBehaviourTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ZombieWalkTest, EnteringTheWalkStateRunsNeverAlwaysOrAboutHalfTheTime) {
    const WalkCase& c = GetParam();
    Start();
    ZombieController* z = Placed("ZombieWalker");
    ASSERT_NE(z, nullptr);
    z->zombieBehaviour = c.behaviour;
    int runs = 0;
    for (int i = 0; i < 200; ++i) {
        z->_animator->ResetTrigger("Run");
        z->SetWalkAnimations("ZWalk");
        if (TriggerSet(z, "Run")) ++runs;
        EXPECT_EQ(z->_zombieState, ZombieState::Following);
        EXPECT_FLOAT_EQ(z->_maxSpeed, 2.0f);
    }
    EXPECT_GE(runs, c.minRuns);
    EXPECT_LE(runs, c.maxRuns);
    // A fleeing zombie only changes its clip; a dead one nothing at all.
    z->_animator->ResetTrigger("Run");
    z->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    z->_zombieState = ZombieState::Wander;
    z->SetWalkAnimations("ZWalk");
    EXPECT_EQ(z->_zombieState, ZombieState::Wander);
    EXPECT_FALSE(TriggerSet(z, "Run"));
}

INSTANTIATE_TEST_SUITE_P(Behaviours, ZombieWalkTest,
                         ::testing::Values(WalkCase{ZombieBehaviour::walking, 0, 0}, WalkCase{ZombieBehaviour::running, 200, 200},
                                           WalkCase{ZombieBehaviour::random, 70, 130}),
                         [](const auto& info) {
                             switch (info.param.behaviour) {
                                 case ZombieBehaviour::walking: return std::string("walking");
                                 case ZombieBehaviour::running: return std::string("running");
                                 default: return std::string("random");
                             }
                         });

}  // namespace
}  // namespace sw
