// Spawn requests on the Sandbox yard (3 placed zombies, 3 waiting): the difficulty's budget,
// ignoreMaxZombieInScene, a "none" request while zombies live, the last waiting zombie
// requested twice, a budget of two with two live and five waiting, the trigger of the last
// stage showing its finish marker, the ammunition pickup, a colour level won by its last
// colorable while zombies still live, CheckStageEnd's random count, off-screen spawn points
// when all or some are on screen, the nearest colorable, and a house pack's painter.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/game_app.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "camera/cam_follow.h"
#include "level/game_play_manager.h"
#include "platform/render/camera.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

struct SpawnCase {
    const char* name;
    int live;            // activeZombies before the request
    int waiting;         // waiting zombies kept
    bool ignoreMax;
    SpawnEnemyType kind;
    int requests;
    int expectBrought;   // zombies that leave the waiting list
};

class SpawningTest : public testing::GameWorldFixture<::testing::TestWithParam<SpawnCase>> {
protected:
    SpawningTest() : GameWorldFixture("sw-spawn") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        GlobalVars::FindOrCreate(*world)->gameData->levelInd = 1;
        StartScene("Sandbox");
    }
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

TEST_F(SpawningTest, WithABudgetOfTwoAFleeingZombiesDeathBringsOneOfFiveWaitingAndAHuntersBringsNone) {
    Stage& stage = gpm->_levelManager->stages[0];
    gpm->globalVars->gameConfig->difficultySetups[static_cast<size_t>(gpm->globalVars->difficultyIndex)].maximumZombieInScene = 2;
    ASSERT_EQ(gpm->activeZombies, 3);
    std::vector<ZombieController*> live;
    for (auto& z : gpm->_allZombies) live.push_back(z.get());
    ASSERT_EQ(live.size(), 3u);

    // A hunter's death asks for nothing: two live, three waiting.
    live[0]->GetHit(true, 0, Vec3(0), 50, false, false, true, TargetBodyPart::Head, true);
    testing::RunSeconds(*world, 0.7);
    ASSERT_EQ(gpm->activeZombies, 2);
    ASSERT_EQ(stage.spawnZombies.size(), 3u);
    // Two more wait, as a bigger spawn set-up would have prepared them.
    for (int i = 0; i < 2; ++i) {
        Object* go = world->Instantiate("Zombie", &stage.stageObjects->transform(), false);
        ASSERT_NE(go, nullptr);
        go->SetActive(false);
        stage.spawnZombies.emplace_back(go);
    }

    // A fleeing zombie's death leaves one live and brings exactly one of the five.
    live[1]->_zombieMechanismBehaviour = ZombieMechanismBehaviour::RunAway;
    live[1]->_spawnEnemyType = SpawnEnemyType::zombie;
    live[1]->GetHit(true, 0, Vec3(0), 50, false, false, true, TargetBodyPart::Head, true);
    EXPECT_EQ(gpm->activeZombies, 2);  // 1 live and 1 reserved
    testing::RunSeconds(*world, 0.7);
    EXPECT_EQ(stage.spawnZombies.size(), 4u);
    EXPECT_EQ(gpm->activeZombies, 2);
    EXPECT_EQ(gpm->_allZombies.size(), 2u);  // the survivor and the newcomer, which started
    // The budget is spent again: a further request brings nobody.
    gpm->CheckStageEndSpawn(SpawnEnemyType::zombie, false);
    testing::RunSeconds(*world, 0.7);
    EXPECT_EQ(stage.spawnZombies.size(), 4u);
    EXPECT_EQ(gpm->activeZombies, 2);
}

// CheckStageEnd with targets left brings a random number of characters in [1, d + 2], each
// with its own reservation: 1 to 3 for d = 1, 1 to 4 for d = 2.
TEST_F(SpawningTest, CheckStageEndBringsOneToDPlusTwo) {
    Stage& stage = gpm->_levelManager->stages[0];
    ASSERT_FALSE(gpm->_stageTargets.empty());
    ASSERT_GE(stage.spawnZombies.size(), 2u);
    struct Case { bool ignoreMax; bool forceOne; std::set<int> counts; };
    for (const Case& c : {Case{false, true, {1, 2, 3}}, Case{true, false, {1, 2, 3, 4}}}) {
        SCOPED_TRACE(c.ignoreMax ? "d = 2" : "d = 1");
        stage.ignoreMaxZombieInScene = c.ignoreMax;
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) {
            const int before = gpm->activeZombies;
            gpm->CheckStageEnd(SpawnEnemyType::zombie, c.forceOne);
            seen.insert(gpm->activeZombies - before);  // the reservations are made at once
            gpm->activeZombies = before;
        }
        EXPECT_EQ(seen, c.counts);
    }
}

