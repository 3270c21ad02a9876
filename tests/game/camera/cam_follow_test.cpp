// The follow camera: where the rig sits for a set-up, what a set-up keeps, the bounds that
// keep the player on screen, the drift-free dontMoveX, and the enemy-death zoom.

#include <gtest/gtest.h>

#include <algorithm>

#include "characters/zombie_controller.h"
#include "platform/physics/box_collider.h"
#include "game/player/player_fixture.h"

namespace sw {
namespace {

using testing::PlayerLevel;

// Steps a follow camera frame by frame around a test player and checks where it goes and what it
// shows. A CamSetup goes in through SetCamControlValues, frames run at sixty a second, and the
// checks then read the rig, the follow point, the eased transform and the camera itself. The rig
// jumps to its place while the eased transform trails behind, so tests of the rig need two or
// three frames and tests of the view need many more. The bounds wait for the first second to pass
// and for the player to be inside the screen box.
TEST(CamFollowTest, RigSitsBehindAndAboveThePlayerAndTheCameraCatchesUp) {
    PlayerLevel level({.playerStart = {1, 0, 4}});
    CamSetup s = PlayerLevel::StageCam();
    s.camXOffset = 2;
    level.cam->SetCamControlValues(s);
    level.Frames(300);
    const Vec3 rig = level.cam->transform().position();
    // The player's x of 1 plus the set-up's offset of 2 gives 3. Height and distance are both 9,
    // so the rig stands at y 9 and z 4 - 9 = -5.
    EXPECT_NEAR(rig.x, 3, 1e-4f);
    EXPECT_NEAR(rig.y, 9, 1e-4f);
    EXPECT_NEAR(rig.z, 4 - 9, 1e-4f);
    EXPECT_LT(math::Distance(level.cam->_cameraLerpTransform->position(), level.cam->_camFollowTransform->position()), 1e-2f);
    EXPECT_NEAR(level.camera->transform().eulerAngles().x, 40, 0.5f);  // the sway turns it a little at most
    EXPECT_NEAR(level.camera->fieldOfView, 55, 1e-2f);
}

TEST(CamFollowTest, OrbitYawTurnsTheOffsetAroundThePlayer) {
    PlayerLevel level({});
    CamSetup s = PlayerLevel::StageCam();
    s.camOrbitRotation = 90;
    level.cam->SetCamControlValues(s);
    // Three frames are enough because the rig is checked, not the eased camera. A yaw of 90
    // degrees carries the offset of 9 behind the player round to x = -9 and leaves z at 0.
    level.Frames(3);
    const Vec3 rig = level.cam->transform().position();
    EXPECT_NEAR(rig.x, -9, 1e-3f);
    EXPECT_NEAR(rig.z, 0, 1e-3f);
}

TEST(CamFollowTest, StillCameraKeepsThePreviousDistanceAndHeight) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    Object* still = level.world->CreateObject("StillCam");
    still->transform().SetPosition(Vec3{5, 6, -7});
    // Height and distance are given values far from the stage's 9 and 9, so that taking them over
    // by mistake would show in the two checks after the call.
    CamSetup s;
    s.camDamp = 3;
    s.camHeight = 20;
    s.camDistance = 30;
    s.stillCam = &still->transform();
    s.stillCamFOV = 35;
    level.cam->SetCamControlValues(s);
    // Read before a frame has run: the old height and distance are kept by SetCamControlValues
    // itself, not restored later by an update.
    EXPECT_FLOAT_EQ(level.cam->_heightOffsetS, 9);
    EXPECT_FLOAT_EQ(level.cam->_distanceToTargetS, 9);
    level.Frames(600);
    // The follow point must match the still camera exactly because it is put there, not eased. The
    // field of view is eased from its old value towards 35, hence the long run and the tolerance.
    EXPECT_EQ(level.cam->_camFollowTransform->position(), Vec3(5, 6, -7));
    EXPECT_NEAR(level.camera->fieldOfView, 35, 0.1f);
}

TEST(CamFollowTest, LeavingAStillCameraPutsTheFollowPointBackAndReArmsTheBounds) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(90);
    // Ninety frames are a second and a half, past the first second in which the bounds stay off.
    // Without this check the later EXPECT_FALSE could pass on bounds that had never been on.
    ASSERT_TRUE(level.cam->keepPlayerInView);
    Object* still = level.world->CreateObject("StillCam");
    still->transform().SetPositionAndRotation(Vec3{9, 9, -6}, math::FromEuler(Vec3{35, -40, 0}));
    CamSetup s = PlayerLevel::StageCam();
    s.stillCam = &still->transform();
    level.cam->SetCamControlValues(s);
    EXPECT_FALSE(level.cam->keepPlayerInView);  // until the player is back in the screen box
    level.Frames(60);
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    const Vec3 before = level.playerPos();
    level.Frames(120);
    // A local position of exactly zero means the follow point is back on its parent and rides with
    // the rig again. Any remainder of the still camera's pose would offset every later view.
    EXPECT_EQ(level.cam->_camFollowTransform->localPosition(), Vec3(0, 0, 0));
    EXPECT_LT(math::Distance(level.cam->_cameraLerpTransform->position(), before + Vec3{0, 9, -9}), 0.05f);
    EXPECT_EQ(level.playerPos(), before);  // the camera's trip back never moved the player
}

