// Joints (hinge and cone-twist with limits, fixed to the world or between bodies) and
// driving a body toward a target pose with a strength.

#include "physics_fixture.h"

namespace sw::testing {
namespace {

// Hangs rods from joints or pulls them with drives, then measures how far they stray from what the
// constraint allows. The joint tests place a rod so that its end meets the anchor, give it a push
// or spin, and step one at a time, since a limit may be broken only briefly. They keep the largest
// angle seen and bound it on both sides: the lower bound proves that the rod moved, the upper that
// the limit held. Anchors and axes are given in world space, while PointOf turns points of a rod's
// own frame into world positions to compare with them.
class JointTest : public PhysicsTest {
protected:
    // A 1 m rod (0.2 × 1 × 0.2 box) whose top end is at `top` when hanging straight down.
    BodyId Rod(Vec3 top) {
        // The body's origin is the middle of the rod, half a metre below the top, so its ends are
        // at local y = 0.5 and -0.5. With no angular drag, the swing is not damped by the body
        // itself.
        const BodyId body = physics.AddBody(BodyDesc{.pose = {top - Vec3(0, 0.5f, 0), math::kIdentity}, .angularDrag = 0});
        Attach(body, Box({0.2f, 1, 0.2f}));
        return body;
    }
    // World position of a point given in the body's frame.
    Vec3 PointOf(BodyId body, Vec3 local) const {
        const Pose p = physics.BodyPose(body);
        return p.position + p.rotation * local;
    }
    // Angle [deg] between the rod's long axis and straight down.
    float TiltOf(BodyId body) const {
        const Pose p = physics.BodyPose(body);
        // The angle has no sign: a swing of 30° to either side reads as 30.
        return math::Angle(p.rotation * Vec3(0, -1, 0), Vec3(0, -1, 0));
    }
};

TEST_F(JointTest, HingeKeepsItsAnchorAndTurnsOnlyAboutItsAxis) {
    const BodyId rod = Rod({0, 5, 0});
    auto joint = physics.AddJoint({.kind = JointKind::Hinge, .body = rod, .anchor = {0, 5, 0},
                                   .axis = {0, 0, 1}, .swingAxis = {1, 0, 0},
                                   .lowerAngle = -170, .upperAngle = 170});
    ASSERT_TRUE(joint.ok());
    // The push acts on the lower end to make the rod turn. Its z part pushes along the hinge axis,
    // which the hinge must resist; without it the axis check below would prove little.
    physics.AddForceAtPosition(rod, {3, 0, 1}, PointOf(rod, {0, -0.5f, 0}), ForceMode::Impulse);
    float maxTilt = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        EXPECT_LT(glm::distance(PointOf(rod, {0, 0.5f, 0}), Vec3(0, 5, 0)), 0.04f) << "step " << i;
        const Vec3 axis = physics.BodyPose(rod).rotation * Vec3(0, 0, 1);
        // A z part above 0.999 keeps the rod's axis within about 2.6° of the hinge axis.
        EXPECT_GT(axis.z, 0.999f) << "step " << i;
        maxTilt = std::max(maxTilt, TiltOf(rod));
    }
    EXPECT_GT(maxTilt, 45.0f);  // it did swing
}

TEST_F(JointTest, HingeLimitStopsTheSwing) {
    const BodyId rod = Rod({0, 5, 0});
    ASSERT_TRUE(physics.AddJoint({.kind = JointKind::Hinge, .body = rod, .anchor = {0, 5, 0}, .axis = {0, 0, 1},
                                  .swingAxis = {1, 0, 0}, .lowerAngle = -30, .upperAngle = 30}).ok());
    physics.SetAngularVelocity(rod, {0, 0, 8});
    float maxTilt = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        maxTilt = std::max(maxTilt, TiltOf(rod));
    }
    // The window of 25° to 36° around the 30° limit requires the swing to come near the stop and
    // leaves 6° for the solver to overshoot.
    EXPECT_GT(maxTilt, 25.0f);
    EXPECT_LT(maxTilt, 36.0f);
}