// Off-screen spawning never hangs: with every spawn point on screen the zombie comes at one of
// them; with one point off screen it always comes there.
TEST_F(SpawningTest, OffScreenSpawningTakesAnOnScreenPointWhenNoneIsOffAndTheOffScreenOneOtherwise) {
    Stage& stage = gpm->_levelManager->stages[0];
    stage.spawnOutOffScreen = true;
    stage.ignoreMaxZombieInScene = true;
    const Vec3 p = player->transform().position();
    const Vec3 onA = p + Vec3(1, 0, 2), onB = p + Vec3(-1, 0, 2), off = p + Vec3(400, 0, 0);
    ASSERT_TRUE(gpm->_camFollow && gpm->_camFollow->_camera);
    const Camera& cam = *gpm->_camFollow->_camera;
    auto onScreen = [&](Vec3 w) {
        const Vec3 s = cam.WorldToScreenPoint(w);
        return s.x > 0 && s.y > 0 && s.x < cam.pixelWidth() && s.y < cam.pixelHeight();
    };
    ASSERT_TRUE(onScreen(onA));
    ASSERT_TRUE(onScreen(onB));
    ASSERT_FALSE(onScreen(off));
    struct Case { std::vector<Vec3> points; std::vector<Vec3> allowed; };
    for (const Case& c : {Case{{onA, onB}, {onA, onB}}, Case{{onA, off, onB}, {off}}}) {
        SCOPED_TRACE(c.points.size());
        gpm->_zombieSpawnPoints = c.points;
        for (int i = 0; i < 2 && !stage.spawnZombies.empty(); ++i) {
            Ref<Object> next = stage.spawnZombies.front();
            const int before = gpm->activeZombies;
            gpm->CheckStageEndSpawn(SpawnEnemyType::zombie, false);
            testing::RunSeconds(*world, 0.6);
            ASSERT_TRUE(next);
            EXPECT_TRUE(next->activeSelf());
            EXPECT_EQ(gpm->activeZombies, before + 1);
            const Vec3 at = next->transform().position();
            EXPECT_TRUE(std::any_of(c.allowed.begin(), c.allowed.end(), [&](const Vec3& a) { return glm::length(a - at) < 0.5f; }));
        }
    }
}

// The nearest colorable to the player, then to the last one chosen; a tie keeps the earlier
// entry; with none left the level is won.
TEST_F(SpawningTest, TheShortestColorableIsTheNearestToThePlayerThenToTheLastAndNoneLeftWins) {
    const Vec3 p = player->transform().position();
    auto colorable = [&](const char* name, Vec3 at) {
        Object* o = world->CreateObject(name);
        o->transform().SetPosition(at);
        return o->AddComponent<ColorableController>();
    };
    ColorableController* near = colorable("Near", p + Vec3(0, 0, 3));
    ColorableController* tie = colorable("Tie", p + Vec3(3, 0, 0));     // as near the player
    ColorableController* twin = colorable("Twin", p + Vec3(0, 0, -4));  // 4 from the player, 7 from Near
    ColorableController* far = colorable("Far", p + Vec3(0, 0, 8));     // 8 from the player, 5 from Near
    gpm->_allColorableObjects = {far, near, tie, twin};
    gpm->FindShortestColorableObject(true);
    EXPECT_EQ(gpm->paintingColorableController.get(), near);
    EXPECT_EQ(gpm->lastPaintingColorableController.get(), near);
    EXPECT_TRUE(near->thisIsActive);
    gpm->_allColorableObjects = {far, twin};
    gpm->FindShortestColorableObject(false);
    EXPECT_EQ(gpm->paintingColorableController.get(), far);
    gpm->FindShortestColorableObject(true);
    EXPECT_EQ(gpm->paintingColorableController.get(), twin);
    EXPECT_FALSE(gpm->levelFinished);
    gpm->_allColorableObjects.clear();
    gpm->FindShortestColorableObject(false);
    EXPECT_TRUE(gpm->levelFinished);
}

