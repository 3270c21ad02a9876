#pragma once
// PhysicsService: rigid bodies, colliders, trigger volumes, joints and queries.
//
// Backed by Bullet (BulletPhysics); NullPhysics is the stand-in that keeps objects and
// settings but simulates nothing (null_physics.h). The application chooses the backend and
// hands it to PhysicsSystem::Install. The world owns one service; the physics system
// (PhysicsSystem) feeds it the scene's transforms and calls Step once per fixed step of
// 0.02 s of scaled time, then reads poses and trigger events back. Queries may be called at
// any time and see the poses as last set or stepped.
//
// Rules the game relies on (see docs/architecture.md, "Physics"):
//  - A body's shape is the union of its enabled solid colliders; triggers attached to it
//    follow it. Colliders without a body are level geometry or volumes moved by code.
//  - Trigger pairs: at least one side a trigger, at least one side with a body (kinematic
//    counts), layers colliding. Enter, then Stay on each later step, then Exit. Within one
//    step exits come first, then enters, then stays, each in pair handle order. Events of a
//    step use the poses at its start (as code left them), so a dynamic body's own motion is
//    seen one step later.
//  - Disabling or removing a collider ends its pairs without an exit; when it is enabled
//    again while overlapping, an enter follows.
//  - Queries hit triggers like solid colliders unless the mask leaves their layer out.
//    Rays never hit a collider that contains their origin. Sweeps report colliders they start
//    inside at distance 0, point zero, normal opposite the sweep direction.
//  - Stale handles (removed objects) read as absent: setters do nothing, getters return
//    defaults.
//  - Fast bodies: a body with one convex collider meets static and kinematic convex solids
//    through speculative contacts, so it stops at walls instead of sinking in. Against meshes
//    and for bodies of several colliders, continuous collision keeps it from passing through
//    thin walls, though it may touch up to a few centimetres deep for one step.
// Limits: mesh colliders are static (no body, not triggers); the centre of mass is the
// collider's centre for a body of one collider, else the body's origin; freezing acts on
// world axes; a body turns by at most 45° a step.

#include "platform/physics/physics_layers.h"
#include "platform/physics/physics_types.h"

#include <cstdint>
#include <span>
#include <vector>

namespace sw {

// Settings of a physics world.
struct PhysicsConfig {
    Vec3 gravity{0.0f, -9.81f, 0.0f};  // [m/s²]
    float fixedStep = 0.02f;           // [s, scaled] step length the drag and drive laws assume
    PhysicsLayers layers;              // names and collisions (PhysicsLayers::From the world's table)
    int solverIterations = 10;         // [1..100]
};

class PhysicsService {
public:
    virtual ~PhysicsService() = default;

    // ---- World ----

    // Returns the layer names and collision matrix in use.
    virtual const PhysicsLayers& layers() const = 0;
    // Sets whether layers a and b [0..31] collide; takes effect at the next step.
    virtual void SetLayersCollide(int a, int b, bool collide) = 0;
    // Returns the gravity [m/s²].
    virtual Vec3 gravity() const = 0;
    // Sets the gravity [m/s²] of every body that uses gravity.
    virtual void SetGravity(const Vec3& gravity) = 0;
    // Returns the step length [s] given in the configuration.
    virtual float fixedStep() const = 0;

    // ---- Meshes (static level geometry) ----

    // Makes a triangle mesh from vertices [m] and three indices per triangle.
    virtual Added<CollisionMeshId> CreateMesh(std::span<const Vec3> vertices,
                                     std::span<const std::uint32_t> indices) = 0;
    // Forgets a mesh; colliders already using it keep their copy.
    virtual void DestroyMesh(CollisionMeshId mesh) = 0;

    // ---- Bodies ----

    // Adds a body; it has no shape until colliders are attached to it.
    virtual BodyId AddBody(const BodyDesc& desc) = 0;
    // Removes a body and its joints; its colliders stay in place as colliders without a body.
    virtual void RemoveBody(BodyId body) = 0;
    // Returns whether the handle names a body that has not been removed.
    virtual bool Contains(BodyId body) const = 0;
    // Returns the data given when the body was added.
    virtual UserData bodyUserData(BodyId body) const = 0;

