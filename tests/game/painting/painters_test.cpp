// Painters on the shipped levels: how they begin (idle, wander, random), joining the player's
// chain (and never, for a marcher), the painting event sending them to the target of the
// moment and on to the next, joining after it, dancing when nothing is left, the touch of a
// zombie (a held colorable or none: soldiers), and the level lost once, by the last death.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "characters/zombie_controller.h"
#include "level/eventing_script.h"
#include "level/static_zombie_setup.h"
#include "painting_level.h"
#include "platform/animation/animator.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace sw {
namespace {

using testing::kCongaLine;
using testing::kPaintParty;

float Ground(Vec3 a, Vec3 b) { return glm::length(Vec3(a.x - b.x, 0, a.z - b.z)); }

bool InChain(const PlayerController& p, const PainterController* painter) {
    return std::any_of(p.followerBodyParts.begin(), p.followerBodyParts.end(),
                       [painter](const Ref<Transform>& t) { return t.get() == &painter->transform(); });
}

class PaintersTest : public testing::PaintingLevel {
protected:
    PaintersTest() : PaintingLevel("sw-painters") {}
    // The painting event, as the "AO" across the yard runs it.
    void GoToPainting() {
        Object* ao = world->Find("PaintTrigger");
        ASSERT_NE(ao, nullptr);
        ao->GetComponent<EventingScript>()->ExecuteEvents();
    }
};

TEST_F(PaintersTest, ARandomStartIsIdleOnceInThreeAndWandersTwice) {
    Load(kPaintParty);
    int idle = 0;
    const int n = 120;
    for (int i = 0; i < n; ++i) {
        Object* o = world->Instantiate("Painter", nullptr, false);
        auto* p = o->GetComponentInChildren<PainterController>(true);
        p->_startBehaviour = PainterStartBehaviour::Random;
        p->walkAutomatically = true;  // they only start
        o->transform().SetPosition({0, 0, -40});
        o->SetActive(true);
        testing::RunFrames(*world, 1);
        ASSERT_NE(p->_startBehaviour, PainterStartBehaviour::Random);
        if (p->_startBehaviour == PainterStartBehaviour::Idle) {
            ++idle;
            EXPECT_EQ(p->_painterState, PainterState::idle);
        } else {
            EXPECT_EQ(p->_painterState, PainterState::Wander);
        }
    }
    EXPECT_NEAR(idle / static_cast<double>(n), 1.0 / 3, 0.1);
}

TEST_F(PaintersTest, APainterJoinsThePlayersChainWithItsJoinedLookAndAMarcherNeverDoes) {
    Load(kCongaLine);
    // Conga Line's second stage holds the soldiers.
    gpm->StageSetup(false);
    testing::RunFrames(*world, 2);
    gpm->_playerInput = true;
    PainterController* soldier = Painter("Soldier1");
    PainterController* marcher = Painter("Marcher");
    ASSERT_NE(soldier, nullptr);
    ASSERT_NE(marcher, nullptr);
    const int before = static_cast<int>(player->followerBodyParts.size());

    Join(soldier);
    EXPECT_EQ(soldier->_painterState, PainterState::Following);
    EXPECT_TRUE(InChain(*player, soldier));
    EXPECT_EQ(soldier->followLikeSnakeOrderId, before);
    EXPECT_EQ(std::count(gpm->_allPainters.begin(), gpm->_allPainters.end(), soldier), 1);
    ASSERT_FALSE(soldier->_joinedSkins.empty());
    EXPECT_TRUE(soldier->_joinedSkins[static_cast<size_t>(soldier->joinedSkinId)]->activeSelf());
    EXPECT_FALSE(soldier->_idleSkins[static_cast<size_t>(soldier->idleSkinId)]->activeSelf());
    EXPECT_FALSE(soldier->bucket->activeSelf()) << "soldiers carry no paint";

    Put(marcher, player->transform().position() + Vec3(0, 0, 1));
    testing::RunSeconds(*world, 1);
    EXPECT_NE(marcher->_painterState, PainterState::Following);
    EXPECT_FALSE(InChain(*player, marcher));

    // The chain drags the joined one after the walking player.
    const Vec3 start = soldier->transform().position();
    player->transform().SetPosition(player->transform().position() + Vec3(0, 0, 6));
    testing::RunSeconds(*world, 2);
    EXPECT_GT(Ground(soldier->transform().position(), start), 3.0f);
}

TEST_F(PaintersTest, TheEventSendsJoinedPaintersToTheTargetOfTheMomentThenTheNextThenTheyDance) {
    Load(kPaintParty);
    std::vector<PainterController*> painters = Painters();
    ASSERT_EQ(painters.size(), 3u);
    for (PainterController* p : painters) {
        Join(p);
        ASSERT_EQ(p->_painterState, PainterState::Following);
        EXPECT_TRUE(p->bucket->activeSelf());
        EXPECT_TRUE(p->brush->activeSelf());
    }
    ColorableController* house = Colorable("HouseFront");
    ColorableController* car = Colorable("Car");
    ASSERT_TRUE(house && car);
    ASSERT_TRUE(house->thisIsActive);
    player->transform().SetPosition({0, 0, 24});
    testing::RunSeconds(*world, 2);

    GoToPainting();
    EXPECT_FALSE(player->followSystemActive);
    for (PainterController* p : painters) EXPECT_FALSE(InChain(*player, p));
    testing::RunSeconds(*world, 1.5);
    for (PainterController* p : painters) {
        EXPECT_EQ(p->_painterState, PainterState::ReadyToPainting);
        EXPECT_EQ(p->_colorableController.get(), house);
    }
    // They walk to the house front, step into its volume and paint it; then the car.
    bool painting = false;
    for (int i = 0; i < 60 * 20 && !house->painted; ++i) {
        world->Step(testing::kFrame60);
        painting = painting || std::all_of(painters.begin(), painters.end(), [](PainterController* p) { return p->paintingLock; });
    }
    EXPECT_TRUE(painting) << "all three painted at once";
    ASSERT_TRUE(house->painted);
    EXPECT_TRUE(car->thisIsActive);
    testing::RunSeconds(*world, 1);
    for (PainterController* p : painters) EXPECT_EQ(p->_colorableController.get(), car);

    // Everything painted: they dance where they stand.
    for (int i = 0; i < 60 * 60 && gpm->_allColorableObjects.size() > 0; ++i) world->Step(testing::kFrame60);
    ASSERT_TRUE(gpm->_allColorableObjects.empty());
    testing::RunSeconds(*world, 1);
    for (PainterController* p : painters) {
        EXPECT_TRUE(p->isDancing);
        EXPECT_TRUE(p->_animator->GetBool("Dancing"));
        EXPECT_FALSE(p->_agent->enabled());
    }
    const Vec3 at = painters[0]->transform().position();
    testing::RunSeconds(*world, 2);
    EXPECT_LT(Ground(painters[0]->transform().position(), at), 0.05f);
}

TEST_F(PaintersTest, AHutsPainterJoiningAfterTheEventRunsStraightToTheTarget) {
    Load(kPaintParty);
    // The hut's painter is counted among the painters as soon as it comes.
    gpm->_playerInput = false;  // the player has not moved yet: nobody joins
    gpm->SpawnPainter({6, 0, 20});
    testing::RunSeconds(*world, 1);
    ASSERT_EQ(gpm->_allPainters.size(), 1u);
    PainterController* late = gpm->_allPainters[0].get();
    GoToPainting();  // before it has joined: it is no longer bound for the chain
    EXPECT_FALSE(late->followLikeSnake);
    gpm->_playerInput = true;
    Join(late);
    EXPECT_TRUE(late->_painterState == PainterState::Following || late->_painterState == PainterState::ReadyToPainting);
    EXPECT_EQ(std::count(gpm->_allPainters.begin(), gpm->_allPainters.end(), late), 1) << "listed once";
    EXPECT_FALSE(InChain(*player, late));
    EXPECT_EQ(late->_animator->CurrentStateName(0), std::string_view("RunA"));
    testing::RunSeconds(*world, 1.5);
    EXPECT_EQ(late->_painterState, PainterState::ReadyToPainting);
    EXPECT_TRUE(late->_agent->hasPath());
}

TEST_F(PaintersTest, AWanderingPainterWalksBeforeItJoins) {
    Load(kPaintParty);
    PainterController* w = Painter("Painter2");  // starts wandering
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->_painterState, PainterState::Wander);
    player->transform().SetPosition({-6, 0, 2});  // far from it
    const Vec3 start = w->transform().position();
    testing::RunSeconds(*world, 6);
    EXPECT_EQ(w->_painterState, PainterState::Wander);
    EXPECT_GT(Ground(w->transform().position(), start), 1.0f);
}

