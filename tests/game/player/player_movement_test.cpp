// The player's movement: the first input, camera-relative steps, the storm cloud while
// moving, the follower chain and the sidekicks' V formation.

#include <gtest/gtest.h>

#include "game/player/player_fixture.h"

namespace sw {
namespace {

using testing::PlayerLevel;

// Pins down the numbers of the player's movement on the level built in code, without physics. The
// tests script the stick or place followers by hand, run a fixed count of frames and compare
// positions; a frame lasts 1/60 s, so the expected steps can be worked out on paper. Tests that
// loop over cases build a new level for each, so no position or input carries over. The follower
// lists are filled after the player's set-up and take effect from the next frame.
TEST(PlayerFirstInputTest, SquaredDeflectionOfExactlyOneTenthIsNotTheFirstInput) {
    struct Case {
        float h, v;
        bool counts;
    };
    // 0.001² + 0.316226184² is 0.1f exactly in single precision.
    for (const Case c : {Case{0.001f, 0.316226184f, false}, Case{0.001f, 0.3163f, true}, Case{0.0f, 0.2f, false},
                         Case{-0.5f, 0.0f, true}}) {
        // The sum of the squares decides. 0.2 gives 0.04 and does not count, while -0.5 gives 0.25
        // and does, because squaring drops the sign.
        PlayerLevel level({});
        level.script->SetAxes(ScriptMoment::AtFrame(0), c.h, c.v);
        level.Frames(2);
        // Makes sure that the first case really lands on the limit. If rounding moved it, the test
        // would still pass but no longer show that the comparison is strict.
        if (!c.counts && c.h == 0.001f) {
            ASSERT_EQ(level.player->_magnitude, 0.1f);
        }
        EXPECT_EQ(level.gpm->_playerInput, c.counts) << c.h << ", " << c.v;
    }
}

TEST(PlayerMovementTest, InputIsTurnedByTheCameraAndMovesThePlayer) {
    struct Case {
        float cameraYaw, h, v;
        Vec3 direction;
    };
    for (const Case c : {Case{0, 1, 0, {1, 0, 0}}, Case{0, 0, 1, {0, 0, 1}}, Case{90, 0, 1, {1, 0, 0}},
                         Case{90, 1, 0, {0, 0, -1}}}) {
        PlayerLevel level({});
        // The pitch of 30 must not tilt or shorten the step, as the expected directions are unit
        // vectors on the ground. At a yaw of 90, stick forward becomes +x and stick right becomes
        // -z.
        level.camera->transform().SetEulerAngles(Vec3{30, c.cameraYaw, 0});
        level.script->SetAxes(ScriptMoment::AtFrame(0), c.h, c.v);
        level.Frames(30);
        const Vec3 d = level.player->_direction;
        EXPECT_NEAR(d.x, c.direction.x, 1e-4f) << c.cameraYaw;
        EXPECT_NEAR(d.z, c.direction.z, 1e-4f) << c.cameraYaw;
        // The dot product measures the way covered along the expected direction. Ten metres a
        // second for 30 frames would be 5 m, so the limit of 3 leaves room for a slower start.
        const Vec3 p = level.playerPos();
        // About 10 m/s toward the input for half a second, on the ground.
        EXPECT_GT(math::Dot(p, c.direction), 3.0f) << c.cameraYaw;
        EXPECT_NEAR(p.y, 0.0f, 1e-4f);
    }
}

TEST(PlayerMovementTest, StopsWhenTheStageStopsTheCharacter) {
    PlayerLevel level({});
    level.script->SetAxes(ScriptMoment::AtFrame(0), 0, 1);
    level.Frames(10);
    // The stick is still held forward when the flag is set, so the flag alone must end the
    // movement, with no step after it.
    level.player->stopCharacter = true;
    const Vec3 p = level.playerPos();
    level.Frames(10);
    EXPECT_EQ(level.playerPos(), p);
}

TEST(PlayerStormCloudTest, TurnsAngryWithRainWhileMovingAndCalmWhenStanding) {
    PlayerLevel level({});
    EXPECT_TRUE(level.cloudNormal->activeSelf());
    EXPECT_FALSE(level.cloudAngry->activeSelf());
    // The push lasts from frame 2 to frame 20. The checks after 10 frames see it under way, and
    // those after 30 see the player standing again.
    level.script->SetAxes(ScriptMoment::AtFrame(2), 0, 1).SetAxes(ScriptMoment::AtFrame(20), 0, 0);
    level.Frames(10);
    EXPECT_TRUE(level.cloudAngry->activeSelf());
    EXPECT_FALSE(level.cloudNormal->activeSelf());
    EXPECT_TRUE(level.rain->emission);
    level.Frames(20);
    EXPECT_FALSE(level.cloudAngry->activeSelf());
    EXPECT_TRUE(level.cloudNormal->activeSelf());
    EXPECT_FALSE(level.rain->emission);
}

TEST(PlayerFormationTest, FourSidekicksStandInAVBehindThePlayer) {
    // A start away from the origin shows that the places are measured from the player and not from
    // the world's centre.
    PlayerLevel level({.playerStart = {2, 0, 5}});
    std::vector<Object*> kicks;
    for (int i = 0; i < 4; ++i) {
        kicks.push_back(level.world->CreateObject("SideKick" + std::to_string(i)));
        level.player->followerSideKicks.emplace_back(&kicks.back()->transform());
    }
    // One frame is enough for exact places, so the sidekicks are set into the formation rather
    // than eased towards it.
    level.Frames(1);
    const Vec3 p = level.playerPos();
    // Each pair stands 0.9 further out and back than the one before, the even index at +x and the
    // odd one at -x. Index 3 is in the second pair, so it stands at -1.8, -1.8.
    const float dx[] = {0.9f, -0.9f, 1.8f, -1.8f};
    const float dz[] = {-0.9f, -0.9f, -1.8f, -1.8f};
    for (int i = 0; i < 4; ++i) {
        const Vec3 k = kicks[static_cast<size_t>(i)]->transform().position();
        EXPECT_NEAR(k.x - p.x, dx[i], 1e-5f) << i;
        EXPECT_NEAR(k.z - p.z, dz[i], 1e-5f) << i;
        EXPECT_NEAR(k.y, p.y, 1e-5f) << i;
    }
}

TEST(PlayerFollowerChainTest, StepFactorIsCappedAtOneHalf) {
    struct Case {
        float followerZ;
        float expectedZ;
    };
    // The player stands at z = 50; followers on the same ray from the origin move linearly.
    // 100 m away: 1/60 · 100 / 0.3 · 0.6 = 3.3, capped to 0.5 → half way.
    // 1 m away: 1/60 · 1 / 0.3 · 0.6 = 0.0333 of the way.
    const float small = 1.0f / 60.0f * 1.0f / 0.3f * 0.6f;
    // The far follower goes half of its 100 m, from 150 to 100. Without the cap, a factor of 3.3
    // would lie far beyond the player.
    for (const Case c : {Case{150, 100}, Case{51, 51 - small}}) {
        PlayerLevel level({.playerStart = {0, 0, 50}});
        Object* f = level.world->CreateObject("Painter");
        f->transform().SetPosition(Vec3{0, 0, c.followerZ});
        level.player->followerBodyParts.emplace_back(&f->transform());
        level.Frames(1);
        EXPECT_NEAR(f->transform().position().z, c.expectedZ, 1e-3f) << c.followerZ;
    }
}

TEST(PlayerFollowerChainTest, EachLinkTrailsTheOneAheadOnThePlayersHeight) {
    PlayerLevel level({.playerStart = {0, 1, 0}});
    std::vector<Transform*> links;
    for (int i = 1; i <= 3; ++i) {
        Object* f = level.world->CreateObject("Link");
        f->transform().SetPosition(Vec3{3.0f * static_cast<float>(i), 0, -2.0f * static_cast<float>(i)});
        level.player->followerBodyParts.emplace_back(&f->transform());
        links.push_back(&f->transform());
    }
    // Each frame takes about 0.033 of the gap times the gap itself. After 600 frames the first
    // link's gap is therefore at most 1 / (0.033 · 600), about 0.05, which is below the limit of
    // 0.1.
    level.Frames(600);
    for (Transform* l : links) EXPECT_NEAR(l->position().y, 1.0f, 0.1f);  // spherical steps arc a little
    // The gap closes ever more slowly (the step shrinks with it): 1 / (0.033 · frames) at most.
    EXPECT_LT(math::Distance(links[0]->position(), level.playerPos()), 0.1f);
    EXPECT_LT(math::Distance(links[2]->position(), links[1]->position()), 0.1f);
}

}  // namespace
}  // namespace sw