TEST_F(JointTest, ConeTwistLimitsTheSwingBetweenTwoBodies) {
    // An upper rod hinged to the world with a wide cone, a lower rod on a 20° cone under it.
    const BodyId upper = Rod({0, 5, 0});
    const BodyId lower = Rod({0, 4, 0});
    ASSERT_TRUE(physics.AddJoint({.body = upper, .anchor = {0, 5, 0}, .axis = {0, -1, 0}, .swingAxis = {1, 0, 0},
                                  .swing1 = 10, .swing2 = 10, .twist = 10}).ok());
    // Naming the upper rod as connected makes the limits relative to that rod, not to the world.
    // The anchor at y = 4 is where the upper rod's bottom meets the lower rod's top.
    ASSERT_TRUE(physics.AddJoint({.body = lower, .connected = upper, .anchor = {0, 4, 0}, .axis = {0, -1, 0},
                                  .swingAxis = {1, 0, 0}, .swing1 = 20, .swing2 = 20, .twist = 10}).ok());
    // Pushing along both x and z bends the joint in both swing directions together.
    physics.AddForceAtPosition(lower, {4, 0, 2}, PointOf(lower, {0, -0.5f, 0}), ForceMode::Impulse);
    float maxBend = 0;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        EXPECT_LT(glm::distance(PointOf(upper, {0, -0.5f, 0}), PointOf(lower, {0, 0.5f, 0})), 0.06f);
        const Vec3 a = physics.BodyPose(upper).rotation * Vec3(0, -1, 0);
        const Vec3 b = physics.BodyPose(lower).rotation * Vec3(0, -1, 0);
        // The bend is measured between the two rods, so a tilt that they share does not count
        // toward the 20° limit.
        maxBend = std::max(maxBend, math::Angle(a, b));
    }
    EXPECT_GT(maxBend, 10.0f);
    EXPECT_LT(maxBend, 26.0f);
}

TEST_F(JointTest, DriveFollowsTheTargetPoseAtItsStrength) {
    const BodyId full = Rod({0, 5, 0});
    const BodyId half = Rod({3, 5, 0});
    const Quat turned = math::AngleAxis(40, {0, 0, 1});  // Bullet turns at most 45° per step
    physics.SetDrive(full, {.target = {{0, 6, 1}, turned}, .positionStrength = 1, .rotationStrength = 1});
    physics.SetDrive(half, {.target = {{3, 6, 1}, turned}, .positionStrength = 0.5f, .rotationStrength = 0.5f});
    Steps(1);
    // Full strength closes the whole gap in a single step: about 1.8 m, from the rod's middle at
    // (0, 4.5, 0) to (0, 6, 1).
    EXPECT_LT(glm::distance(physics.BodyPose(full).position, Vec3(0, 6, 1)), 1e-3f);
    EXPECT_LT(math::Angle(physics.BodyPose(full).rotation, turned), 0.5f);
    const float halfGap = glm::distance(physics.BodyPose(half).position, Vec3(3, 6, 1));
    // Half strength must cover part of the way in the first step but not all of it; further steps
    // then close the rest.
    EXPECT_GT(halfGap, 0.2f);
    EXPECT_LT(halfGap, glm::distance(Vec3(3, 4.5f, 0), Vec3(3, 6, 1)));
    Steps(30);
    EXPECT_LT(glm::distance(physics.BodyPose(half).position, Vec3(3, 6, 1)), 0.02f);
    EXPECT_LT(math::Angle(physics.BodyPose(half).rotation, turned), 1.0f);
    physics.ClearDrive(full);
    Steps(20);
    EXPECT_LT(physics.BodyPose(full).position.y, 5.5f);  // falls again
}

TEST_F(JointTest, BadJointsAreRefusedAndRemovingABodyRemovesItsJoints) {
    const BodyId rod = Rod({0, 5, 0});
    EXPECT_EQ(physics.AddJoint({.body = BodyId{}}).status, PhysicsStatus::UnknownBody);
    // Leaving connected out ties a joint to the world, but an id that names no body is refused
    // rather than taken to mean the world.
    EXPECT_EQ(physics.AddJoint({.body = rod, .connected = BodyId{999}}).status, PhysicsStatus::UnknownBody);
    EXPECT_EQ(physics.AddJoint({.body = rod, .connected = rod}).status, PhysicsStatus::SameBody);
    const BodyId other = Rod({0, 4, 0});
    auto joint = physics.AddJoint({.body = other, .connected = rod, .anchor = {0, 4, 0}});
    ASSERT_TRUE(joint.ok());
    // Removing either body must end the joint, here the connected one. The rod left over starts
    // with its middle at 3.5 and has to fall freely.
    physics.RemoveBody(rod);
    EXPECT_FALSE(physics.Contains(joint.id));
    Steps(50);
    EXPECT_LT(physics.BodyPose(other).position.y, 2.0f);  // nothing holds it
}

}  // namespace
}  // namespace sw::testing
