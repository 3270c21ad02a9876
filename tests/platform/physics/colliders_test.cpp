// Collider changes at run time: size, centre, height, axis and kind, also while overlapping;
// attaching and detaching; layers; refused requests and their status.

#include "physics_fixture.h"

namespace sw::testing {
namespace {

// Changes colliders in a live physics world and reads the effect back through trigger events,
// downward rays and returned statuses. Overlap tests hold a weightless ball still, alter one of
// the two shapes, then step once, because trigger events come from a step. Shape tests cast
// DropDistance rays and turn the measured distance into the height of the surface hit; several do
// so with no step after the change, so queries have to see it directly. Refusal tests compare the
// status, then show that the earlier state is still in place.
class ColliderTest : public PhysicsTest {
protected:
    // Distance from (x, 10, 0) straight down to the first thing hit.
    float DropDistance(float x = 0) {
        // The ray starts at height 10, so a surface at height h gives 10 - h; a top at 2 reads as
        // 8. A miss gives -1, which no real distance can equal.
        const RayResult r = physics.RayCast({.origin = {x, 10, 0}, .direction = {0, -1, 0}});
        return r.hit ? r.nearest.distance : -1.0f;
    }
    // Gravity is off so the ball stays where it was put, and only a change of shape can start or
    // end an overlap.
    std::pair<BodyId, ColliderId> FloatingBall(Vec3 at) {
        const BodyId body = physics.AddBody(BodyDesc{.pose = {at, math::kIdentity}, .useGravity = false});
        return {body, Attach(body, Sphere(0.25f))};
    }
};

// The ball spans x = 1.75 to 2.25. A volume of radius 1 ends 0.75 m short of it, while radius 2
// reaches into it, so resizing alone has to produce the enter and the exit.
TEST_F(ColliderTest, GrowingAndShrinkingAVolumeAroundABodyEntersAndExits) {
    auto [body, ball] = FloatingBall({2, 0, 0});
    const ColliderId volume = Static(Sphere(1), {0, 0, 0}, true);
    EXPECT_TRUE(StepPhases(ball, volume).empty());
    ASSERT_EQ(physics.SetGeometry(volume, Sphere(2)), PhysicsStatus::Ok);
    EXPECT_EQ(StepPhases(ball, volume), Phases{kEnter});
    EXPECT_EQ(StepPhases(ball, volume), Phases{kStay});
    ASSERT_EQ(physics.SetGeometry(volume, Sphere(1)), PhysicsStatus::Ok);
    EXPECT_EQ(StepPhases(ball, volume), Phases{kExit});
    (void)body;
}

TEST_F(ColliderTest, ReshapingWhileInsideKeepsStayingWithoutExitOrEnter) {
    auto [body, ball] = FloatingBall({0, 0, 0});
    const ColliderId volume = Static(Box({4, 4, 4}), {0, 0, 0}, true);
    EXPECT_EQ(StepPhases(ball, volume), Phases{kEnter});
    // Each shape differs from the one before in size, centre, axis or kind, yet all contain the
    // ball at the origin. The shifted box, for instance, spans x = -1.5 to 2.5.
    const ColliderGeometry shapes[] = {Box({4, 4, 4}, {0.5f, 0, 0}), Box({3, 5, 3}), Sphere(1.5f),
                                       Capsule(1, 4, ShapeAxis::X), Capsule(1, 4, ShapeAxis::Z, {0, 0.2f, 0}), Box({4, 4, 4})};
    for (const ColliderGeometry& g : shapes) {
        ASSERT_EQ(physics.SetGeometry(volume, g), PhysicsStatus::Ok);
        // The whole event list is compared, so an exit and enter pair caused by swapping the shape
        // would fail even if a stay came with it.
        EXPECT_EQ(StepPhases(ball, volume), Phases{kStay});
        EXPECT_EQ(physics.geometry(volume).shape, g.shape);
    }
    // The same from the body's side: its own collider reshaped inside the volume.
    for (float r : {0.3f, 0.6f, 0.2f}) {
        ASSERT_EQ(physics.SetGeometry(ball, Sphere(r)), PhysicsStatus::Ok);
        EXPECT_EQ(StepPhases(ball, volume), Phases{kStay});
    }
    (void)body;
}

TEST_F(ColliderTest, CapsuleCentreHeightRadiusAndAxisAreSeenAtOnce) {
    // A kinematic body does not fall, so the capsule's top depends on its geometry alone. No step
    // runs in this test.
    const BodyId body = Body({0, 0, 0}, /*kinematic=*/true);
    const ColliderId capsule = Attach(body, Capsule(0.5f, 2));
    struct Case {
        ColliderGeometry geometry;
        float top;  // height of the capsule's top [m]
    };
    // An upright capsule's top is its centre height plus the larger of half its height and its
    // radius; a lying one's is centre height plus radius. Height 4 at centre 0 gives 2 upright but
    // 0.5 along X with radius 0.5. For radius 0.2 and height 0.3, half the height is 0.15, so the
    // radius wins.
    const Case cases[] = {
        {Capsule(0.5f, 2), 1.0f},
        {Capsule(0.5f, 4), 2.0f},
        {Capsule(0.5f, 2, ShapeAxis::Y, {0, 1, 0}), 2.0f},  // standing: centre at half height
        {Capsule(0.5f, 1, ShapeAxis::Y, {0, 0.5f, 0}), 1.0f},  // crouched
        {Capsule(0.5f, 4, ShapeAxis::X), 0.5f},
        {Capsule(1.0f, 4, ShapeAxis::Z), 1.0f},
        {Capsule(0.2f, 0.3f), 0.2f},  // shorter than its diameter: a sphere
    };
    for (const Case& c : cases) {
        ASSERT_EQ(physics.SetGeometry(capsule, c.geometry), PhysicsStatus::Ok);
        EXPECT_NEAR(DropDistance(), 10 - c.top, 1e-3f) << "height " << c.geometry.height;
    }
}

TEST_F(ColliderTest, ReshapedBodyRestsOnItsNewShape) {
    Floor();
    const BodyId body = physics.AddBody(BodyDesc{.pose = {{0, 0.2f, 0}, math::kIdentity}, .freeze = kFreezeRotation});
    // The centre sits at half the height, which puts the capsule's bottom at the body's origin.
    // Both the tall and the short shape therefore rest with the body at y = 0, and only the top
    // moves, from 2 to 1. Frozen rotation keeps it upright.
    const ColliderId capsule = Attach(body, Capsule(0.4f, 2, ShapeAxis::Y, {0, 1, 0}));
    Steps(60);
    EXPECT_NEAR(physics.BodyPose(body).position.y, 0.0f, 0.03f);
    EXPECT_NEAR(DropDistance(), 8.0f, 0.05f);
    physics.SetGeometry(capsule, Capsule(0.4f, 1, ShapeAxis::Y, {0, 0.5f, 0}));
    Steps(30);
    EXPECT_NEAR(physics.BodyPose(body).position.y, 0.0f, 0.03f);
    EXPECT_NEAR(DropDistance(), 9.0f, 0.05f);
}

TEST_F(ColliderTest, AttachingMovesAColliderWithTheBodyAndDetachingLeavesIt) {
    const ColliderId plank = Static(Box({1, 0.2f, 1}), {5, 5, 0});
    const BodyId body = physics.AddBody(BodyDesc{.pose = {{5, 5, 0}, math::kIdentity}});
    ASSERT_EQ(physics.AttachCollider(plank, body, Pose{}), PhysicsStatus::Ok);
    EXPECT_EQ(physics.colliderBody(plank), body);
    Steps(25);
    const float fallen = physics.ColliderWorldPose(plank).position.y;
    EXPECT_LT(fallen, 4.0f);
    // An empty body id detaches the collider, and the pose is then its place in the world rather
    // than an offset from a body.
    ASSERT_EQ(physics.AttachCollider(plank, BodyId{}, Pose{{5, fallen, 0}, math::kIdentity}), PhysicsStatus::Ok);
    Steps(25);
    // Exact equality is meant: with no body to carry it, the plank must not move at all. The ray
    // then meets its top, half of the 0.2 m thickness above the centre.
    EXPECT_EQ(physics.ColliderWorldPose(plank).position.y, fallen);
    EXPECT_NEAR(DropDistance(5), 10 - fallen - 0.1f, 1e-3f);
}

TEST_F(ColliderTest, ChangingTheLayerChangesWhatMasksSee) {
    const ColliderId box = Static(Box({1, 1, 1}), {0, 0, 0});
    const LayerMask marbles = physics.layers().Mask({"Marble"});
    // Static puts the box on layer 0 by default, so a mask holding only Marble passes through it
    // until the layer is changed.
    EXPECT_FALSE(physics.RayCast({.origin = {0, 10, 0}, .direction = {0, -1, 0}, .mask = marbles}).hit);
    ASSERT_EQ(physics.SetColliderLayer(box, Layer("Marble")), PhysicsStatus::Ok);
    EXPECT_EQ(physics.colliderLayer(box), Layer("Marble"));
    EXPECT_TRUE(physics.RayCast({.origin = {0, 10, 0}, .direction = {0, -1, 0}, .mask = marbles}).hit);
}

TEST_F(ColliderTest, BadRequestsAreRefusedWithAStatusAndChangeNothing) {
    const BodyId body = Body({0, 0, 0});
    // The index order 0, 2, 1 makes the triangle face up. The mesh itself is valid, so the later
    // refusals concern how it is used.
    auto mesh = physics.CreateMesh(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, std::vector<std::uint32_t>{0, 2, 1});
    ASSERT_TRUE(mesh.ok());
    ColliderGeometry meshShape;
    meshShape.shape = ShapeKind::Mesh;
    meshShape.mesh = mesh.id;
    ColliderGeometry unknownMesh = meshShape;
    unknownMesh.mesh = CollisionMeshId{12345};
    struct Case {
        const char* what;
        ColliderDesc desc;
        PhysicsStatus status;
    };
    const Case cases[] = {
        {"box of zero size", {.geometry = Box({1, 0, 1})}, PhysicsStatus::InvalidShape},
        {"negative radius", {.geometry = Sphere(-1)}, PhysicsStatus::InvalidShape},
        {"capsule of no height", {.geometry = Capsule(0.5f, 0)}, PhysicsStatus::InvalidShape},
        {"centre not a number", {.geometry = Sphere(1, {NAN, 0, 0})}, PhysicsStatus::InvalidShape},
        {"mesh on a body", {.geometry = meshShape, .body = body}, PhysicsStatus::MeshMustBeStatic},
        {"mesh trigger", {.geometry = meshShape, .trigger = true}, PhysicsStatus::MeshMustBeStatic},
        {"unknown mesh", {.geometry = unknownMesh}, PhysicsStatus::UnknownMesh},
        {"unknown body", {.geometry = Sphere(1), .body = BodyId{777}}, PhysicsStatus::UnknownBody},
        {"layer 32", {.geometry = Sphere(1), .layer = 32}, PhysicsStatus::InvalidLayer},
    };
    for (const Case& c : cases) {
        const auto added = physics.AddCollider(c.desc);
        EXPECT_EQ(added.status, c.status) << c.what;
        EXPECT_FALSE(added.id.valid()) << c.what;
    }
    // The last index is 1, but there is only one vertex, so it points past the end of the list.
    EXPECT_EQ(physics.CreateMesh(std::vector<Vec3>{{0, 0, 0}}, std::vector<std::uint32_t>{0, 0, 1}).status,
              PhysicsStatus::InvalidShape);

    const ColliderId ball = Attach(body, Sphere(1));
    EXPECT_EQ(physics.SetGeometry(ball, Sphere(0)), PhysicsStatus::InvalidShape);
    // The refused radius of 0 must leave the accepted radius of 1 in force.
    EXPECT_EQ(physics.geometry(ball).radius, 1.0f);
    EXPECT_EQ(physics.SetGeometry(ball, meshShape), PhysicsStatus::MeshMustBeStatic);
    EXPECT_EQ(physics.SetColliderLayer(ball, -1), PhysicsStatus::InvalidLayer);
    // The same mesh is accepted without a body and as a solid, which shows that the trigger flag
    // and the attachment are what get refused next.
    const ColliderId ground = Static(meshShape, {0, 0, 0});
    EXPECT_EQ(physics.SetTrigger(ground, true), PhysicsStatus::MeshMustBeStatic);
    EXPECT_EQ(physics.AttachCollider(ground, body, Pose{}), PhysicsStatus::MeshMustBeStatic);
    physics.RemoveCollider(ball);
    // An id kept after removal is reported as unknown, even though the requested shape is valid.
    EXPECT_EQ(physics.SetGeometry(ball, Sphere(1)), PhysicsStatus::UnknownCollider);
}

TEST_F(ColliderTest, MeshKeepsWorkingAfterItsHandleIsDestroyed) {
    std::vector<Vec3> v = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    std::vector<std::uint32_t> i = {0, 2, 1, 0, 3, 2};
    auto mesh = physics.CreateMesh(v, i);
    ColliderGeometry g;
    g.shape = ShapeKind::Mesh;
    g.mesh = mesh.id;
    Static(g, {0, 1, 0});
    // The collider still needs the triangles after the handle has gone. The sheet lies at y = 1,
    // so the ray from 10 must still measure 9.
    physics.DestroyMesh(mesh.id);
    EXPECT_NEAR(DropDistance(), 9.0f, 1e-4f);
}

}  // namespace
}  // namespace sw::testing
