// Bodies: gravity, drag, forces and impulses, freezing, kinematic bodies, bodies added at run
// time, interpolation, removal, compound children filtered by layer, stale handles.

#include "physics_fixture.h"

namespace sw::testing {
namespace {

// Drives the physics service through the fixture's shared physics object: a test adds a body,
// attaches colliders to the handle it gets back, advances time in steps of 0.02 s and reads pose
// and velocity. The body has to come first, since a collider is attached by body handle. Expected
// values are mostly worked out by hand from the laws of motion, with tolerances that leave room
// for stepwise integration and contact. A second, smaller fixture covers bodies that collide with
// still solids only.
class BodyTest : public PhysicsTest {
protected:
    // Overwrites the position in d, so callers choose the place through at. The description is
    // taken by value, which leaves the caller's copy unchanged.
    BodyId Ball(Vec3 at, BodyDesc d = {}) {
        d.pose.position = at;
        const BodyId body = physics.AddBody(d);
        Attach(body, Sphere(0.5f));
        return body;
    }
    // Takes away gravity and angular drag, so that velocity changes come from what the test itself
    // applies.
    static BodyDesc Floating() { return BodyDesc{.useGravity = false, .angularDrag = 0}; }
};

TEST_F(BodyTest, GravityIsStandardAndPullsBodiesDown) {
    EXPECT_EQ(physics.gravity(), Vec3(0, -9.81f, 0));
    const BodyId body = Ball({0, 100, 0});
    Steps(50);  // one second
    EXPECT_NEAR(physics.velocity(body).y, -9.81f, 1e-3f);
    // Stepping is not exact free fall. Updating velocity before position, 50 steps drop 9.81 ·
    // 0.0004 · 1275 = 5.003 m instead of 4.905 m, and the tolerance covers the gap.
    EXPECT_NEAR(physics.BodyPose(body).position.y, 100 - 0.5f * 9.81f, 0.15f);

    physics.SetGravity({0, -1, 0});
    EXPECT_EQ(physics.gravity(), Vec3(0, -1, 0));
    // Speed gained under the old gravity stays with the body, so the test compares the change over
    // the next second.
    const float before = physics.velocity(body).y;
    Steps(50);
    EXPECT_NEAR(physics.velocity(body).y - before, -1.0f, 1e-3f);
}

TEST_F(BodyTest, GravityCanBeSwitchedOffAndOnPerBody) {
    const BodyId body = Ball({0, 10, 0}, BodyDesc{.useGravity = false});
    Steps(50);
    // Compared exactly: with nothing acting on the body, its height must not drift at all.
    EXPECT_EQ(physics.BodyPose(body).position.y, 10.0f);
    EXPECT_FALSE(physics.usesGravity(body));
    physics.SetUseGravity(body, true);
    Steps(10);
    // Ten steps are 0.2 s, enough for about -1.96 m/s.
    EXPECT_LT(physics.velocity(body).y, -1.0f);
}

TEST_F(BodyTest, DragShrinksVelocityByOneOverOnePlusDragTimesStep) {
    BodyDesc d = Floating();
    d.drag = 1.0f;
    const BodyId body = Ball({0, 0, 0}, d);
    physics.SetVelocity(body, {10, 0, 0});
    physics.Step(0.02f);
    // One step divides the speed by 1 + 1 · 0.02, giving about 9.804.
    EXPECT_NEAR(physics.velocity(body).x, 10.0f / 1.02f, 1e-3f);
    // Together with the step above this makes 50, so the speed is divided by 1.02 fifty times: 10
    // / 2.69 is about 3.72.
    Steps(49);
    EXPECT_NEAR(physics.velocity(body).x, 10.0f / std::pow(1.02f, 50.0f), 1e-2f);
    EXPECT_EQ(physics.drag(body), 1.0f);
}

TEST_F(BodyTest, ImpulsesAndForcesChangeVelocityByTheirLaws) {
    BodyDesc d = Floating();
    d.mass = 2.0f;
    const BodyId body = Ball({0, 0, 0}, d);
    physics.AddForce(body, {4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(physics.velocity(body).x, 2.0f, 1e-5f);  // 4 N·s / 2 kg, at once
    physics.AddForce(body, {100, 0, 0}, ForceMode::Force);
    physics.Step(0.02f);
    EXPECT_NEAR(physics.velocity(body).x, 3.0f, 1e-4f);  // + 100 N / 2 kg · 0.02 s
    physics.Step(0.02f);
    EXPECT_NEAR(physics.velocity(body).x, 3.0f, 1e-4f);  // a force lasts one step
    // Adds to the velocity directly, without dividing by mass and without waiting for a step.
    physics.AddVelocity(body, {0, 1, 0});
    EXPECT_NEAR(physics.velocity(body).y, 1.0f, 1e-5f);
    // Changing the mass keeps the current 3 m/s; the same impulse now adds 4 / 4 = 1 instead of 2.
    physics.SetMass(body, 4.0f);
    physics.AddForce(body, {4, 0, 0}, ForceMode::Impulse);
    EXPECT_NEAR(physics.velocity(body).x, 4.0f, 1e-4f);
}

TEST_F(BodyTest, ImpulseAwayFromTheCentreSpinsUnlessRotationIsFrozen) {
    const BodyId free = Ball({0, 0, 0}, Floating());
    BodyDesc frozenDesc = Floating();
    frozenDesc.freeze = kFreezeRotation;
    const BodyId frozen = Ball({5, 0, 0}, frozenDesc);
    // The point is in world space, half a metre above the centre, so the push along z has a lever
    // arm and turns the ball about x. The frozen ball gets the same push, with its point shifted
    // by its own x of 5.
    physics.AddForceAtPosition(free, {0, 0, 1}, {0, 0.5f, 0}, ForceMode::Impulse);
    physics.AddForceAtPosition(frozen, {0, 0, 1}, {5, 0.5f, 0}, ForceMode::Impulse);
    physics.Step(0.02f);
    EXPECT_GT(glm::length(physics.angularVelocity(free)), 0.5f);
    EXPECT_EQ(physics.angularVelocity(frozen), Vec3(0));
    EXPECT_GT(physics.velocity(frozen).z, 0.5f);  // it still moves
}

TEST_F(BodyTest, FrozenPositionAxesDoNotMove) {
    BodyDesc d;
    d.freeze = kFreezePositionY;
    const BodyId body = Ball({0, 5, 0}, d);
    // Asks for upward speed on the frozen axis while gravity also pulls along it. Neither may move
    // the body, while x and z travel on at 1 m/s.
    physics.SetVelocity(body, {1, 3, 1});
    Steps(50);
    const Pose p = physics.BodyPose(body);
    EXPECT_EQ(p.position.y, 5.0f);
    EXPECT_NEAR(p.position.x, 1.0f, 0.01f);
    EXPECT_EQ(physics.velocity(body).y, 0.0f);
    EXPECT_EQ(physics.freeze(body), kFreezePositionY);
    // Lifting the freeze gives the axis back to gravity, so five steps are enough to see the body
    // drop.
    physics.SetFreeze(body, kFreezeNone);
    Steps(5);
    EXPECT_LT(physics.BodyPose(body).position.y, 5.0f);
}

TEST_F(BodyTest, KinematicBodyIgnoresForcesAndPushesDynamicOnes) {
    Floor();
    const BodyId crate = physics.AddBody(BodyDesc{.pose = {{2, 0.5f, 0}, math::kIdentity}});
    Attach(crate, Box({1, 1, 1}));
    const BodyId pusher = physics.AddBody(BodyDesc{.pose = {{0, 0.5f, 0}, math::kIdentity}, .kinematic = true});
    Attach(pusher, Box({1, 1, 1}));
    // An impulse and a set velocity are both tried, because neither may move a kinematic body; it
    // moves only through MoveKinematic below.
    physics.AddForce(pusher, {0, 1000, 0}, ForceMode::Impulse);
    physics.SetVelocity(pusher, {0, 10, 0});
    Steps(10);
    EXPECT_EQ(physics.BodyPose(pusher).position, Vec3(0, 0.5f, 0));
    for (int i = 1; i <= 100; ++i) {
        // Each step gets its own target 0.05 m further on, from 0.05 to 5. One jump to the end
        // would not test pushing.
        physics.MoveKinematic(pusher, Pose{{0.05f * i, 0.5f, 0}, math::kIdentity});
        Steps(1);
    }
    EXPECT_NEAR(physics.BodyPose(pusher).position.x, 5.0f, 1e-4f);
    EXPECT_NEAR(physics.velocity(pusher).x, 2.5f, 1e-2f);  // derived from the motion: 0.05 m per 0.02 s
    // The pusher's front face ends at 5.5 and the crate is half a metre deep from its centre, so
    // the crate should be near 6. The limit allows a little overlap at the contact.
    EXPECT_GT(physics.BodyPose(crate).position.x, 5.9f);   // pushed ahead, not passed through
}

TEST_F(BodyTest, SwitchingKinematicHoldsAndReleasesTheBody) {
    const BodyId body = Ball({0, 10, 0}, BodyDesc{.kinematic = true});
    Steps(20);
    EXPECT_EQ(physics.BodyPose(body).position.y, 10.0f);
    physics.SetKinematic(body, false);
    EXPECT_FALSE(physics.IsKinematic(body));
    // In 0.4 s the body falls about 0.8 m, well past the 9.5 checked below.
    Steps(20);
    const float y = physics.BodyPose(body).position.y;
    EXPECT_LT(y, 9.5f);
    // The body is falling at this point. Turning kinematic must stop it where it is and clear its
    // velocity, not let it coast.
    physics.SetKinematic(body, true);
    Steps(20);
    EXPECT_EQ(physics.BodyPose(body).position.y, y);
    EXPECT_EQ(physics.velocity(body), Vec3(0));
}

TEST_F(BodyTest, BodyAddedAtRunTimeLandsAndRestsOnTheFloor) {
    Floor();
    // Lets the world run first, so the body joins a simulation already under way.
    Steps(30);
    const BodyId body = physics.AddBody(BodyDesc{.pose = {{0, 3, 0}, math::kIdentity}});
    Attach(body, Box({1, 1, 1}));
    // Falling 2.5 m takes about 0.7 s, which leaves over two of the three seconds for settling.
    Steps(150);
    EXPECT_NEAR(physics.BodyPose(body).position.y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(physics.velocity(body)), 0.05f);
}

TEST_F(BodyTest, BodiesOfEveryShapeRestOnAMeshFloor) {
    std::vector<Vec3> v = {{-20, 0, -20}, {20, 0, -20}, {20, 0, 20}, {-20, 0, 20}};
    std::vector<std::uint32_t> i = {0, 2, 1, 0, 3, 2};
    ColliderGeometry ground;
    ground.shape = ShapeKind::Mesh;
    // The mesh is created first and the collider refers to it by id.
    ground.mesh = physics.CreateMesh(v, i).id;
    Static(ground, {0, 0, 0});
    struct Case {
        ColliderGeometry shape;
        Vec3 local;
        // Equals how far the shape's lowest point lies below the body's origin. A box of half
        // height 0.25 raised by 0.25 has its bottom at the origin, so it rests at 0.
        float restY;  // body origin at rest
    };
    const Case cases[] = {
        {Sphere(0.5f), {}, 0.5f},
        {Box({1, 1, 1}), {}, 0.5f},
        {Capsule(0.3f, 1.8f), {}, 0.9f},
        {Capsule(0.3f, 1.8f, ShapeAxis::Y, {0, 0.9f, 0}), {}, 0.0f},  // origin at the feet
        {Box({0.5f, 0.5f, 0.5f}), {0, 0.25f, 0}, 0.0f},          // offset collider
    };
    std::vector<BodyId> bodies;
    float x = -8;
    for (const Case& c : cases) {
        // x grows inside the initialiser, placing the bodies at -5, -2, 1, 4 and 7, too far apart
        // to touch. With rotation frozen the capsules cannot topple, which would change their
        // resting height.
        const BodyId body = physics.AddBody(BodyDesc{.pose = {{x += 3, 2, 0}, math::kIdentity}, .freeze = kFreezeRotation});
        Attach(body, c.shape, c.local);
        bodies.push_back(body);
    }
    // Plus one body made of two colliders (a compound).
    const BodyId pair = physics.AddBody(BodyDesc{.pose = {{x + 3, 2, 0}, math::kIdentity}, .freeze = kFreezeRotation});
    // Each sphere is raised by its own radius, so the pair touches the floor with the body's
    // origin at height 0.
    Attach(pair, Sphere(0.25f), {-0.5f, 0.25f, 0});
    Attach(pair, Sphere(0.25f), {0.5f, 0.25f, 0});
    Steps(150);
    for (size_t k = 0; k < bodies.size(); ++k)
        EXPECT_NEAR(physics.BodyPose(bodies[k]).position.y, cases[k].restY, 0.03f) << "case " << k;
    EXPECT_NEAR(physics.BodyPose(pair).position.y, 0.0f, 0.03f);
}

TEST_F(BodyTest, InterpolatedRenderPoseBlendsTheLastTwoSteps) {
    BodyDesc d = Floating();
    d.interpolate = true;
    const BodyId body = Ball({0, 0, 0}, d);
    physics.SetVelocity(body, {1, 0, 0});
    // Two separate steps give two known poses to blend: x is about 0.02 after the first and 0.04
    // after the second, so a factor of 0.5 should give 0.03.
    Steps(1);
    const float before = physics.BodyPose(body).position.x;
    Steps(1);
    const float now = physics.BodyPose(body).position.x;
    EXPECT_NEAR(physics.RenderPose(body, 0.0f).position.x, before, 1e-6f);
    EXPECT_NEAR(physics.RenderPose(body, 0.5f).position.x, 0.5f * (before + now), 1e-6f);
    EXPECT_NEAR(physics.RenderPose(body, 1.0f).position.x, now, 1e-6f);
    // With interpolation off, the factor no longer matters and the latest pose is returned even
    // for 0.
    physics.SetInterpolate(body, false);
    EXPECT_EQ(physics.RenderPose(body, 0.0f).position.x, now);
}

TEST_F(BodyTest, RemovedBodyLeavesItsCollidersAsLevelGeometry) {
    // Kinematic, so the shelf stays at y = 2 until it is removed.
    const BodyId shelf = physics.AddBody(BodyDesc{.pose = {{0, 2, 0}, math::kIdentity}, .kinematic = true});
    const ColliderId board = Attach(shelf, Box({4, 0.2f, 4}), {0, 0.5f, 0});
    physics.RemoveBody(shelf);
    EXPECT_FALSE(physics.Contains(shelf));
    ASSERT_TRUE(physics.Contains(board));
    EXPECT_FALSE(physics.colliderBody(board).valid());
    // The collider keeps its place in the world, 2 + 0.5, although the body its offset was
    // measured from is gone.
    EXPECT_NEAR(physics.ColliderWorldPose(board).position.y, 2.5f, 1e-5f);
    const BodyId ball = Ball({0, 5, 0});
    Steps(100);
    // The board's top is at 2.5 + 0.1 = 2.6 and the ball's radius is 0.5. Landing there shows that
    // the collider left behind is still solid.
    EXPECT_NEAR(physics.BodyPose(ball).position.y, 2.6f + 0.5f, 0.05f);
}

TEST_F(BodyTest, EachChildCollidesOnlyWithTheLayersOfItsOwnLayer) {
    const int helpers = Layer("Collider");
    physics.SetLayersCollide(helpers, 0, false);
    Floor();
    const BodyId body = physics.AddBody(BodyDesc{.pose = {{0, 3, 0}, math::kIdentity}});
    Attach(body, Box({1, 1, 1}));                                      // rests on the floor
    Attach(body, Box({0.5f, 0.5f, 0.5f}), {0, -1, 0}, false, helpers);  // hangs below, passes through
    Steps(150);
    // At this height the small box spans -0.75 to -0.25, below the floor's surface. Had it
    // collided, it would have held the body up at about 1.25.
    EXPECT_NEAR(physics.BodyPose(body).position.y, 0.5f, 0.05f);
}

TEST_F(BodyTest, BrokenPosesAndNumbersAreMadeSafe) {
    const BodyId body = physics.AddBody(BodyDesc{.pose = {{NAN, 0, 0}, Quat(0, 0, 0, 0)}, .mass = -1, .drag = NAN});
    Attach(body, Sphere(0.5f));
    // The position is valid but the rotation has zero length and cannot be normalised, so the
    // position must be kept while the rotation is replaced.
    physics.SetBodyPose(body, Pose{{1, 2, 3}, Quat(0, 0, 0, 0)});
    physics.SetVelocity(body, {INFINITY, 0, 0});
    Steps(5);
    const Pose p = physics.BodyPose(body);
    EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.rotation.w));
    // The infinite velocity must not carry the body along x. Height is only checked to be finite,
    // because gravity still acts.
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);
    EXPECT_GT(physics.mass(body), 0.0f);
    EXPECT_EQ(physics.drag(body), 0.0f);
}

TEST_F(BodyTest, StaleHandlesReadAsAbsent) {
    const BodyId old = Ball({0, 0, 0});
    physics.RemoveBody(old);
    // Added straight after the removal, so the new body could take over the old one's storage; the
    // two handles must differ even then.
    const BodyId reused = Ball({1, 2, 3});
    EXPECT_NE(old, reused);
    EXPECT_FALSE(physics.Contains(old));
    // Reading through a stale handle gives a default pose instead of the new body's.
    EXPECT_EQ(physics.BodyPose(old).position, Vec3(0));
    // Writes through the stale handle must do nothing. The check on the reused body would show it
    // if they reached the wrong one.
    physics.SetBodyPose(old, Pose{{9, 9, 9}, math::kIdentity});
    physics.SetVelocity(old, {1, 1, 1});
    EXPECT_EQ(physics.BodyPose(reused).position, Vec3(1, 2, 3));
    EXPECT_FALSE(physics.Contains(BodyId{}));
}

}  // namespace
}  // namespace sw::testing

