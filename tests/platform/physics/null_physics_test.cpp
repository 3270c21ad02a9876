// What the NullPhysics stand-in does beyond the shared contract (contract_test.cpp): nothing
// moves, meets or is hit however long it steps; the same calls give the same handles; and a
// world built on it runs the physics components, so component tests need no simulation.

#include "platform/physics/box_collider.h"
#include "platform/physics/null_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace sw {
namespace {

const ColliderGeometry kBall{.shape = ShapeKind::Sphere, .radius = 0.5f};

TEST(NullPhysics, NothingMovesMeetsOrIsHitWhenStepped) {
    NullPhysics physics;
    const BodyId falling = physics.AddBody(BodyDesc{.pose = {{0, 5, 0}, math::kIdentity}});
    physics.AddCollider({.geometry = kBall, .body = falling});
    physics.SetVelocity(falling, {1, 0, 0});
    physics.AddForce(falling, {0, 100, 0}, ForceMode::Impulse);
    physics.SetDrive(falling, {.target = {{9, 9, 9}, math::kIdentity}});
    const ColliderId volume =
        physics.AddCollider({.geometry = kBall, .pose = {{0, 5, 0}, math::kIdentity}, .trigger = true}).id;
    for (int i = 0; i < 50; ++i) physics.Step(physics.fixedStep());

    EXPECT_EQ(physics.stepCount(), 50u);
    EXPECT_EQ(physics.BodyPose(falling).position, Vec3(0, 5, 0));
    EXPECT_EQ(physics.velocity(falling), Vec3(1, 0, 0));  // kept, never integrated
    EXPECT_TRUE(physics.triggerEvents().empty());
    EXPECT_FALSE(physics.RayCast({.origin = {0, 10, 0}, .direction = {0, -1, 0}}).hit);
    EXPECT_TRUE(physics.OverlapSphere({.center = {0, 5, 0}, .radius = 2}).colliders.empty());
    EXPECT_TRUE(physics.Contains(volume));
}

TEST(NullPhysics, TheSameCallsGiveTheSameHandles) {
    auto run = [] {
        NullPhysics physics;
        std::vector<std::uint32_t> handles;
        const BodyId a = physics.AddBody({});
        const BodyId b = physics.AddBody({});
        physics.RemoveBody(a);
        handles.push_back(physics.AddBody({}).value);  // reuses a's slot, a new generation
        handles.push_back(b.value);
        handles.push_back(physics.AddCollider({.geometry = kBall, .body = b}).id.value);
        handles.push_back(physics.AddJoint({.body = b}).id.value);
        return handles;
    };
    const std::vector<std::uint32_t> first = run();
    EXPECT_EQ(run(), first);
    EXPECT_NE(first[0], first[1]);
}

// Counts the contacts a component receives.
class ContactCount : public Component {
public:
    int contacts = 0;
    void OnTriggerEnter(Collider&) override { ++contacts; }
    void OnTriggerStay(Collider&) override { ++contacts; }
};

TEST(NullPhysics, AWorldOnItRunsThePhysicsComponentsWithoutSimulating) {
    // Arrange: a crate with a body over a pickup volume, in a world whose physics is the stand-in.
    World world;
    PhysicsSystem& system = PhysicsSystem::Install(world, std::make_unique<NullPhysics>(PhysicsSystem::ConfigFor(world)));
    Object* crate = world.CreateObject("Crate");
    crate->transform().SetPosition({0, 3, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    crate->AddComponent<BoxCollider>();
    auto* crateContacts = crate->AddComponent<ContactCount>();
    Object* pickup = world.CreateObject("Pickup");
    pickup->transform().SetPosition({0, 3, 0});
    pickup->AddComponent<SphereCollider>()->isTrigger = true;

    // Step: a second of frames, then a move by code and frames past the next physics step.
    testing::RunFrames(world, 60);
    const Vec3 held = crate->transform().position();
    crate->transform().SetPosition({4, 3, 0});
    testing::RunFrames(world, 2);

    // Check: the body exists in the service and follows code moves; nothing fell, met or was hit.
    PhysicsService& physics = *system.service();
    ASSERT_TRUE(physics.Contains(body->body()));
    EXPECT_EQ(held, Vec3(0, 3, 0));
    EXPECT_EQ(physics.BodyPose(body->body()).position, Vec3(4, 3, 0));
    EXPECT_EQ(crate->transform().position(), Vec3(4, 3, 0));
    EXPECT_EQ(crateContacts->contacts, 0);
    EXPECT_FALSE(system.RayCast({.origin = {4, 10, 0}, .direction = {0, -1, 0}}).has_value());
    EXPECT_GT(physics.stepCount(), 0u);
}

}  // namespace
}  // namespace sw