TEST(CamFollowTest, AStillCameraShowsItsOwnPoseAndTheViewTurnsBackAfterIt) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(90);
    const Quat follow = math::FromEuler(Vec3{40, 0, 0});
    // The angle between two rotations covers pitch, yaw and roll in one number. Half a degree
    // leaves room for the sway, here and in the checks below.
    EXPECT_LT(math::Angle(level.camera->transform().rotation(), follow), 0.5f);
    Object* still = level.world->CreateObject("StillCam");
    still->transform().SetPositionAndRotation(Vec3{9, 9, -6}, math::FromEuler(Vec3{35, -40, 0}));
    CamSetup s = PlayerLevel::StageCam();
    s.stillCam = &still->transform();
    s.stillCamFOV = 50;
    level.cam->SetCamControlValues(s);
    level.Frames(120);
    EXPECT_LT(math::Distance(level.camera->transform().position(), Vec3{9, 9, -6}), 0.01f);
    EXPECT_LT(math::Angle(level.camera->transform().rotation(), still->transform().rotation()), 0.5f);
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(120);
    EXPECT_LT(math::Angle(level.camera->transform().rotation(), follow), 0.5f) << "the view turned back";
}

TEST(CamFollowTest, SteeringNeverTurnsTheView) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    const Quat follow = math::FromEuler(Vec3{40, 0, 0});
    level.Frames(70);
    const Vec2 sticks[] = {{1, 0}, {0, 1}, {-1, 0.3f}, {0.7f, -0.7f}, {0, -1}};
    int frame = 70;
    // The whole script is written before it is played: the five sticks start at frames 70, 110,
    // 150, 190 and 230, and frame ends at 270, which is where the checking loop stops.
    for (Vec2 stick : sticks) {
        level.script->SetAxes(ScriptMoment::AtFrame(frame), stick.x, stick.y);
        frame += 40;
    }
    for (int i = 70; i < frame; ++i) {
        level.Frames(1);
        // Checked after each single frame, since a turn that came and went within one stick's
        // forty frames would be missed by a look at the end. ASSERT stops at the first bad frame
        // instead of reporting the rest.
        ASSERT_LT(math::Angle(level.camera->transform().rotation(), follow), 0.5f) << "frame " << i;
    }
}

TEST(CamFollowTest, TheCameraTrailsARunningPlayerByHalfAMetreAtMost) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(60);
    float worst = 0;
    for (int i = 0; i < 180; ++i) {
        // 12 m/s across the track, then along it: twice the damped follow's own lag.
        const Vec3 step = i < 90 ? Vec3{0.2f, 0, 0} : Vec3{0, 0, 0.2f};
        // The player is placed directly, so its speed does not depend on the controller's own
        // movement. Ninety steps of 0.2 m carry it 18 m sideways, and ninety more carry it 18 m
        // forward.
        level.player->transform().SetPosition(level.playerPos() + step);
        level.Frames(1);
        worst = std::max(worst, math::Distance(level.cam->_cameraLerpTransform->position(),
                                               level.cam->_camFollowTransform->position()));
    }
    // The lower limit shows that the run was fast enough to reach the half-metre cap. A slower
    // player would satisfy the upper limit without the cap ever acting.
    EXPECT_GT(worst, 0.45f);
    EXPECT_LE(worst, 0.5f + 1e-3f);
}