namespace sw::testing {
namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class StillSolidsTest : public PhysicsTest {};

TEST_F(StillSolidsTest, ABodyForStillSolidsLandsOnTheFloorAndOnAKinematicBodyButPassesDynamicOnesAndVolumes) {
    // Four drops side by side: on the floor, on a kinematic box, through a dynamic box resting
    // on the floor, through a trigger volume. The last two fall to the floor beside the box.
    Floor();
    // Drops a 0.3 m box from a height of 3 m at the given x. Its half height of 0.15 is what the
    // resting heights below add to the surface it lands on.
    auto drop = [&](float x) {
        BodyDesc d;
        d.pose.position = {x, 3, 0};
        d.stillSolidsOnly = true;
        const BodyId b = physics.AddBody(d);
        Attach(b, Box({0.3f, 0.3f, 0.3f}));
        return b;
    };
    const BodyId onFloor = drop(0);
    const BodyId onKinematic = drop(3);
    Attach(Body({3, 0.5f, 0}, true), Box({1, 1, 1}));
    const BodyId throughDynamic = drop(6);
    const BodyId resting = Body({6, 0.5f, 0});
    Attach(resting, Box({1, 1, 1}));
    const BodyId throughVolume = drop(9);
    // The volume spans y from 1 to 2, right across the falling box's way to the floor.
    const ColliderId volume = Static(Box({1, 1, 1}), {9, 1.5f, 0}, true);
    bool triggered = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // Events are read after each step and collected with |=, so contact in a single step is
        // enough to be noticed. The volume may be on either side of the pair.
        for (const TriggerEvent& e : physics.triggerEvents()) triggered |= e.a == volume || e.b == volume;
    }
    EXPECT_NEAR(physics.BodyPose(onFloor).position.y, 0.15f, 0.03f);
    EXPECT_NEAR(physics.BodyPose(onKinematic).position.y, 1.15f, 0.03f);
    EXPECT_NEAR(physics.BodyPose(throughDynamic).position.y, 0.15f, 0.03f) << "passed the dynamic box";
    EXPECT_NEAR(physics.BodyPose(resting).position.y, 0.5f, 0.02f) << "the box was not shoved";
    EXPECT_NEAR(physics.BodyPose(throughVolume).position.y, 0.15f, 0.03f);
    EXPECT_FALSE(triggered) << "no volume is set off";
}

}  // namespace
}  // namespace sw::testing
