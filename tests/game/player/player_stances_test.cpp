// The player's stances on small fixtures: a crouch volume crouches the player while it is
// inside and its parent is shown; a ledge is always released when the climb ends, so the next
// ledge is climbed too; cover is taken only with the target in front and judged each frame;
// a melee strike stuns the enemy for 2 s.

#include <gtest/gtest.h>

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "game/player/player_fixture.h"
#include "level/level_manager.h"
#include "level/stage.h"
#include "platform/animation/controller_json.h"
#include "platform/physics/box_collider.h"
#include "player/ledge.h"

namespace sw {
namespace {

using testing::PlayerLevel;

// The player's stance parameters on one idle state.
std::shared_ptr<const AnimationController> StanceParameters() {
    // The parameters are there to be set and read back. No transitions are given, so the Idle
    // state stays put whatever the player's code sets.
    auto r = ParseControllerJson(R"({ "kind": "AnimationController",
      "parameters": [ { "name": "EnemyPos", "type": "float" }, { "name": "Crouch", "type": "bool" },
                      { "name": "Cover", "type": "trigger" }, { "name": "CancelCvr", "type": "trigger" },
                      { "name": "LedgeUP", "type": "trigger" }, { "name": "LedgeDown", "type": "trigger" } ],
      "clips": [ { "name": "Idle", "length": 1, "loop": true } ],
      "layers": [ { "name": "Base", "entry": "Idle", "states": [ { "name": "Idle", "clip": "Idle" } ] } ] })");
    return r.controller;
}

// Makes a trigger box centred on the given point, with the tag also used as the object's name. At
// (0, 1, 0) the size 4 x 3 x 2 covers x -2 to 2, y -0.5 to 2.5 and z -1 to 1, so a player standing
// at the origin is already inside.
Object* Volume(World& w, const char* tag, Vec3 at, Object* parent = nullptr) {
    Object* o = w.CreateObject(tag, parent ? &parent->transform() : nullptr);
    o->SetTag(tag);
    o->SetLayer(w.layers().NameToLayer("Collider"));
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3{4, 3, 2};
    // The marker has to stay the first child: the tests fetch it with GetChild(0) to see whether
    // the player's code hides or shows it.
    w.CreateObject("Marker", &o->transform());
    return o;
}

TEST(PlayerCrouch, ACrouchVolumeCrouchesWhileInsideAndItsHiddenParentStandsThePlayerUp) {
    PlayerLevel level({.physics = true});
    Object* tunnel = level.world->CreateObject("Tunnel");
    // The zone hangs under the tunnel so that it can be hidden through its parent, without being
    // touched itself.
    Object* zone = Volume(*level.world, "Crouch", {0, 1, 0}, tunnel);
    Object* marker = &zone->transform().GetChild(0)->object();
    level.player->_ANIMATOR->SetController(StanceParameters());
    // The frames give physics time to report the overlap to the player; nothing calls CrouchPlayer
    // by hand here.
    level.Frames(3);
    EXPECT_TRUE(level.player->_crouched);
    EXPECT_TRUE(level.player->_ANIMATOR->GetBool("Crouch"));
    EXPECT_FLOAT_EQ(level.player->_collider->height, 0.5f);
    EXPECT_FLOAT_EQ(level.player->_collider->center.y, 0.5f);
    EXPECT_FALSE(marker->activeSelf());
    EXPECT_EQ(level.player->crouchTransform.get(), &zone->transform());

    tunnel->SetActive(false);  // no exit comes from a hidden volume: the frame check stands up
    level.Frames(1);
    EXPECT_FALSE(level.player->_crouched);
    EXPECT_FLOAT_EQ(level.player->_collider->height, 2);
    EXPECT_FLOAT_EQ(level.player->_collider->center.y, 1);
    EXPECT_EQ(level.player->crouchTransform.get(), nullptr);
    EXPECT_FALSE(level.player->_ANIMATOR->GetBool("Crouch"));
}

TEST(PlayerCrouch, LeavingTheVolumeStandsUpAndShowsItsMarker) {
    PlayerLevel level({.physics = true});
    Object* zone = Volume(*level.world, "Crouch", {0, 1, 0});
    Object& marker = zone->transform().GetChild(0)->object();
    level.Frames(3);
    ASSERT_TRUE(level.player->_crouched);
    // The zone ends at z = 1 and the capsule's radius is 0.4, so at z = 6 the player is well clear
    // and a real exit is reported, unlike with the hidden tunnel.
    level.player->transform().SetPosition(Vec3{0, 0, 6});
    level.Frames(3);
    EXPECT_FALSE(level.player->_crouched);
    EXPECT_TRUE(marker.activeSelf());
}

// Calls the methods directly, with no volume about. Physics is still needed, because crouching
// changes the capsule.
TEST(PlayerCrouch, CrouchingTwiceOrStandingTwiceCountsOnce) {
    PlayerLevel level({.physics = true});
    level.player->_ANIMATOR->SetController(StanceParameters());
    level.player->CrouchPlayer();
    level.player->CrouchPlayer();
    EXPECT_TRUE(level.player->_crouched);
    EXPECT_TRUE(level.player->_ANIMATOR->GetBool("Crouch"));  // toggled once
    EXPECT_FLOAT_EQ(level.player->_collider->height, 0.5f);
    level.player->UnCrouchPlayer();
    level.player->UnCrouchPlayer();
    EXPECT_FALSE(level.player->_crouched);
    EXPECT_FALSE(level.player->_ANIMATOR->GetBool("Crouch"));
}

TEST(PlayerLedge, ALedgeIsAlwaysReleasedSoTheNextOneIsClimbed) {
    PlayerLevel level({.physics = true});
    // Each ledge gets its own start point, half a unit from the volume's centre in x and z, so
    // that arriving there can be told from having stayed in place. The fields are filled in before
    // the next frame runs, hence before the player can meet the ledge.
    auto ledgeAt = [&](float z, LedgeDirection dir) {
        Object* v = Volume(*level.world, "Ledge", {0, 1, z});
        Object* start = level.world->CreateObject("Start");
        start->transform().SetPosition(Vec3{0.5f, 1, z + 0.5f});
        Ledge* l = v->AddComponent<Ledge>();
        l->startDirection = dir;
        l->startPoint = &start->transform();
        return l;
    };
    Ledge* first = ledgeAt(0, LedgeDirection::Up);
    level.Frames(3);
    EXPECT_TRUE(level.player->_ledging);
    EXPECT_EQ(level.player->_ledge.get(), first);
    EXPECT_TRUE(level.player->_collider->isTrigger);
    // The volume and the start point are both at height 1, and the climb takes that as the
    // player's ground level.
    EXPECT_FLOAT_EQ(level.player->groundYPos, 1);
    // At sixty frames a second, 40 frames last about 0.67 s, enough for the 0.5 s move to finish.
    level.Frames(40);  // the 0.5 s turn and move to the start point
    EXPECT_NEAR(level.playerPos().x, 0.5f, 1e-3f);
    EXPECT_NEAR(level.playerPos().z, 0.5f, 1e-3f);

    // The box is 0.5 thick and centred at y = -0.25, so its top lies exactly at y = 0, the height
    // LedgingDone is expected to put the player on.
    Object* floor = level.world->CreateObject("Floor");
    floor->transform().SetPosition(Vec3{0, -0.25f, 0});
    floor->AddComponent<BoxCollider>()->size = Vec3{10, 0.5f, 10};
    level.player->transform().SetPosition(Vec3{0.5f, 0.07f, 0.5f});  // the drop stops short of the ground
    level.Frames(1);
    // Counted after the frame and right before the call, so the one extra event can only come from
    // LedgingDone.
    const size_t before = level.haptics->events().size();
    level.player->LedgingDone();
    EXPECT_NEAR(level.playerPos().y, 0, 1e-3f);  // standing on the ground
    EXPECT_FALSE(level.player->_ledging);
    EXPECT_EQ(level.player->_ledge.get(), nullptr);
    EXPECT_FALSE(level.player->_collider->isTrigger);
    EXPECT_EQ(level.haptics->events().size(), before + 1);

    // At z = 20 this volume is far from the first, which ends at z = 1, so only the new ledge can
    // be met. Had the first one not been let go, _ledge would not change to the second.
    Ledge* second = ledgeAt(20, LedgeDirection::Down);
    level.player->transform().SetPosition(Vec3{0, 0, 20});
    level.Frames(3);
    EXPECT_EQ(level.player->_ledge.get(), second);
}

// A level with one stage, one zombie as the only target and a cover volume around the player's
// start. The volume is centred at (1, 1, 0.5) and covers x -1 to 3 and z -0.5 to 1.5, so the
// player is in it from the first frame.
struct CoverLevel : PlayerLevel {
    Object* cover = nullptr;
    ZombieController* zombie = nullptr;
    CoverLevel(Vec3 targetAt) : PlayerLevel({.physics = true}) {
        auto* lm = world->CreateObject("Level")->AddComponent<LevelManager>();
        lm->stages.resize(1);
        lm->stages[0].enemyTargetSeeRange = 15;
        // The targets used below start between about 4.1 and 5.8 units from the player, within
        // this range of 8. A cover that is not taken is therefore down to the target's side, not
        // its distance.
        lm->stages[0].zombieTargetSeeRange = 8;
        gpm->_levelManager = lm;
        Object* z = world->CreateObject("Zombie");
        z->transform().SetPosition(targetAt);
        zombie = z->AddComponent<ZombieController>();
        z->SetActive(false);  // in the roster, yet its own behaviour does not run
        gpm->_allZombies.emplace_back(zombie);
        cover = Volume(*world, "Cover", {1, 1, 0.5f});
        player->_ANIMATOR->SetController(StanceParameters());
    }
};

TEST(PlayerCover, CoverIsTakenOnlyWithTheTargetInFrontAndTakesItsSide) {
    struct Case {
        Vec3 target;
        // The first two targets lie beyond the cover in z and differ only in the sign of x, which
        // gives EnemyPos 1 and -1. The third, at z = -4, is behind it.
        bool covered;
        float enemyPos;
    } cases[] = {{{3, 0, 5}, true, 1}, {{-3, 0, 5}, true, -1}, {{1, 0, -4}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.x);
        // A fresh level for each case, so no cover state carries over from the one before.
        CoverLevel level(c.target);
        Object& marker = level.cover->transform().GetChild(0)->object();
        level.Frames(3);
        EXPECT_EQ(level.player->_covered, c.covered);
        EXPECT_EQ(marker.activeSelf(), !c.covered);
        // Without cover there is no side to check, so the third case's enemyPos of 0 is never
        // compared.
        if (!c.covered) continue;
        EXPECT_FLOAT_EQ(level.player->_ANIMATOR->GetFloat("EnemyPos"), c.enemyPos);
        EXPECT_FLOAT_EQ(level.player->_collider->radius, 0.2f);
        // Twenty frames at sixty a second are about 0.33 s, longer than the move. The player then
        // stands at the cover's own x and z, 1 and 0.5.
        level.Frames(20);  // the 0.2 s move into the cover's place
        EXPECT_NEAR(level.playerPos().x, 1, 1e-3f);
        EXPECT_NEAR(level.playerPos().z, 0.5f, 1e-3f);
    }
}

TEST(PlayerCover, ATargetPassingBehindTheCoverReleasesItTheSameFrame) {
    CoverLevel level({2, 0, 5});
    Object& marker = level.cover->transform().GetChild(0)->object();
    level.Frames(3);
    ASSERT_TRUE(level.player->_covered);
    // The zombie is inactive and does not walk, so the test moves it by hand from z = 5 to z = -3,
    // past the cover at z = 0.5.
    level.zombie->transform().SetPosition(Vec3{2, 0, -3});
    // A single step, since the release has to come in the very frame that sees the target behind.
    // Only a few frames have run, so the 0.2 s move into cover is still under way when it is
    // dropped.
    level.world->Step(testing::kFrame60);
    EXPECT_FALSE(level.player->_covered);
    EXPECT_TRUE(marker.activeSelf());
    // The radius and centre go back to the values the fixture gave the capsule.
    EXPECT_FLOAT_EQ(level.player->_collider->radius, 0.4f);
    EXPECT_FLOAT_EQ(level.player->_collider->center.z, 0);
}

TEST(PlayerMelee, TheStrikeStunsTheEnemyForTwoSeconds) {
    PlayerLevel level({});
    Object* o = level.world->CreateObject("Enemy");
    o->transform().SetPosition(Vec3{0, 0, 2});
    auto* enemy = o->AddComponent<EnemyController>();
    enemy->_health = 100;
    // The enemy is put straight into the player's target fields, so the strike does not depend on
    // the target choice, and physics can stay off.
    level.player->_enemyController = enemy;
    level.player->_targetTransform = &o->transform();
    level.player->MeleeAttack();
    EXPECT_TRUE(level.player->_meleeLock);
    EXPECT_TRUE(enemy->_groke);
    EXPECT_FLOAT_EQ(enemy->_health, 100);  // the blow stuns, it does no damage
    // The two checks stand on either side of the 2 s: still stunned at 1.9 s, free again at 2.1 s.
    testing::RunSeconds(*level.world, 1.9);
    EXPECT_TRUE(enemy->_groke);
    testing::RunSeconds(*level.world, 0.2);
    EXPECT_FALSE(enemy->_groke);

    // The lock outlasts the strike: it is still on 0.9 s after MeleeEnd and off by 1.1 s. About
    // 2.1 s have already gone by since the blow, so the wait is counted from MeleeEnd.
    level.player->MeleeEnd();
    EXPECT_FALSE(level.player->_melee);
    testing::RunSeconds(*level.world, 0.9);
    EXPECT_TRUE(level.player->_meleeLock);
    testing::RunSeconds(*level.world, 0.2);
    EXPECT_FALSE(level.player->_meleeLock);
}

}  // namespace
}  // namespace sw