TEST(CamFollowTest, TheFlightBackFromAStillCameraIsSmooth) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(60);
    Object* still = level.world->CreateObject("StillCam");
    still->transform().SetPositionAndRotation(Vec3{9, 9, -6}, math::FromEuler(Vec3{35, -40, 0}));
    CamSetup s = PlayerLevel::StageCam();
    s.stillCam = &still->transform();
    level.cam->SetCamControlValues(s);
    level.Frames(120);
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    float last = math::Distance(level.cam->_cameraLerpTransform->position(), level.cam->_camFollowTransform->position());
    // Measured before the first frame of the return. The eased camera is still near (9, 9, -6) and
    // the follow point is back near (0, 9, -9), about 9.5 m away, so there is a real flight to
    // watch.
    ASSERT_GT(last, 5.0f);
    for (int i = 0; i < 10; ++i) {
        level.Frames(1);
        const float d = math::Distance(level.cam->_cameraLerpTransform->position(), level.cam->_camFollowTransform->position());
        // The two limits work together. Staying above 1 m rules out the half-metre cap for a
        // running player being applied at once, and shrinking on each frame rules out a pause or a
        // swing away.
        EXPECT_GT(d, 1.0f) << "frame " << i << ": no jump to the follow lag";
        EXPECT_LT(d, last) << "frame " << i;
        last = d;
    }
}

TEST(CamFollowTest, WithoutChangeNormalFovTheCurrentFieldOfViewIsKept) {
    PlayerLevel level({});
    level.camera->fieldOfView = 48;
    CamSetup s = PlayerLevel::StageCam();
    s.changeNormalCamFOV = false;
    level.cam->SetCamControlValues(s);
    // With the flag off, the camera's field of view at the moment of the call becomes the normal
    // one. It has to be set to 48 before SetCamControlValues, and the set-up's own value of 55
    // must not show up later.
    EXPECT_FLOAT_EQ(level.cam->_normalCamFOV, 48);
    level.Frames(120);
    EXPECT_NEAR(level.camera->fieldOfView, 48, 1e-3f);
}

TEST(CamFollowTest, CoverOrCrouchLowersTheCameraByOne) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(2);
    EXPECT_NEAR(level.cam->transform().position().y, 9, 1e-4f);
    level.player->_crouched = true;
    level.Frames(2);
    EXPECT_NEAR(level.cam->transform().position().y, 8, 1e-4f);
    // Crouching is undone first, so that the second drop from 9 to 8 can come from cover alone.
    level.player->_crouched = false;
    // Cover holds while the player's target stands in front of the cover.
    Object* zombie = level.world->CreateObject("Zombie");
    zombie->transform().SetPosition(Vec3{0, 0, 6});
    level.player->_zombies.emplace_back(zombie->AddComponent<ZombieController>());
    level.player->currentCoverPoint = &level.world->CreateObject("Cover")->transform();
    level.player->_covered = true;
    level.Frames(2);
    // The player's own update can end cover during these frames. If it did, the height check below
    // would fail for a reason that has nothing to do with the camera.
    ASSERT_TRUE(level.player->_covered);
    EXPECT_NEAR(level.cam->transform().position().y, 8, 1e-4f);
}

