/*
 * Callers hold ids for bodies, colliders, meshes and joints, and calls act on the matching state
 * behind impl_. Contact pairs pass a broadphase filter on body, trigger, dynamic and layer flags,
 * then a per-collider layer filter for the children of compound bodies. After stepping, trigger
 * overlaps are read from Bullet's manifolds, compared with the previous set and published through
 * triggerEvents().
 */
#pragma once
// BulletPhysics: the PhysicsService on Bullet (libbullet-dev). Library-free header; the
// Bullet world lives behind a pointer to implementation. See physics.h for the contract.

#include "platform/physics/physics.h"

#include <memory>

namespace sw {

class BulletPhysics final : public PhysicsService {
public:
    // Makes an empty world with the given gravity, layers and solver settings.
    explicit BulletPhysics(const PhysicsConfig& config = {});
    // Impl is incomplete here and unique_ptr needs the full type to delete it, so the destructor
    // must be defined in a .cpp that includes the Impl header.
    ~BulletPhysics() override;
    // Declaring the copy operations, even as deleted, also suppresses the implicit moves.
    BulletPhysics(const BulletPhysics&) = delete;
    BulletPhysics& operator=(const BulletPhysics&) = delete;

    using PhysicsService::RayCastAll;
    using PhysicsService::SweepSphereAll;
    using PhysicsService::OverlapSphere;

    const PhysicsLayers& layers() const override;
    void SetLayersCollide(int a, int b, bool collide) override;
    Vec3 gravity() const override;
    void SetGravity(const Vec3& gravity) override;
    float fixedStep() const override;

    Added<CollisionMeshId> CreateMesh(std::span<const Vec3> vertices,
                             std::span<const std::uint32_t> indices) override;
    void DestroyMesh(CollisionMeshId mesh) override;

    // A body's speculative reach applies only when exactly one side is dynamic, neither is a
    // trigger and both shapes are convex. With a reach of 0.2, points up to 0.2 apart already
    // become contacts; a compound body gets none.
    BodyId AddBody(const BodyDesc& desc) override;
    void RemoveBody(BodyId body) override;
    bool Contains(BodyId body) const override;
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
    void AddForce(BodyId body, const Vec3& force, ForceMode mode = ForceMode::Force) override;
    void AddForceAtPosition(BodyId body, const Vec3& force, const Vec3& point,
                            ForceMode mode = ForceMode::Force) override;
    void SetDrive(BodyId body, const BodyDrive& drive) override;
    void ClearDrive(BodyId body) override;

    Added<ColliderId> AddCollider(const ColliderDesc& desc) override;
    void RemoveCollider(ColliderId collider) override;
    bool Contains(ColliderId collider) const override;
    UserData colliderUserData(ColliderId collider) const override;
    PhysicsStatus SetGeometry(ColliderId collider, const ColliderGeometry& geometry) override;
    ColliderGeometry geometry(ColliderId collider) const override;
    void SetColliderPose(ColliderId collider, const Pose& pose) override;
    Pose colliderPose(ColliderId collider) const override;
    Pose ColliderWorldPose(ColliderId collider) const override;
    // Colliders on the same body are never paired, so a body's own trigger does not report its
    // solids. Two colliders without any body are not paired either.
    PhysicsStatus AttachCollider(ColliderId collider, BodyId body, const Pose& pose) override;
    BodyId colliderBody(ColliderId collider) const override;
    PhysicsStatus SetTrigger(ColliderId collider, bool trigger) override;
    bool IsTrigger(ColliderId collider) const override;
    // Disabling forgets the collider's stored pairs without an Exit. If it is enabled again while
    // still overlapping, the pair counts as new and gives an Enter, not a Stay.
    void SetColliderEnabled(ColliderId collider, bool enabled) override;
    bool colliderEnabled(ColliderId collider) const override;
    PhysicsStatus SetColliderLayer(ColliderId collider, int layer) override;
    int colliderLayer(ColliderId collider) const override;

    Added<JointId> AddJoint(const JointDesc& desc) override;
    void RemoveJoint(JointId joint) override;
    bool Contains(JointId joint) const override;

    RayResult RayCast(const RayQuery& query) const override;
    void RayCastAll(const RayQuery& query, HitList& out) const override;
    void SweepSphereAll(const SphereSweepQuery& query, HitList& out) const override;
    void OverlapSphere(const OverlapSphereQuery& query, OverlapList& out) const override;
    PushOutResult PushOutOfStatic(BodyId body, const Pose& pose) const override;

    void Step(float seconds) override;
    // Holds exits, then enters, then stays, each sorted by lower id, then higher. If the last set
    // was {1-2} and the new one is {1-2, 1-5}, the list is Enter 1-5, Stay 1-2. The first collider
    // in an event is the one with the lower id, not necessarily the trigger. The list is cleared
    // and refilled when events are next computed, so copy what must last.
    const std::vector<TriggerEvent>& triggerEvents() const override;
    std::uint64_t stepCount() const override;

    // Starts or stops summing the wall time spent inside Bullet (step and queries); for benchmarks.
    void SetLibraryTiming(bool on);
    // Returns the wall time summed inside Bullet while timing was on [s].
    double libraryTime() const;

    // The stored pair keys must stay sorted and unique, because the set operations that derive the
    // events depend on it.
    struct Impl;  // bullet_physics_impl.h, shared by the bullet_physics*.cpp files

private:
    // Constness does not pass through this pointer, so const methods can still change Impl.
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw
