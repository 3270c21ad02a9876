// The contract every physics backend keeps, run against Bullet and the NullPhysics stand-in
// before anything is simulated: handles and their staleness, settings read back clamped and
// normalised, velocities on frozen axes and kinematic bodies, poses as set and colliders
// following their body, what removing a body leaves, refusals with their status, the layers
// and world settings. The stand-in must not drift from the real backend here.

#include "platform/physics/bullet_physics.h"
#include "platform/physics/null_physics.h"
#include "platform/scene/layer_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace sw {
namespace {

struct Backend {
    const char* name;
    std::function<std::unique_ptr<PhysicsService>(const PhysicsConfig&)> make;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it a
// failure would show the struct's raw bytes instead of the backend's name.
void PrintTo(const Backend& backend, std::ostream* os) { *os << backend.name; }

// Shapes that every backend must accept, so a refusal in a test comes from whatever else the
// request holds. The refusal test also reads this radius back to see that a failed change left it
// alone.
const ColliderGeometry kBall{.shape = ShapeKind::Sphere, .radius = 0.5f};
const ColliderGeometry kCube{.shape = ShapeKind::Box, .size = {1, 1, 1}};

// Compares by distance, since composed poses carry rounding error. A NaN in the result fails too,
// because NaN is not less than the tolerance. Failures are reported at this helper's line, so
// `what` has to tell which check it was.
void ExpectNear(const Vec3& got, const Vec3& want, const char* what) {
    EXPECT_LT(glm::distance(got, want), 1e-5f) << what << ": (" << got.x << ", " << got.y << ", " << got.z << ")";
}

// GoogleTest builds a new fixture for each test and backend, so no handle or setting passes from
// one test to the next.
class PhysicsContract : public ::testing::TestWithParam<Backend> {
protected:
    // Starts from the default configuration; a test that needs another one replaces the service
    // before it creates anything.
    void SetUp() override { physics = GetParam().make(PhysicsConfig{}); }

    BodyId Body(Vec3 at, bool kinematic = false) {
        return physics->AddBody(BodyDesc{.pose = {at, math::kIdentity}, .kinematic = kinematic});
    }
    // For colliders that must be accepted. A refusal fails the test but still returns the id, so
    // the test carries on; cases that expect a refusal call AddCollider directly.
    ColliderId Add(const ColliderDesc& desc) {
        const Added<ColliderId> added = physics->AddCollider(desc);
        EXPECT_TRUE(added.ok()) << int(added.status);
        return added.id;
    }