TEST(CamFollowTest, DontMoveXKeepsTheOrbitWhereItWasWithoutDrifting) {
    PlayerLevel level({.playerStart = {0, 0, 0}});
    CamSetup s = PlayerLevel::StageCam();
    level.cam->SetCamControlValues(s);
    // These frames let the orbit settle at x 0 before dontMoveX freezes it there. The player's
    // later step to x 3 must not count: the expected x is 0 + 1.5 = 1.5, not 3 + 1.5 = 4.5, while
    // z still follows to 2.
    level.Frames(2);
    s.dontMoveX = true;
    s.camXOffset = 1.5f;
    level.cam->SetCamControlValues(s);
    level.player->transform().SetPosition(Vec3{3, 0, 2});
    level.Frames(120);
    EXPECT_NEAR(level.cam->_camOrbit->position().x, 1.5f, 1e-4f);  // the orbit's own x (0) + the offset, once
    EXPECT_NEAR(level.cam->_camOrbit->position().z, 2, 1e-4f);
    // Applied again (a camera volume entered twice), the offset is still added once.
    for (int again = 0; again < 3; ++again) {
        // Were the offset added to the orbit's present x on each call, the three rounds would read
        // 3, 4.5 and 6 instead of 1.5.
        level.cam->SetCamControlValues(s);
        level.Frames(10);
        EXPECT_NEAR(level.cam->_camOrbit->position().x, 1.5f, 1e-4f) << "re-applied " << again + 1 << " times";
    }
}

TEST(CamFollowTest, EnemyDeathZoomHoldsForOneSecondThenTheSetUpReturns) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    Object* enemy = level.world->CreateObject("Enemy");
    level.cam->EnemyDieEffect(&enemy->transform());
    // Half a second, in the middle of the effect. The 40 frames further down bring the total to
    // 70, just past its one second.
    level.Frames(30);
    EXPECT_TRUE(level.cam->_effect);
    // The look's angle (6 behind to 4 up) at the set-up's own range.
    EXPECT_NEAR(level.cam->_distanceToTargetT, 10.59f, 1e-2f);
    EXPECT_NEAR(level.cam->_heightOffsetT, 7.06f, 1e-2f);
    EXPECT_NEAR(level.cam->transform().position().y, level.cam->_heightOffsetT, 1e-4f);
    level.Frames(40);
    EXPECT_FALSE(level.cam->_effect);
    EXPECT_FLOAT_EQ(level.cam->_distanceToTargetT, 9);
    EXPECT_FLOAT_EQ(level.cam->_heightOffsetT, 9);
}

TEST(CamFollowTest, TheEnemyDeathLookNeverComesNearerThanTheSetUp) {
    struct Case {
        float distance, height;  // of the set-up [m]
        float lookDistance, lookHeight;
    };
    // The look's angle at the set-up's range, or its own 6 and 4 from a set-up nearer still.
    const Case cases[] = {{9, 9, 10.59f, 7.06f}, {6.2f, 5.7f, 7.01f, 4.67f}, {6, 4, 6, 4}, {4, 3, 6, 4}};
    // For 6.2 and 5.7 the range is 8.42, which is 1.168 times the look's 7.21 and gives 7.01 and
    // 4.67. For 4 and 3 the range is only 5, so the scale would fall below 1, and the look keeps
    // its own 6 and 4.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + " behind, " + std::to_string(c.height) + " up");
        PlayerLevel level({});
        CamSetup s = PlayerLevel::StageCam();
        s.camDistance = c.distance;
        s.camHeight = c.height;
        level.cam->SetCamControlValues(s);
        level.cam->EnemyDieEffect(&level.world->CreateObject("Enemy")->transform());
        // No frame has run, so these are targets worked out inside EnemyDieEffect from the set-up
        // in force. The set-up must therefore be applied before the effect starts.
        EXPECT_NEAR(level.cam->_distanceToTargetT, c.lookDistance, 1e-2f);
        EXPECT_NEAR(level.cam->_heightOffsetT, c.lookHeight, 1e-2f);
    }
}

TEST(CamFollowTest, DeathNarrowsTheFieldOfViewTargetAndLooksAtThePlayer) {
    PlayerLevel level({.playerStart = {2, 0, 3}});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    level.Frames(2);
    EXPECT_FLOAT_EQ(level.cam->_fieldOfView, 70);
    EXPECT_EQ(level.cam->_camLookAt->position(), level.player->_lookatPoint->position());
    level.player->PlayerSmash();
    level.Frames(2);
    // The target itself changes at once from 70 to 50, which is why it is compared exactly. The
    // point looked at moves from the player's _lookatPoint to the player's own position.
    EXPECT_FLOAT_EQ(level.cam->_fieldOfView, 50);
    EXPECT_EQ(level.cam->_camLookAt->position(), level.playerPos());
}