    // Returns the body's world pose after the last step or pose change.
    virtual Pose BodyPose(BodyId body) const = 0;
    // Returns the pose to draw: for interpolated bodies the blend of the last two steps by
    // alpha [0..1] (share of the step elapsed since the last one), else BodyPose.
    virtual Pose RenderPose(BodyId body, float alpha) const = 0;
    // Places the body, moving it by mode (teleport or swept); velocities are kept.
    virtual void SetBodyPose(BodyId body, const Pose& pose, MoveMode mode = MoveMode::Teleport) = 0;
    // Moves a kinematic body to pose during the next step, pushing dynamic bodies on the way.
    // Dynamic bodies are teleported.
    virtual void MoveKinematic(BodyId body, const Pose& pose) = 0;

    // Makes the body kinematic or dynamic again; velocities are zeroed on the change.
    virtual void SetKinematic(BodyId body, bool kinematic) = 0;
    // Returns whether the body is kinematic.
    virtual bool IsKinematic(BodyId body) const = 0;
    // Sets the mass [kg, > 0].
    virtual void SetMass(BodyId body, float mass) = 0;
    // Returns the mass [kg].
    virtual float mass(BodyId body) const = 0;
    // Switches gravity on or off for this body.
    virtual void SetUseGravity(BodyId body, bool useGravity) = 0;
    // Returns whether gravity acts on this body.
    virtual bool usesGravity(BodyId body) const = 0;
    // Sets the linear drag [1/s, >= 0].
    virtual void SetDrag(BodyId body, float drag) = 0;
    // Returns the linear drag [1/s].
    virtual float drag(BodyId body) const = 0;
    // Sets the angular drag [1/s, >= 0].
    virtual void SetAngularDrag(BodyId body, float angularDrag) = 0;
    // Returns the angular drag [1/s].
    virtual float angularDrag(BodyId body) const = 0;
    // Sets which world axes are frozen (FreezeFlags); frozen velocity components are zeroed.
    virtual void SetFreeze(BodyId body, std::uint8_t freeze) = 0;
    // Returns the frozen axes (FreezeFlags).
    virtual std::uint8_t freeze(BodyId body) const = 0;
    // Switches pose interpolation (RenderPose) on or off.
    virtual void SetInterpolate(BodyId body, bool interpolate) = 0;
    // Returns whether the body's pose is interpolated.
    virtual bool interpolates(BodyId body) const = 0;

    // Returns the velocity [m/s].
    virtual Vec3 velocity(BodyId body) const = 0;
    // Sets the velocity [m/s] of a dynamic body (frozen axes stay zero).
    virtual void SetVelocity(BodyId body, const Vec3& velocity) = 0;
    // Adds to the velocity [m/s] of a dynamic body.
    virtual void AddVelocity(BodyId body, const Vec3& delta) = 0;
    // Returns the angular velocity [rad/s, world axes].
    virtual Vec3 angularVelocity(BodyId body) const = 0;
    // Sets the angular velocity [rad/s] of a dynamic body.
    virtual void SetAngularVelocity(BodyId body, const Vec3& angularVelocity) = 0;
    // Adds to the angular velocity [rad/s] of a dynamic body.
    virtual void AddAngularVelocity(BodyId body, const Vec3& delta) = 0;
    // Applies a force [N] or impulse [N·s] at the centre of mass of a dynamic body.
    virtual void AddForce(BodyId body, const Vec3& force, ForceMode mode = ForceMode::Force) = 0;
    // Applies a force or impulse at a world point [m], which also turns the body.
    virtual void AddForceAtPosition(BodyId body, const Vec3& force, const Vec3& point,
                                    ForceMode mode = ForceMode::Force) = 0;

    // Drives a dynamic body toward a target pose each step until cleared.
    virtual void SetDrive(BodyId body, const BodyDrive& drive) = 0;
    // Stops driving the body.
    virtual void ClearDrive(BodyId body) = 0;

    // ---- Colliders ----

    // Adds a collider; fails on a bad shape, an unknown body or mesh, or a moving mesh.
    virtual Added<ColliderId> AddCollider(const ColliderDesc& desc) = 0;
    // Removes a collider; its trigger pairs end without an exit.
    virtual void RemoveCollider(ColliderId collider) = 0;
    // Returns whether the handle names a collider that has not been removed.
    virtual bool Contains(ColliderId collider) const = 0;
    // Returns the data given when the collider was added.
    virtual UserData colliderUserData(ColliderId collider) const = 0;