// A zombie's touch: idle and wandering followers are unharmed; a joined one dies with the
// zombie, whether it holds a colorable (a painter after the event) or not (a soldier).
struct TouchCase {
    const char* name;
    bool join;
    bool paintingEvent;
    bool dies;
};

class ZombieTouchTest : public PaintersTest, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(ZombieTouchTest, OnlyAJoinedFollowerDiesWithTheZombie) {
    const TouchCase c = GetParam();
    Load(kCongaLine);
    gpm->StageSetup(false);
    testing::RunFrames(*world, 2);
    gpm->_playerInput = true;
    PainterController* soldier = Painter("Soldier1");
    ZombieController* zombie = nullptr;
    for (auto* s : world->FindObjectsOfType<StaticZombieSetup>())
        if (s->object().name() == "Zombie1") zombie = s->staticZombie.zombieController.get();
    ASSERT_TRUE(soldier && zombie);
    if (c.join) Join(soldier);
    ASSERT_EQ(soldier->_colorableController.get(), nullptr) << "soldiers never hold a colorable";
    const int painters = gpm->activePainterCount;

    soldier->OnTriggerEnter(*zombie->_collider);
    if (c.dies) {
        EXPECT_EQ(soldier->_painterState, PainterState::Death);
        EXPECT_EQ(zombie->_zombieState, ZombieState::Death);
        EXPECT_EQ(gpm->activePainterCount, painters - 1);
        EXPECT_FALSE(InChain(*player, soldier));
        EXPECT_TRUE(soldier->_deadSkins[static_cast<size_t>(soldier->deadSkinId)]->activeSelf());
    } else {
        EXPECT_NE(soldier->_painterState, PainterState::Death);
        EXPECT_NE(zombie->_zombieState, ZombieState::Death);
        EXPECT_EQ(gpm->activePainterCount, painters);
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, ZombieTouchTest,
                         ::testing::Values(TouchCase{"idle", false, false, false}, TouchCase{"joined", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PaintersTest, APaintersZombieTouchWhileHoldingAColorableKillsBothAndLeavesTheVolumesList) {
    Load(kPaintParty);
    PainterController* p = Painter("Painter1");
    Join(p);
    GoToPainting();
    testing::RunSeconds(*world, 1.5);
    ColorableController* held = p->_colorableController.get();
    ASSERT_NE(held, nullptr);
    Object* z = world->Instantiate("Zombie", nullptr, false);
    z->transform().SetPosition(p->transform().position() + Vec3(3, 0, 0));
    z->SetActive(true);
    testing::RunFrames(*world, 1);
    auto* zombie = z->GetComponentInChildren<ZombieController>();
    held->triggerListGO.emplace_back(&zombie->object());
    p->OnTriggerEnter(*zombie->_collider);
    EXPECT_EQ(p->_painterState, PainterState::Death);
    EXPECT_EQ(zombie->_zombieState, ZombieState::Death);
    EXPECT_TRUE(held->triggerListGO.empty());
}

TEST_F(PaintersTest, TheLastPaintersDeathLosesTheLevelOnceAndEarlierOnesDoNot) {
    Load(kPaintParty);
    std::vector<PainterController*> painters = Painters();
    ASSERT_EQ(gpm->activePainterCount, 3);
    testing::CountingHud* losses = CountLosses();
    for (PainterController* p : painters) Join(p);
    painters[0]->DeadWithZombie();
    painters[1]->DeadWithZombie();
    EXPECT_EQ(losses->gameOvers, 0);
    EXPECT_EQ(gpm->activePainterCount, 1);
    painters[2]->DeadWithZombie();
    painters[2]->DeadWithZombie();  // a death runs once
    painters[2]->Death(false);
    EXPECT_EQ(losses->gameOvers, 1);
    EXPECT_EQ(losses->lastColorInd, 1);
    EXPECT_EQ(gpm->activePainterCount, 0);
    EXPECT_TRUE(gpm->_allPainters.empty());
    // The bodies are hidden 3 s later.
    testing::RunSeconds(*world, 3.5);
    for (PainterController* p : painters) EXPECT_FALSE(p->object().activeSelf());
}

TEST_F(PaintersTest, AJoinedPainterWalkingIntoAnObstacleDies) {
    Load(kPaintParty);
    PainterController* p = Painter("Painter1");
    Join(p);
    Object* beam = world->CreateObject("Beam");
    beam->SetTag("Obstacle");
    auto* box = beam->AddComponent<BoxCollider>();
    box->isTrigger = true;
    p->OnTriggerEnter(*box);
    EXPECT_EQ(p->_painterState, PainterState::Death);
    EXPECT_FALSE(InChain(*player, p));
}

// A scripted run: the player fetches the three painters and drags the chain through a pack of
// zombies until the last painter is gone; the level is lost once.
TEST_F(PaintersTest, DraggingTheChainThroughZombiesKillsEveryPainterAndLosesTheLevel) {
    Load(kPaintParty);
    testing::CountingHud* losses = CountLosses();
    for (PainterController* p : Painters()) Join(p);
    gpm->activeZombies += 10;  // more than the chain meets: their deaths do not win the level
    for (int i = 0; i < 3; ++i) {
        Object* z = world->Instantiate("Zombie", nullptr, false);
        z->transform().SetPosition({-4.0f + i * 0.6f, 0, 20});
        z->SetActive(true);
    }
    for (int pass = 0; pass < 12 && gpm->activePainterCount > 0; ++pass) {
        player->transform().SetPosition({-3.4f, 0, pass % 2 ? 24.0f : 16.0f});
        testing::RunSeconds(*world, 1.0);
    }
    EXPECT_EQ(gpm->activePainterCount, 0);
    for (PainterController* p : Painters()) EXPECT_EQ(p->_painterState, PainterState::Death);
    EXPECT_EQ(losses->gameOvers, 1);
}

}  // namespace
}  // namespace sw