// The bounds: the camera is held still so that only the player moves on screen.
struct BoundsCase {
    // The flags go to the set-up's RightBound and LeftBound. Viewport x runs from 0 at the left
    // edge to 1 at the right, and the bounds hold the player between 0.05 and 0.95. With a side's
    // flag off, expectedX is simply the x that was put in.
    bool right, left;
    Vec2 viewport;  // where the player is put
    float expectedX;
};

class CamBoundsTest : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(CamBoundsTest, PlayerIsHeldInsideTheBoundsThatAreOn) {
    const BoundsCase c = GetParam();
    PlayerLevel level({});
    Object* still = level.world->CreateObject("StillCam");
    // The still camera keeps the view fixed while the player is moved. With a following camera the
    // player's viewport x would change by itself, and the bound's share could not be read.
    still->transform().SetPositionAndRotation(Vec3{0, 9, -9}, math::FromEuler(Vec3{40, 0, 0}));
    CamSetup s = PlayerLevel::StageCam();
    s.stillCam = &still->transform();
    s.stillCamFOV = 55;
    s.camDamp = 30;  // the carrier is there within a few frames
    s.RightBound = c.right;
    s.LeftBound = c.left;
    level.cam->SetCamControlValues(s);
    level.Frames(70);  // start (1 s), then the player inside the box turns the bounds on
    ASSERT_TRUE(level.cam->start);
    ASSERT_TRUE(level.cam->keepPlayerInView);
    // The z of a viewport point is its depth from the camera. Passing the player's present depth
    // back into ViewportToWorldPoint gives a world point at the wanted place on screen without
    // changing how far away it is.
    const float depth = level.camera->WorldToViewportPoint(level.playerPos()).z;
    Vec3 w = level.camera->ViewportToWorldPoint(Vec3{c.viewport.x, c.viewport.y, depth});
    level.player->transform().SetPosition(w);
    const float height = w.y;
    // One frame has to be enough: a player beyond an active bound is put back within the same
    // update, not eased back.
    level.Frames(1);
    const Vec3 vp = level.camera->WorldToViewportPoint(level.playerPos());
    EXPECT_NEAR(vp.x, c.expectedX, 2e-3f);
    EXPECT_NEAR(level.playerPos().y, height, 1e-4f);  // the player keeps its height
}

// The cases come in pairs that differ in one flag: 0.96 is pulled to 0.95 only with the right
// bound on, and 0.02 is pushed to 0.05 only with the left one on. The last case shows that a
// player in mid-screen is left alone.
INSTANTIATE_TEST_SUITE_P(Bounds, CamBoundsTest,
                         ::testing::Values(BoundsCase{true, true, {0.96f, 0.5f}, 0.95f},
                                           BoundsCase{false, true, {0.96f, 0.5f}, 0.96f},
                                           BoundsCase{true, true, {0.02f, 0.5f}, 0.05f},
                                           BoundsCase{true, false, {0.02f, 0.5f}, 0.02f},
                                           BoundsCase{true, true, {0.5f, 0.5f}, 0.5f}));

TEST(CamBoundsTest, BeforeTheFirstSecondTheBoundsNeverMoveThePlayer) {
    PlayerLevel level({});
    CamSetup s = PlayerLevel::StageCam();
    level.cam->SetCamControlValues(s);
    level.Frames(2);
    const float depth = level.camera->WorldToViewportPoint(level.playerPos()).z;
    const Vec3 w = level.camera->ViewportToWorldPoint(Vec3{0.99f, 0.5f, depth});
    level.player->transform().SetPosition(w);
    // With the two frames before, 22 frames have run, about a third of a second. The player at
    // 0.99 is beyond the 0.95 bound and would be pulled back if the bounds were already on.
    level.Frames(20);
    EXPECT_FALSE(level.cam->start);
    EXPECT_NEAR(level.playerPos().x, w.x, 1e-5f);
}