    // Changes the shape (kind, centre, sizes, axis), also while it overlaps something.
    virtual PhysicsStatus SetGeometry(ColliderId collider, const ColliderGeometry& geometry) = 0;
    // Returns the shape.
    virtual ColliderGeometry geometry(ColliderId collider) const = 0;
    // Sets the pose relative to the attached body, or the world pose when it has none.
    virtual void SetColliderPose(ColliderId collider, const Pose& pose) = 0;
    // Returns the pose as set (relative to the body when it has one).
    virtual Pose colliderPose(ColliderId collider) const = 0;
    // Returns the world pose of the collider's frame (centre not included).
    virtual Pose ColliderWorldPose(ColliderId collider) const = 0;
    // Attaches the collider to a body (none = detach) with a pose relative to that body
    // (or a world pose when detaching).
    virtual PhysicsStatus AttachCollider(ColliderId collider, BodyId body, const Pose& pose) = 0;
    // Returns the attached body, none if it has none.
    virtual BodyId colliderBody(ColliderId collider) const = 0;
    // Makes the collider a trigger or solid; pairs are re-evaluated at the next step.
    virtual PhysicsStatus SetTrigger(ColliderId collider, bool trigger) = 0;
    // Returns whether the collider is a trigger.
    virtual bool IsTrigger(ColliderId collider) const = 0;
    // Enables or disables the collider; disabling ends its pairs without an exit.
    virtual void SetColliderEnabled(ColliderId collider, bool enabled) = 0;
    // Returns whether the collider is enabled.
    virtual bool colliderEnabled(ColliderId collider) const = 0;
    // Moves the collider to layer [0..31].
    virtual PhysicsStatus SetColliderLayer(ColliderId collider, int layer) = 0;
    // Returns the collider's layer.
    virtual int colliderLayer(ColliderId collider) const = 0;

    // ---- Joints ----

    // Adds a joint; fails on unknown bodies or when both sides are the same body.
    virtual Added<JointId> AddJoint(const JointDesc& desc) = 0;
    // Removes a joint.
    virtual void RemoveJoint(JointId joint) = 0;
    // Returns whether the handle names a joint that has not been removed.
    virtual bool Contains(JointId joint) const = 0;

    // ---- Queries ----

    // Returns the nearest collider hit by the ray.
    virtual RayResult RayCast(const RayQuery& query) const = 0;
    // Fills out with every collider hit by the ray, nearest first.
    virtual void RayCastAll(const RayQuery& query, HitList& out) const = 0;
    // Fills out with every collider the moving sphere touches, nearest first.
    virtual void SweepSphereAll(const SphereSweepQuery& query, HitList& out) const = 0;
    // Fills out with every collider that overlaps the sphere.
    virtual void OverlapSphere(const OverlapSphereQuery& query, OverlapList& out) const = 0;
    // Returns how the body's enabled solid colliders, placed with the body at pose, get out of
    // the solid colliders without a body (static geometry) on layers they collide with: the
    // shortest move along the body's unfrozen position axes, found in a few passes so that
    // corners clear too. Overlaps shallower than 1 mm and those only a frozen axis could
    // clear are ignored. Nothing for an unknown body.
    virtual PushOutResult PushOutOfStatic(BodyId body, const Pose& pose) const = 0;

    // Returns every collider hit by the ray, nearest first.
    HitList RayCastAll(const RayQuery& query) const {
        HitList out;
        RayCastAll(query, out);
        return out;
    }
    // Returns every collider the moving sphere touches, nearest first.
    HitList SweepSphereAll(const SphereSweepQuery& query) const {
        HitList out;
        SweepSphereAll(query, out);
        return out;
    }
    // Returns every collider that overlaps the sphere.
    OverlapList OverlapSphere(const OverlapSphereQuery& query) const {
        OverlapList out;
        OverlapSphere(query, out);
        return out;
    }

    // ---- Stepping ----

    // Advances the simulation by one step of seconds [s, > 0; usually fixedStep()], then
    // computes the trigger events of that step.
    virtual void Step(float seconds) = 0;
    // Returns the trigger events of the last step (valid until the next Step).
    virtual const std::vector<TriggerEvent>& triggerEvents() const = 0;
    // Returns the number of steps taken.
    virtual std::uint64_t stepCount() const = 0;
};

}  // namespace sw