// A house pack's painter appears within 0.5 s at its place, in the current stage's objects,
// and joins the level's painters.
TEST_F(SpawningTest, SpawnPainterBringsAPainterIntoTheStageWithinHalfASecond) {
    Stage& stage = gpm->_levelManager->stages[0];
    const size_t painters = gpm->_allPainters.size();
    const Vec3 at = player->transform().position() + Vec3(2, 0, 2);
    gpm->SpawnPainter(at);
    EXPECT_EQ(gpm->_allPainters.size(), painters);
    testing::RunSeconds(*world, 0.55);
    ASSERT_EQ(gpm->_allPainters.size(), painters + 1);
    PainterController* painter = gpm->_allPainters.back().get();
    ASSERT_NE(painter, nullptr);
    EXPECT_TRUE(painter->object().activeInHierarchy());
    Transform* root = &painter->transform();
    while (root->parent() && root->parent() != &stage.stageObjects->transform()) root = root->parent();
    EXPECT_EQ(root->parent(), &stage.stageObjects->transform());
    EXPECT_LT(glm::length(root->position() - at), 0.01f);
}

TEST_F(SpawningTest, TheAmmunitionPickupGoesToTheNearestFarPointAndALyingPickupStaysWhereItIs) {
    Stage& stage = gpm->_levelManager->stages[0];
    ASSERT_TRUE(gpm->_ammo);
    ASSERT_FALSE(gpm->_ammo->activeSelf());
    // Three points: one at the player's feet, a near-far one and a farther one.
    Object* holder = world->CreateObject("AmmoPoints", &stage.stageObjects->transform());
    const Vec3 player = gpm->_playerController->transform().position();
    const Vec3 offsets[] = {Vec3(0.2f, 0, 0), Vec3(4, 0, 0), Vec3(-8, 0, 0)};
    for (const Vec3& o : offsets) {
        Object* p = world->CreateObject("Point", &holder->transform());
        p->transform().SetPosition(player + o);
        gpm->_ammoSpawnPoints.emplace_back(&p->transform());
    }
    stage.ammoSpawnPointsHolder = &holder->transform();
    stage.ammoCount = 12;

    gpm->SpawnAmmo();
    ASSERT_TRUE(gpm->_ammo->activeSelf());
    const Vec3 placed = gpm->_ammo->transform().position();
    EXPECT_NEAR(placed.x, player.x + 4, 1e-4f);
    EXPECT_NEAR(placed.z, player.z, 1e-4f);
    EXPECT_EQ(gpm->_ammoCount, 12);

    // While it lies there another request changes nothing, even with the points moved.
    gpm->_ammoSpawnPoints[1]->SetPosition(player + Vec3(6, 0, 6));
    stage.ammoCount = 30;
    gpm->SpawnAmmo();
    EXPECT_EQ(gpm->_ammo->transform().position(), placed);
    EXPECT_EQ(gpm->_ammoCount, 12);
    // Once picked up (hidden), the next request places it again.
    gpm->_ammo->SetActive(false);
    gpm->SpawnAmmo();
    EXPECT_TRUE(gpm->_ammo->activeSelf());
    EXPECT_EQ(gpm->_ammoCount, 30);
}

TEST_F(SpawningTest, AColourLevelIsWonByItsLastColorableEvenWithZombiesLeftAndOnlyOnce) {
    LevelManager& lm = *gpm->_levelManager;
    lm._levelType = LevelType::Color;
    // Two minimal colorables stand in for the painted props: finishing one leaves the list
    // and asks for the next target, as a finished colorable does.
    std::vector<ColorableController*> props;
    for (int order : {2, 1}) {
        auto* c = world->CreateObject("Prop" + std::to_string(order), &lm.stages[0].stageObjects->transform())
                      ->AddComponent<ColorableController>();
        c->paintOrder = order;
        gpm->_allColorableObjects.emplace_back(c);
        props.push_back(c);
    }
    auto finish = [&](ColorableController* c) {
        auto& all = gpm->_allColorableObjects;
        all.erase(std::remove_if(all.begin(), all.end(), [c](const Ref<ColorableController>& r) { return r.get() == c; }), all.end());
        gpm->TargetNewColorableObject();
    };
    gpm->TargetNewColorableObject();
    EXPECT_EQ(gpm->paintingColorableController.get(), props[1]);  // the lowest paint order first
    finish(props[1]);
    EXPECT_EQ(gpm->paintingColorableController.get(), props[0]);
    EXPECT_FALSE(gpm->levelFinished);

    ASSERT_GT(gpm->activeZombies, 0);
    finish(props[0]);
    EXPECT_TRUE(gpm->levelFinished);
    const int paid = gpm->_levelCompletedCoinCount;
    ASSERT_GT(paid, 0);
    // The zombies left dying later change nothing about the result.
    gpm->_levelCompletedCoinCount = 0;
    while (!gpm->_allZombies.empty()) gpm->_allZombies.front()->Blow(false);
    testing::RunSeconds(*world, 1.0);
    EXPECT_EQ(gpm->_levelCompletedCoinCount, 0);
}

}  // namespace
}  // namespace sw
