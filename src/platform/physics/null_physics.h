#pragma once
// NullPhysics: the physics stand-in for tests and runs that need the component layer without
// a simulation. No library behind it; deterministic (the same calls give the same handles and
// answers), and nothing happens on its own.
//
// What it keeps, exactly as BulletPhysics does (tests/platform/physics/contract_test.cpp runs
// both, so it cannot drift): handles and their staleness; every refusal and its status;
// bodies' and colliders' settings, clamped and normalised by the same rules
// (physics_checks.h); poses as set, colliders' world poses through their body, colliders left
// in place when their body goes; velocities as set (kinematic bodies and frozen axes keep
// zero); the layers, gravity, step length and step count.
// What it does not do: Step moves nothing and forces, drives and joints act on nothing
// (velocities are kept, not integrated); swept moves teleport; queries hit nothing and no
// trigger event is ever raised.

#include "platform/physics/physics.h"
#include "platform/physics/physics_slots.h"

#include <vector>

namespace sw {

class NullPhysics final : public PhysicsService {
public:
    // Makes an empty world with the given gravity, layers and step length.
    explicit NullPhysics(const PhysicsConfig& config = {});

    using PhysicsService::RayCastAll;
    using PhysicsService::SweepSphereAll;
    using PhysicsService::OverlapSphere;

    const PhysicsLayers& layers() const override { return config_.layers; }
    void SetLayersCollide(int a, int b, bool collide) override;
    Vec3 gravity() const override { return config_.gravity; }
    void SetGravity(const Vec3& gravity) override { config_.gravity = gravity; }
    float fixedStep() const override { return config_.fixedStep; }

    Added<CollisionMeshId> CreateMesh(std::span<const Vec3> vertices,
                                      std::span<const std::uint32_t> indices) override;
    void DestroyMesh(CollisionMeshId mesh) override;

    BodyId AddBody(const BodyDesc& desc) override;
    void RemoveBody(BodyId body) override;
    bool Contains(BodyId body) const override { return bodies_.Get(body) != nullptr; }
    UserData bodyUserData(BodyId body) const override;
    Pose BodyPose(BodyId body) const override;
    Pose RenderPose(BodyId body, float alpha) const override;
    void SetBodyPose(BodyId body, const Pose& pose, MoveMode mode = MoveMode::Teleport) override;
    void MoveKinematic(BodyId body, const Pose& pose) override;
    void SetKinematic(BodyId body, bool kinematic) override;
    bool IsKinematic(BodyId body) const override;
    void SetMass(BodyId body, float mass) override;
    float mass(BodyId body) const override;
    void SetUseGravity(BodyId body, bool useGravity) override;
    bool usesGravity(BodyId body) const override;
    void SetDrag(BodyId body, float drag) override;
    float drag(BodyId body) const override;
    void SetAngularDrag(BodyId body, float angularDrag) override;
    float angularDrag(BodyId body) const override;
    void SetFreeze(BodyId body, std::uint8_t freeze) override;
    std::uint8_t freeze(BodyId body) const override;
    void SetInterpolate(BodyId body, bool interpolate) override;
    bool interpolates(BodyId body) const override;
    Vec3 velocity(BodyId body) const override;
    void SetVelocity(BodyId body, const Vec3& velocity) override;
    void AddVelocity(BodyId body, const Vec3& delta) override;
    Vec3 angularVelocity(BodyId body) const override;
    void SetAngularVelocity(BodyId body, const Vec3& angularVelocity) override;
    void AddAngularVelocity(BodyId body, const Vec3& delta) override;
    void AddForce(BodyId, const Vec3&, ForceMode = ForceMode::Force) override {}
    void AddForceAtPosition(BodyId, const Vec3&, const Vec3&, ForceMode = ForceMode::Force) override {}
    void SetDrive(BodyId, const BodyDrive&) override {}
    void ClearDrive(BodyId) override {}

    Added<ColliderId> AddCollider(const ColliderDesc& desc) override;
    void RemoveCollider(ColliderId collider) override;
    bool Contains(ColliderId collider) const override { return colliders_.Get(collider) != nullptr; }
    UserData colliderUserData(ColliderId collider) const override;
    PhysicsStatus SetGeometry(ColliderId collider, const ColliderGeometry& geometry) override;
    ColliderGeometry geometry(ColliderId collider) const override;
    void SetColliderPose(ColliderId collider, const Pose& pose) override;
    Pose colliderPose(ColliderId collider) const override;
    Pose ColliderWorldPose(ColliderId collider) const override;
    PhysicsStatus AttachCollider(ColliderId collider, BodyId body, const Pose& pose) override;
    BodyId colliderBody(ColliderId collider) const override;
    PhysicsStatus SetTrigger(ColliderId collider, bool trigger) override;
    bool IsTrigger(ColliderId collider) const override;
    void SetColliderEnabled(ColliderId collider, bool enabled) override;
    bool colliderEnabled(ColliderId collider) const override;
    PhysicsStatus SetColliderLayer(ColliderId collider, int layer) override;
    int colliderLayer(ColliderId collider) const override;

    Added<JointId> AddJoint(const JointDesc& desc) override;
    void RemoveJoint(JointId joint) override;
    bool Contains(JointId joint) const override { return joints_.Get(joint) != nullptr; }

    RayResult RayCast(const RayQuery&) const override { return {}; }
    void RayCastAll(const RayQuery&, HitList& out) const override { out.hits.clear(); }
    void SweepSphereAll(const SphereSweepQuery&, HitList& out) const override { out.hits.clear(); }
    void OverlapSphere(const OverlapSphereQuery&, OverlapList& out) const override { out.colliders.clear(); }
    PushOutResult PushOutOfStatic(BodyId, const Pose&) const override { return {}; }

    void Step(float seconds) override;
    const std::vector<TriggerEvent>& triggerEvents() const override { return noEvents_; }
    std::uint64_t stepCount() const override { return steps_; }

private:
    struct Body {
        BodyId id;
        BodyDesc desc;  // pose, settings and data as kept
        Vec3 velocity{0};
        Vec3 angularVelocity{0};
    };
    struct Collider {
        ColliderId id;
        ColliderDesc desc;  // geometry, pose, body, layer and flags as kept
    };
    struct Joint {
        JointId id;
        BodyId body;
        BodyId connected;
    };
    struct Mesh {
        CollisionMeshId id;
    };

    void ForgetJointsOf(BodyId body);

    PhysicsConfig config_;
    PhysicsSlots<Body, BodyId> bodies_;
    PhysicsSlots<Collider, ColliderId> colliders_;
    PhysicsSlots<Joint, JointId> joints_;
    PhysicsSlots<Mesh, CollisionMeshId> meshes_;
    std::vector<TriggerEvent> noEvents_;
    std::uint64_t steps_ = 0;
};

}  // namespace sw
