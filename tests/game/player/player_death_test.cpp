// The player's end and its grenade count: a smash reports one game over, whatever touches
// the player afterwards; a throw needs a grenade.

#include <gtest/gtest.h>

#include "game/player/player_fixture.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "player/kill_player.h"

namespace sw {
namespace {

using testing::PlayerLevel;

// Checks what ends the player's run and what spends or adds grenades. The helper here makes a
// trigger box of 4 by 3 by 1 whose effect comes from its tag or from a KillPlayer component added
// by the test. Tests with such boxes switch physics on and let the player walk into them or stand
// in them, while the others call the controller directly. Game overs are counted as log lines,
// which shows a repeat that the death flag alone would hide.
Object* Volume(World& w, const char* name, const char* tag, Vec3 at) {
    Object* o = w.CreateObject(name);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    auto* box = o->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = Vec3{4, 3, 1};
    return o;
}

TEST(PlayerSmashTest, OneSmashReportsOneGameOverAndStopsThePlayer) {
    PlayerLevel level({});
    log::LogCapture capture;
    level.player->PlayerSmash();
    level.player->PlayerSmash();
    EXPECT_EQ(capture.Count("PlayerController: game over"), 1);
    EXPECT_TRUE(level.player->_death);
    EXPECT_TRUE(level.player->stopCharacter);
    // The stick is pushed after the smash, and the position must then be exactly equal, so not
    // even a small step is allowed.
    level.script->SetAxes(ScriptMoment::AtFrame(0), 0, 1);
    const Vec3 p = level.playerPos();
    level.Frames(30);
    EXPECT_EQ(level.playerPos(), p);
}

TEST(PlayerSmashTest, WalkingIntoAnObstacleThenAKillVolumeSmashesOnce) {
    PlayerLevel level({.physics = true});
    Volume(*level.world, "Beam", "Obstacle", {0, 1, 3});
    // With a depth of 1 the beam covers z from 2.5 to 3.5 and the pit from 3 to 4. They overlap,
    // so the player meets the beam first with the pit right behind it.
    Object* pit = Volume(*level.world, "Pit", "Untagged", {0, 1, 3.5f});
    pit->AddComponent<KillPlayer>();
    log::LogCapture capture;
    level.script->SetAxes(ScriptMoment::AtFrame(0), 0, 1);
    level.Frames(120);
    EXPECT_TRUE(level.player->_death);
    EXPECT_EQ(capture.Count("PlayerController: game over"), 1);
    EXPECT_LT(level.playerPos().z, 4.0f);
    EXPECT_FALSE(level.player->_collider->enabled());
}

TEST(PlayerSmashTest, AKillVolumeAloneSmashesThePlayer) {
    PlayerLevel level({.physics = true});
    // The box is untagged, so the smash can come only from the KillPlayer component.
    Object* pit = Volume(*level.world, "Pit", "Untagged", {0, 1, 3});
    pit->AddComponent<KillPlayer>();
    level.script->SetAxes(ScriptMoment::AtFrame(0), 0, 1);
    level.Frames(120);
    EXPECT_TRUE(level.player->_death);
}

TEST(PlayerGrenadeTest, ThrowingWithoutGrenadesChangesNothing) {
    PlayerLevel level({});
    level.data->grenadeCount = 0;
    level.player->ThrowGrenade();
    EXPECT_EQ(level.data->grenadeCount, 0);
    // A refused throw must not count as the player's first input and must not vibrate either.
    EXPECT_FALSE(level.gpm->_playerInput);
    EXPECT_TRUE(level.haptics->events().empty());
}

TEST(PlayerGrenadeTest, ThrowingCountsOneGrenadeDownAndCountsAsInput) {
    PlayerLevel level({});
    level.data->grenadeCount = 2;
    level.player->ThrowGrenade();
    EXPECT_EQ(level.data->grenadeCount, 1);
    EXPECT_TRUE(level.gpm->_playerInput);
    EXPECT_EQ(level.haptics->events().size(), 1u);
    // One grenade is still left here, so it is the death and not an empty count that stops the
    // next throw.
    level.player->PlayerSmash();
    level.player->ThrowGrenade();
    EXPECT_EQ(level.data->grenadeCount, 1);  // the dead throw nothing
}

TEST(PlayerGrenadeTest, TheKeyGThrowsAndAPickupAddsOne) {
    PlayerLevel level({.physics = true});
    level.data->grenadeCount = 1;
    level.script->Tap(ScriptMoment::AtFrame(2), Key::G);
    level.Frames(4);
    EXPECT_EQ(level.data->grenadeCount, 0);
    // The box appears around the standing player, so the pickup works without any walking.
    Object* pick = Volume(*level.world, "GrenadePick", "Grenade", {0, 1, 0});
    level.Frames(3);
    EXPECT_EQ(level.data->grenadeCount, 1);
    EXPECT_FALSE(pick->activeSelf());
}

TEST(PlayerTriggerTest, CheckpointsAndNextStageTriggersAreSwitchedOff) {
    PlayerLevel level({.physics = true});
    Object* cp = Volume(*level.world, "Checkpoint", "CP", {0, 1, 0});
    Object* st = Volume(*level.world, "NextStage", "ST", {0, 1, 0});
    level.Frames(3);
    EXPECT_FALSE(cp->activeSelf());
    EXPECT_FALSE(st->activeSelf());
}

TEST(PlayerHitTest, HitsLowerHealthThatNothingReads) {
    PlayerLevel level({});
    level.player->Hit(30);
    // Hit(30) has already taken health from 100 to 70. This call with 1000 must leave it there,
    // and the player alive.
    level.player->GetHit(1000, Vec3{0}, true, true, true, true, 1);
    EXPECT_FLOAT_EQ(level.player->_health, 70);
    EXPECT_FALSE(level.player->_death);
}

}  // namespace
}  // namespace sw