TEST(CamBoundsTest, WalkingSidewaysForeverStaysOnScreen) {
    PlayerLevel level({});
    level.cam->SetCamControlValues(PlayerLevel::StageCam());
    CamSetup s = PlayerLevel::StageCam();
    s.dontMoveX = true;  // the camera does not follow sideways: only the bounds hold the player
    level.cam->SetCamControlValues(s);
    // The stick goes right from frame 70, after the first second, and is held for the remaining
    // 330 frames, five and a half seconds of walking against the bound.
    level.script->SetAxes(ScriptMoment::AtFrame(70), 1, 0);
    level.Frames(400);
    const Vec3 vp = level.camera->WorldToViewportPoint(level.playerPos());
    EXPECT_LE(vp.x, 0.951f);
    // Shows that the player really walked to the edge. One that never moved would pass the check
    // above from the middle of the screen.
    EXPECT_GT(vp.x, 0.8f);
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// Static geometry between the camera's place and the player's head: the camera comes in front
// of it, so the screen shows the player rather than a wall face; what hides only the legs, a
// wall at the player's back, a trigger volume or a moving body leaves the camera where the
// set-up puts it.
TEST(CamFollowTest, TheCameraComesInFrontOfStaticGeometryThatHidesThePlayer) {
    struct Case {
        const char* what;
        Vec3 at, size;
        bool trigger, body, comesIn;
    };
    // The camera's place is 9 m behind and 9 m up; the head's sight line to it is 4 m up 3 m back.
    const Case cases[] = {
        {"a roof over the path", {0, 4, -3}, {6, 0.3f, 2}, false, false, true},
        {"a wall behind the player", {0, 5, -6}, {6, 10, 0.4f}, false, false, true},
        {"a fence hiding the legs", {0, 0.5f, -2}, {6, 1, 0.2f}, false, false, false},
        {"a wall at the player's back", {0, 5, -0.6f}, {6, 10, 0.2f}, false, false, false},
        {"a trigger volume", {0, 5, -6}, {6, 10, 0.4f}, true, false, false},
        {"a moving body", {0, 5, -6}, {6, 10, 0.4f}, false, true, false},
    };
    // From the head at 1.6 m the sight line climbs 7.4 m over 9 m. Three metres back it is at
    // about 4.07, inside the roof's 3.85 to 4.15. Two metres back it is at 3.2, well over the
    // fence's top of 1. It also crosses the wall at the player's back, at about 2.1, yet that wall
    // must not pull the camera in.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerLevel level({.physics = true});
        Object* o = level.world->CreateObject("Geometry");
        o->transform().SetPosition(c.at);
        auto* box = o->AddComponent<BoxCollider>();
        box->size = c.size;
        box->isTrigger = c.trigger;
        // A Rigidbody is what makes this box count as a moving body. Being kinematic, it is not
        // pulled off the sight line by gravity during the 120 frames.
        if (c.body) o->AddComponent<Rigidbody>()->isKinematic = true;
        level.cam->SetCamControlValues(PlayerLevel::StageCam());
        level.Frames(120);
        const Vec3 head = level.playerPos() + Vec3{0, 1.6f, 0};
        const Vec3 camera = level.camera->transform().position();
        // The distance the camera would have with nothing in the way. It is taken from the follow
        // point, which geometry does not move, so it serves as the measure for both outcomes.
        const float place = math::Distance(level.cam->_camFollowTransform->position(), head);
        if (!c.comesIn) {
            EXPECT_NEAR(math::Distance(camera, head), place, 0.05f);
            continue;
        }
        EXPECT_LT(math::Distance(camera, head), place - 1);
        RayQuery sight;
        sight.origin = camera;
        sight.direction = head - camera;
        sight.maxDistance = math::Distance(camera, head);
        const std::optional<SceneHit> hit = level.world->GetSystem<PhysicsSystem>()->RayCast(sight);
        // Only a hit on this box fails the test. The ray ends at the head, and whatever else it
        // may meet on the way is of no interest here.
        EXPECT_TRUE(!hit || hit->collider != box) << "the geometry stands between the camera and the head";
    }
}

}  // namespace
}  // namespace sw