    // Held by the interface type, so a test cannot lean on something only one backend offers.
    std::unique_ptr<PhysicsService> physics;
};

TEST_P(PhysicsContract, BodiesKeepTheirSettingsClampedAndNormalised) {
    // Most of these values are out of range on purpose: a rotation of length 2 that normalises to
    // identity, a negative mass, a drag that is not a number and a freeze mask with stray bits.
    const BodyId b = physics->AddBody(BodyDesc{.pose = {{1, 2, 3}, Quat(2, 0, 0, 0)},
                                               .mass = -5,
                                               .kinematic = true,
                                               .useGravity = false,
                                               .drag = NAN,
                                               .angularDrag = 0.3f,
                                               .freeze = 0xFF,
                                               .interpolate = true,
                                               .userData = 42});
    EXPECT_TRUE(physics->Contains(b));
    EXPECT_EQ(physics->bodyUserData(b), 42u);
    ExpectNear(physics->BodyPose(b).position, {1, 2, 3}, "position");
    EXPECT_NEAR(math::Angle(physics->BodyPose(b).rotation, math::kIdentity), 0.0f, 1e-3f);
    // -5 is raised to the smallest mass, 1e-4, rather than to zero.
    EXPECT_EQ(physics->mass(b), 1e-4f);
    // NaN drag reads back as 0, while the valid angular drag beside it is kept as given.
    EXPECT_EQ(physics->drag(b), 0.0f);
    EXPECT_EQ(physics->angularDrag(b), 0.3f);
    // Bits outside kFreezeAll are masked off, so 0xFF reads back as the full set of axes and
    // nothing more.
    EXPECT_EQ(physics->freeze(b), kFreezeAll);
    EXPECT_TRUE(physics->IsKinematic(b));
    EXPECT_FALSE(physics->usesGravity(b));
    EXPECT_TRUE(physics->interpolates(b));
    // One bad coordinate discards the whole position: {NaN, 1, 1} becomes the origin, not {0, 1,
    // 1}.
    EXPECT_EQ(physics->BodyPose(physics->AddBody(BodyDesc{.pose = {{NAN, 1, 1}, math::kIdentity}})).position, Vec3(0));

    // One setter call and the reading that must follow it. Both closures capture by reference and
    // act on the same body `b`.
    struct Case {
        const char* what;
        std::function<void()> set;
        std::function<bool()> holds;
    };
    // The cases run in order on one body, each starting from what the last one left. Mass goes
    // 1e-4, 3, 1e-4 and drag 0, 2, 0, so each clamp shows as a real change and not as a value that
    // was there already.
    const Case cases[] = {
        {"mass 3", [&] { physics->SetMass(b, 3); }, [&] { return physics->mass(b) == 3.0f; }},
        {"mass 0", [&] { physics->SetMass(b, 0); }, [&] { return physics->mass(b) == 1e-4f; }},
        {"drag 2", [&] { physics->SetDrag(b, 2); }, [&] { return physics->drag(b) == 2.0f; }},
        {"drag -1", [&] { physics->SetDrag(b, -1); }, [&] { return physics->drag(b) == 0.0f; }},
        {"angular drag infinite", [&] { physics->SetAngularDrag(b, INFINITY); }, [&] { return physics->angularDrag(b) == 0.0f; }},
        {"freeze with a stray bit", [&] { physics->SetFreeze(b, 0x40 | kFreezePositionY); },
         [&] { return physics->freeze(b) == kFreezePositionY; }},
        {"gravity on", [&] { physics->SetUseGravity(b, true); }, [&] { return physics->usesGravity(b); }},
        {"interpolation off", [&] { physics->SetInterpolate(b, false); }, [&] { return !physics->interpolates(b); }},
        {"dynamic", [&] { physics->SetKinematic(b, false); }, [&] { return !physics->IsKinematic(b); }},
    };
    for (const Case& c : cases) {
        c.set();
        EXPECT_TRUE(c.holds()) << c.what;
    }
}

TEST_P(PhysicsContract, VelocitiesStayZeroOnFrozenAxesAndOnKinematicBodies) {
    // Height and turning about x are frozen from the start, so y of the velocity and x of the
    // angular velocity must read 0 whatever is written.
    const BodyId b = physics->AddBody(BodyDesc{.freeze = kFreezePositionY | kFreezeRotationX});
    physics->SetVelocity(b, {1, 2, 3});
    EXPECT_EQ(physics->velocity(b), Vec3(1, 0, 3));
    // Adding obeys the freeze as setting does: {1, 0, 3} plus {1, 1, 1} gives {2, 0, 4}, with y
    // still 0.
    physics->AddVelocity(b, {1, 1, 1});
    EXPECT_EQ(physics->velocity(b), Vec3(2, 0, 4));
    // The set leaves {0, 2, 3} and the add makes it {0, 3, 4}.
    physics->SetAngularVelocity(b, {1, 2, 3});
    physics->AddAngularVelocity(b, {1, 1, 1});
    EXPECT_EQ(physics->angularVelocity(b), Vec3(0, 3, 4));
    // The write is dropped as a whole; taking over just its valid parts would have changed z from
    // 4 to 0.
    physics->SetVelocity(b, {NAN, 0, 0});  // ignored
    EXPECT_EQ(physics->velocity(b), Vec3(2, 0, 4));

    // SetFreeze replaces the mask instead of adding to it, so y and the x rotation are free again.
    // They still read 0 because freeing an axis gives it no speed.
    physics->SetFreeze(b, kFreezePositionX);  // freezing zeroes what moves on the axis now
    EXPECT_EQ(physics->velocity(b), Vec3(0, 0, 4));
    EXPECT_EQ(physics->angularVelocity(b), Vec3(0, 3, 4));

    physics->SetKinematic(b, true);  // the switch zeroes both
    EXPECT_EQ(physics->velocity(b), Vec3(0));
    EXPECT_EQ(physics->angularVelocity(b), Vec3(0));
    physics->SetVelocity(b, {5, 0, 0});
    physics->AddAngularVelocity(b, {5, 0, 0});
    EXPECT_EQ(physics->velocity(b), Vec3(0));
    EXPECT_EQ(physics->angularVelocity(b), Vec3(0));
}

TEST_P(PhysicsContract, PosesAsSetAreReadBackAndCollidersFollowTheirBody) {
    const BodyId b = Body({0, 1, 0});
    // A collider's pose is relative to its body when it has one: {0, 1, 0} plus {1, 0, 0} puts it
    // at {1, 1, 0}. Without a body, as for `loose`, the same field is a world pose.
    const ColliderId onBody = Add({.geometry = kCube, .pose = {{1, 0, 0}, math::kIdentity}, .body = b});
    const Quat quarter = math::AngleAxis(90, math::kUp);
    const ColliderId loose = Add({.geometry = kBall, .pose = {{5, 0, 0}, quarter}});
    ExpectNear(physics->ColliderWorldPose(onBody).position, {1, 1, 0}, "collider on the body");
    ExpectNear(physics->ColliderWorldPose(loose).position, {5, 0, 0}, "collider without a body");
    EXPECT_NEAR(math::Angle(physics->colliderPose(loose).rotation, quarter), 0.0f, 1e-3f);

    // A quarter turn about the up axis takes the local offset {1, 0, 0} to {0, 0, -1}, so the
    // collider lands at {0, 1, -1}. Its own pose stays as it was, being relative to the body.
    physics->SetBodyPose(b, {{0, 1, 0}, quarter});
    ExpectNear(physics->BodyPose(b).position, {0, 1, 0}, "turned body");
    ExpectNear(physics->ColliderWorldPose(onBody).position, {0, 1, -1}, "collider of the turned body");
    ExpectNear(physics->colliderPose(onBody).position, {1, 0, 0}, "collider's own pose");
    physics->SetBodyPose(b, {{NAN, 0, 0}, math::kIdentity});  // ignored
    ExpectNear(physics->BodyPose(b).position, {0, 1, 0}, "after a broken pose");
    // With no step taken there is no earlier pose to blend from, so even halfway between steps the
    // drawn pose is the body's own.
    ExpectNear(physics->RenderPose(b, 0.5f).position, {0, 1, 0}, "drawn pose before any step");

    const BodyId lift = Body({0, 0, 0}, /*kinematic=*/true);
    // The new pose can be read at once, without waiting for a step.
    physics->MoveKinematic(lift, {{0, 3, 0}, math::kIdentity});
    ExpectNear(physics->BodyPose(lift).position, {0, 3, 0}, "kinematic move");

    physics->SetColliderPose(loose, {{6, 0, 0}, math::kIdentity});
    ExpectNear(physics->ColliderWorldPose(loose).position, {6, 0, 0}, "moved collider");
    // The pose passed in replaces the collider's old one and is read in the new body's space: the
    // lift at {0, 3, 0} plus {0, 0, 1} gives {0, 3, 1}.
    ASSERT_EQ(physics->AttachCollider(loose, lift, {{0, 0, 1}, math::kIdentity}), PhysicsStatus::Ok);
    EXPECT_EQ(physics->colliderBody(loose), lift);
    ExpectNear(physics->ColliderWorldPose(loose).position, {0, 3, 1}, "attached collider");
    // An empty body id is a valid request here and means detach; the pose is then a world pose.
    ASSERT_EQ(physics->AttachCollider(loose, BodyId{}, {{2, 0, 0}, math::kIdentity}), PhysicsStatus::Ok);
    EXPECT_FALSE(physics->colliderBody(loose).valid());
    ExpectNear(physics->ColliderWorldPose(loose).position, {2, 0, 0}, "detached collider");
}

TEST_P(PhysicsContract, RemovingABodyEndsItsJointsAndLeavesItsCollidersInPlace) {
    const BodyId shoulder = Body({0, 2, 0});
    const BodyId arm = Body({0, 1, 0});
    Add({.geometry = kCube, .body = shoulder});
    const ColliderId hand = Add({.geometry = kCube, .pose = {{0, -0.5f, 0}, math::kIdentity}, .body = arm});
    // The elbow joins both bodies, while the hook names only the shoulder. Removing the arm must
    // therefore end the first and spare the second.
    const Added<JointId> elbow = physics->AddJoint({.body = arm, .connected = shoulder, .anchor = {0, 1.5f, 0}});
    const Added<JointId> hook = physics->AddJoint({.body = shoulder, .anchor = {0, 2.5f, 0}});
    ASSERT_TRUE(elbow.ok() && hook.ok());

    physics->RemoveBody(arm);
    EXPECT_FALSE(physics->Contains(arm));
    EXPECT_FALSE(physics->Contains(elbow.id));
    EXPECT_TRUE(physics->Contains(hook.id));
    ASSERT_TRUE(physics->Contains(hand));
    EXPECT_FALSE(physics->colliderBody(hand).valid());
    // The arm stood at {0, 1, 0} and the hand hung 0.5 below it, hence {0, 0.5, 0}. The stored
    // pose has to be rewritten from local to world, or the hand would jump to {0, -0.5, 0}.
    ExpectNear(physics->ColliderWorldPose(hand).position, {0, 0.5f, 0}, "collider left behind");
    ExpectNear(physics->colliderPose(hand).position, {0, 0.5f, 0}, "its pose, now a world pose");
}

TEST_P(PhysicsContract, StaleHandlesReadAsAbsentAndIgnoreWrites) {
    // Settings here differ from what an absent object reads as, so the zeros below cannot be
    // leftovers.
    const BodyId b = physics->AddBody(BodyDesc{.mass = 2, .userData = 7});
    const ColliderId c = Add({.geometry = kBall, .body = b, .layer = 3, .trigger = true, .userData = 9});
    const JointId j = physics->AddJoint({.body = b}).id;
    const CollisionMeshId m =
        physics->CreateMesh(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, std::vector<std::uint32_t>{0, 2, 1}).id;
    ASSERT_TRUE(j.valid() && m.valid());
    // The body goes after its collider and joint, because removing it first would already detach
    // the one and end the other.
    physics->RemoveCollider(c);
    physics->RemoveJoint(j);
    physics->RemoveBody(b);
    physics->DestroyMesh(m);

    EXPECT_FALSE(physics->Contains(b));
    EXPECT_FALSE(physics->Contains(c));
    EXPECT_FALSE(physics->Contains(j));
    EXPECT_EQ(physics->bodyUserData(b), 0u);
    EXPECT_EQ(physics->mass(b), 0.0f);
    EXPECT_EQ(physics->BodyPose(b).position, Vec3(0));
    EXPECT_EQ(physics->colliderUserData(c), 0u);
    EXPECT_EQ(physics->colliderLayer(c), 0);
    EXPECT_FALSE(physics->IsTrigger(c));
    EXPECT_FALSE(physics->colliderEnabled(c));
    // A stale collider reads as a box even though it was added as a ball: the answer is a fixed
    // fallback, not the old data.
    EXPECT_EQ(physics->geometry(c).shape, ShapeKind::Box);
    EXPECT_EQ(physics->SetGeometry(c, kBall), PhysicsStatus::UnknownCollider);
    EXPECT_EQ(physics->AttachCollider(c, BodyId{}, Pose{}), PhysicsStatus::UnknownCollider);
    EXPECT_EQ(physics->SetTrigger(c, false), PhysicsStatus::UnknownCollider);
    EXPECT_EQ(physics->SetColliderLayer(c, 1), PhysicsStatus::UnknownCollider);
    // This request has no body and is no trigger, so the destroyed mesh is the only ground for
    // refusing it.
    ColliderGeometry onMesh{.shape = ShapeKind::Mesh, .mesh = m};
    EXPECT_EQ(physics->AddCollider({.geometry = onMesh}).status, PhysicsStatus::UnknownMesh);

    // A new body may reuse the slot; the old handle still names nothing.
    const BodyId again = physics->AddBody(BodyDesc{.mass = 4});
    // Handles must differ even when the slot is the same. If the slot alone decided, the writes
    // below would give the new body mass 9 and move it to {9, 9, 9}.
    EXPECT_NE(again, b);
    physics->SetMass(b, 9);
    physics->SetBodyPose(b, {{9, 9, 9}, math::kIdentity});
    EXPECT_EQ(physics->mass(again), 4.0f);
    EXPECT_EQ(physics->BodyPose(again).position, Vec3(0));
    EXPECT_FALSE(physics->Contains(b));
    EXPECT_FALSE(physics->Contains(BodyId{}));
}

TEST_P(PhysicsContract, RefusedRequestsSayWhyAndChangeNothing) {
    const BodyId body = Body({0, 0, 0});
    const CollisionMeshId mesh =
        physics->CreateMesh(std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, std::vector<std::uint32_t>{0, 2, 1}).id;
    const ColliderGeometry onMesh{.shape = ShapeKind::Mesh, .mesh = mesh};
    // Each case spoils one thing in a request, so the status can be tied to that one rule.
    struct Case {
        const char* what;
        ColliderDesc desc;
        PhysicsStatus status;
    };
    const Case cases[] = {
        {"flat box", {.geometry = {.shape = ShapeKind::Box, .size = {1, 0, 1}}}, PhysicsStatus::InvalidShape},
        {"sphere of no radius", {.geometry = {.shape = ShapeKind::Sphere, .radius = 0}}, PhysicsStatus::InvalidShape},
        {"capsule of infinite height", {.geometry = {.shape = ShapeKind::Capsule, .height = INFINITY}},
         PhysicsStatus::InvalidShape},
        {"centre not a number", {.geometry = {.shape = ShapeKind::Sphere, .center = {0, NAN, 0}}}, PhysicsStatus::InvalidShape},
        {"position not a number", {.geometry = kBall, .pose = {{NAN, 0, 0}, math::kIdentity}}, PhysicsStatus::InvalidShape},
        {"mesh on a body", {.geometry = onMesh, .body = body}, PhysicsStatus::MeshMustBeStatic},
        {"mesh trigger", {.geometry = onMesh, .trigger = true}, PhysicsStatus::MeshMustBeStatic},
        {"unknown mesh", {.geometry = {.shape = ShapeKind::Mesh, .mesh = CollisionMeshId{4242}}}, PhysicsStatus::UnknownMesh},
        {"unknown body", {.geometry = kBall, .body = BodyId{777}}, PhysicsStatus::UnknownBody},
        {"layer -1", {.geometry = kBall, .layer = -1}, PhysicsStatus::InvalidLayer},
        {"layer 32", {.geometry = kBall, .layer = 32}, PhysicsStatus::InvalidLayer},
    };
    for (const Case& c : cases) {
        const Added<ColliderId> added = physics->AddCollider(c.desc);
        // A refusal must give both the reason and an invalid id, so a caller may test either.
        EXPECT_EQ(added.status, c.status) << c.what;
        EXPECT_FALSE(added.id.valid()) << c.what;
    }
    const std::vector<Vec3> corner{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Indices come in threes, so two make no triangle. In the next check index 3 is one past the
    // last of three vertices.
    EXPECT_EQ(physics->CreateMesh(corner, std::vector<std::uint32_t>{0, 2}).status, PhysicsStatus::InvalidShape);
    EXPECT_EQ(physics->CreateMesh(corner, std::vector<std::uint32_t>{0, 2, 3}).status, PhysicsStatus::InvalidShape);
    EXPECT_EQ(physics->CreateMesh(std::vector<Vec3>{{0, 0, 0}, {1, NAN, 0}, {0, 0, 1}}, std::vector<std::uint32_t>{0, 2, 1})
                  .status,
              PhysicsStatus::InvalidShape);

    const ColliderId ball = Add({.geometry = kBall, .body = body});
    // Failed changes must leave the collider as it was, which the readings of radius, layer and
    // body after them confirm.
    EXPECT_EQ(physics->SetGeometry(ball, {.shape = ShapeKind::Sphere, .radius = -1}), PhysicsStatus::InvalidShape);
    // The mesh itself is valid; it is refused because this collider sits on a body.
    EXPECT_EQ(physics->SetGeometry(ball, onMesh), PhysicsStatus::MeshMustBeStatic);
    EXPECT_EQ(physics->geometry(ball).radius, 0.5f);
    EXPECT_EQ(physics->SetColliderLayer(ball, 32), PhysicsStatus::InvalidLayer);
    EXPECT_EQ(physics->colliderLayer(ball), 0);
    EXPECT_EQ(physics->AttachCollider(ball, BodyId{555}, Pose{}), PhysicsStatus::UnknownBody);
    EXPECT_EQ(physics->AttachCollider(ball, body, {{INFINITY, 0, 0}, math::kIdentity}), PhysicsStatus::InvalidShape);
    EXPECT_EQ(physics->colliderBody(ball), body);
    // The same mesh is accepted with no body and no trigger flag. The rule then has to hold for
    // later changes too, so it can neither become a trigger nor be attached.
    const ColliderId ground = Add({.geometry = onMesh});
    EXPECT_EQ(physics->SetTrigger(ground, true), PhysicsStatus::MeshMustBeStatic);
    EXPECT_FALSE(physics->IsTrigger(ground));
    EXPECT_EQ(physics->AttachCollider(ground, body, Pose{}), PhysicsStatus::MeshMustBeStatic);
    EXPECT_EQ(physics->SetGeometry(ground, {.shape = ShapeKind::Mesh, .mesh = CollisionMeshId{4242}}),
              PhysicsStatus::UnknownMesh);

    EXPECT_EQ(physics->AddJoint({.body = BodyId{}}).status, PhysicsStatus::UnknownBody);
    // An id that names no body is refused, unlike leaving `connected` empty, which the hook in the
    // removal test shows to be allowed.
    EXPECT_EQ(physics->AddJoint({.body = body, .connected = BodyId{999}}).status, PhysicsStatus::UnknownBody);
    EXPECT_EQ(physics->AddJoint({.body = body, .connected = body}).status, PhysicsStatus::SameBody);
    EXPECT_EQ(physics->AddJoint({.body = body, .anchor = {0, NAN, 0}}).status, PhysicsStatus::InvalidShape);
}

TEST_P(PhysicsContract, LayersAndWorldSettingsAreTheConfigurations) {
    // A layer's number is its place in the list: Default 0, Ghost 1, Wall 2.
    const LayerTable table{.names = {"Default", "Ghost", "Wall"}, .ignoredPairs = {{"Ghost", "Wall"}}};
    PhysicsConfig config;
    config.layers = PhysicsLayers::From(table);
    config.gravity = {0, -2, 0};
    config.fixedStep = -1;  // not > 0: the default step
    // Replaces the service SetUp made; the configuration is read when a backend is built.
    physics = GetParam().make(config);

    EXPECT_EQ(physics->layers().Find("Wall"), 2);
    EXPECT_EQ(physics->layers().Name(1), "Ghost");
    EXPECT_FALSE(physics->layers().Collide(1, 2));
    EXPECT_TRUE(physics->layers().Collide(0, 2));
    // Set as (0, 31) and read as (31, 0), since the relation has no direction. The mask of layer 0
    // then lacks bit 31 alone, which also shows that the call with layer 32 changed nothing.
    physics->SetLayersCollide(0, 31, false);
    physics->SetLayersCollide(0, 32, false);  // ignored
    EXPECT_FALSE(physics->layers().Collide(31, 0));
    EXPECT_EQ(physics->layers().CollisionMask(0), ~(LayerMask(1) << 31));

    EXPECT_EQ(physics->gravity(), Vec3(0, -2, 0));
    physics->SetGravity({0, -9, 0});
    EXPECT_EQ(physics->gravity(), Vec3(0, -9, 0));
    EXPECT_EQ(physics->fixedStep(), 0.02f);

    // Of these six only 0.02 and 0.01 count. Infinity is refused along with zero, negative and NaN
    // lengths, and a step need not be as long as fixedStep.
    for (float seconds : {0.02f, 0.0f, -1.0f, NAN, INFINITY, 0.01f}) physics->Step(seconds);
    EXPECT_EQ(physics->stepCount(), 2u);  // only the steps of a length > 0
    EXPECT_TRUE(physics->triggerEvents().empty());
}

TEST_P(PhysicsContract, QueriesInAnEmptyWorldFindNothing) {
    EXPECT_FALSE(physics->RayCast({.direction = {0, -1, 0}}).hit);
    EXPECT_TRUE(physics->RayCastAll(RayQuery{}).hits.empty());
    EXPECT_TRUE(physics->SweepSphereAll(SphereSweepQuery{.maxDistance = 10}).hits.empty());
    EXPECT_TRUE(physics->OverlapSphere(OverlapSphereQuery{.radius = 100}).colliders.empty());
    // The walker's own ball is now the sole collider and overlaps the pose asked about, yet a body
    // is never inside itself.
    const BodyId walker = Body({0, 0, 0});
    Add(ColliderDesc{.geometry = kBall, .body = walker});
    const PushOutResult clear = physics->PushOutOfStatic(walker, Pose{{0, 0, 0}, math::kIdentity});
    EXPECT_FALSE(clear.inside);
    EXPECT_EQ(clear.offset, Vec3(0));
    physics->RemoveBody(walker);
    EXPECT_FALSE(physics->PushOutOfStatic(walker, Pose{{0, 0, 0}, math::kIdentity}).inside) << "a stale body";
}

// The last argument turns each backend's name into the test's suffix. GoogleTest needs these to be
// unique and free of spaces and punctuation, so a new backend's name must be too.
INSTANTIATE_TEST_SUITE_P(
    Backends, PhysicsContract,
    ::testing::Values(Backend{"Bullet", [](const PhysicsConfig& c) { return std::make_unique<BulletPhysics>(c); }},
                      Backend{"Null", [](const PhysicsConfig& c) { return std::make_unique<NullPhysics>(c); }}),
    [](const ::testing::TestParamInfo<Backend>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw
