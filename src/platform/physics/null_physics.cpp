// NullPhysics: records kept by handle, checked by the rules both backends share.

#include "platform/physics/null_physics.h"

#include "platform/physics/physics_checks.h"
#include "platform/physics/physics_pose.h"

namespace sw {

using physics_checks::Finite;
using physics_checks::Unfrozen;
using physics_checks::Unit;

namespace {

constexpr int kPositionBits = 0;  // FreezeFlags: positions from bit 0, rotations from bit 3
constexpr int kRotationBits = 3;

// Returns read(record) for a live handle, fallback for a stale one.
template <class Slots, class Id, class R, class F>
R Read(const Slots& slots, Id id, R fallback, F read) {
    // The fallback also fixes the return type, which is why callers write UserData{0} or 0.0f and
    // not a bare 0.
    const auto* record = slots.Get(id);
    return record ? read(*record) : fallback;
}

}  // namespace

NullPhysics::NullPhysics(const PhysicsConfig& config) : config_(config) {
    // The step is replaced by what SafeStep returns, so config_ may differ here from the config
    // passed in.
    config_.fixedStep = physics_checks::SafeStep(config_.fixedStep);
}

void NullPhysics::SetLayersCollide(int a, int b, bool collide) {
    // Both numbers have to pass before the table is touched; one bad layer drops the whole call.
    if (physics_checks::ValidLayer(a) && physics_checks::ValidLayer(b)) config_.layers.SetCollide(a, b, collide);
}

// ---- Meshes ----

Added<CollisionMeshId> NullPhysics::CreateMesh(std::span<const Vec3> vertices, std::span<const std::uint32_t> indices) {
    if (PhysicsStatus status = physics_checks::CheckMesh(vertices, indices); status != PhysicsStatus::Ok)
        return {{}, status};
    // Only a handle is kept, not the corners or indices. Whether that handle is live is what
    // AddCollider and SetGeometry look up later.
    return {meshes_.Make()->id, PhysicsStatus::Ok};
}

void NullPhysics::DestroyMesh(CollisionMeshId id) {
    if (Mesh* m = meshes_.Get(id)) meshes_.Free(m);
}

// ---- Bodies ----

BodyId NullPhysics::AddBody(const BodyDesc& desc) {
    Body& b = *bodies_.Make();
    // The whole description is copied first, then the fields that need cleaning are overwritten. A
    // new field with limits of its own needs its own line below, or it goes in as given.
    b.desc = desc;
    b.desc.pose = physics_checks::BodyStart(desc.pose);
    b.desc.mass = physics_checks::SafeMass(desc.mass);
    b.desc.drag = physics_checks::SafeDrag(desc.drag);
    b.desc.angularDrag = physics_checks::SafeDrag(desc.angularDrag);
    b.desc.freeze = desc.freeze & kFreezeAll;
    return b.id;
}

void NullPhysics::ForgetJointsOf(BodyId body) {
    // Matches are collected first and freed after the walk, so no slot is given back while ForEach
    // is still going through them. A joint goes when either of its ends is the body.
    std::vector<Joint*> gone;
    joints_.ForEach([&](Joint& j) {
        if (j.body == body || j.connected == body) gone.push_back(&j);
    });
    for (Joint* j : gone) joints_.Free(j);
}

void NullPhysics::RemoveBody(BodyId id) {
    Body* b = bodies_.Get(id);
    if (!b) return;
    ForgetJointsOf(id);
    // Its colliders stay where they are, as colliders without a body.
    colliders_.ForEach([&](Collider& c) {
        if (c.desc.body != id) return;
        // An attached collider's pose is relative to its body, so it is turned into a world pose
        // before the link is cut. With an unrotated body at (10, 0, 0), a collider at (0, 1, 0)
        // ends up at (10, 1, 0). This needs the body's record, which is why the body is freed
        // last.
        c.desc.pose = physics_pose::Compose(b->desc.pose, c.desc.pose);
        c.desc.body = {};
    });
    bodies_.Free(b);
}

UserData NullPhysics::bodyUserData(BodyId id) const {
    return Read(bodies_, id, UserData{0}, [](const auto& b) { return b.desc.userData; });
}

Pose NullPhysics::BodyPose(BodyId id) const {
    return Read(bodies_, id, Pose{}, [](const auto& b) { return b.desc.pose; });
}

// Step moves no body, so there is no in-between pose to blend and the float is ignored.
Pose NullPhysics::RenderPose(BodyId id, float) const { return BodyPose(id); }

void NullPhysics::SetBodyPose(BodyId id, const Pose& pose, MoveMode) {
    Body* b = bodies_.Get(id);
    // A position that is not finite drops the whole call, rotation included. The velocities stay
    // as they are, whatever the MoveMode.
    if (b && Finite(pose.position)) b->desc.pose = {pose.position, Unit(pose.rotation)};
}

// Takes effect at once, not over the next step, and does not ask whether the body is kinematic.
void NullPhysics::MoveKinematic(BodyId id, const Pose& pose) { SetBodyPose(id, pose); }

void NullPhysics::SetKinematic(BodyId id, bool kinematic) {
    Body* b = bodies_.Get(id);
    // Setting the same state again leaves the velocities alone; a real switch, in either
    // direction, clears both. The velocity setters refuse kinematic bodies, so after a switch to
    // kinematic the body stays at rest until it is switched back.
    if (!b || b->desc.kinematic == kinematic) return;
    b->desc.kinematic = kinematic;
    b->velocity = Vec3(0);
    b->angularVelocity = Vec3(0);
}

bool NullPhysics::IsKinematic(BodyId id) const {
    return Read(bodies_, id, false, [](const auto& b) { return b.desc.kinematic; });
}

void NullPhysics::SetMass(BodyId id, float mass) {
    if (Body* b = bodies_.Get(id)) b->desc.mass = physics_checks::SafeMass(mass);
}

float NullPhysics::mass(BodyId id) const {
    return Read(bodies_, id, 0.0f, [](const auto& b) { return b.desc.mass; });
}

void NullPhysics::SetUseGravity(BodyId id, bool useGravity) {
    if (Body* b = bodies_.Get(id)) b->desc.useGravity = useGravity;
}

bool NullPhysics::usesGravity(BodyId id) const {
    return Read(bodies_, id, false, [](const auto& b) { return b.desc.useGravity; });
}

void NullPhysics::SetDrag(BodyId id, float drag) {
    if (Body* b = bodies_.Get(id)) b->desc.drag = physics_checks::SafeDrag(drag);
}

float NullPhysics::drag(BodyId id) const {
    return Read(bodies_, id, 0.0f, [](const auto& b) { return b.desc.drag; });
}

void NullPhysics::SetAngularDrag(BodyId id, float angularDrag) {
    if (Body* b = bodies_.Get(id)) b->desc.angularDrag = physics_checks::SafeDrag(angularDrag);
}

float NullPhysics::angularDrag(BodyId id) const {
    return Read(bodies_, id, 0.0f, [](const auto& b) { return b.desc.angularDrag; });
}

void NullPhysics::SetFreeze(BodyId id, std::uint8_t freeze) {
    Body* b = bodies_.Get(id);
    if (!b) return;
    b->desc.freeze = freeze & kFreezeAll;
    // Freezing also strips motion the body already has: with only the X position frozen, a
    // velocity of (2, 3, 0) becomes (0, 3, 0). Unfreezing does not bring it back.
    b->velocity = Unfrozen(b->velocity, b->desc.freeze, kPositionBits);
    b->angularVelocity = Unfrozen(b->angularVelocity, b->desc.freeze, kRotationBits);
}

std::uint8_t NullPhysics::freeze(BodyId id) const {
    return Read(bodies_, id, std::uint8_t{0}, [](const auto& b) { return b.desc.freeze; });
}

void NullPhysics::SetInterpolate(BodyId id, bool interpolate) {
    if (Body* b = bodies_.Get(id)) b->desc.interpolate = interpolate;
}

bool NullPhysics::interpolates(BodyId id) const {
    return Read(bodies_, id, false, [](const auto& b) { return b.desc.interpolate; });
}

Vec3 NullPhysics::velocity(BodyId id) const {
    return Read(bodies_, id, Vec3(0), [](const auto& b) { return b.velocity; });
}

void NullPhysics::SetVelocity(BodyId id, const Vec3& v) {
    Body* b = bodies_.Get(id);
    if (b && !b->desc.kinematic && Finite(v)) b->velocity = Unfrozen(v, b->desc.freeze, kPositionBits);
}

void NullPhysics::AddVelocity(BodyId id, const Vec3& delta) {
    Body* b = bodies_.Get(id);
    // Filtering the change alone is enough, since SetFreeze and SetVelocity have already cleared
    // the frozen axes of the stored velocity.
    if (b && !b->desc.kinematic && Finite(delta))
        b->velocity += Unfrozen(delta, b->desc.freeze, kPositionBits);
}

Vec3 NullPhysics::angularVelocity(BodyId id) const {
    return Read(bodies_, id, Vec3(0), [](const auto& b) { return b.angularVelocity; });
}

void NullPhysics::SetAngularVelocity(BodyId id, const Vec3& w) {
    Body* b = bodies_.Get(id);
    if (b && !b->desc.kinematic && Finite(w)) b->angularVelocity = Unfrozen(w, b->desc.freeze, kRotationBits);
}

void NullPhysics::AddAngularVelocity(BodyId id, const Vec3& delta) {
    Body* b = bodies_.Get(id);
    if (b && !b->desc.kinematic && Finite(delta))
        b->angularVelocity += Unfrozen(delta, b->desc.freeze, kRotationBits);
}

// ---- Colliders ----

Added<ColliderId> NullPhysics::AddCollider(const ColliderDesc& desc) {
    // The lookups are made here and handed over as flags, because the shared check is given no
    // access to the slots.
    const bool bodyKnown = bodies_.Get(desc.body) != nullptr;
    const bool meshKnown = meshes_.Get(desc.geometry.mesh) != nullptr;
    if (PhysicsStatus status = physics_checks::CheckCollider(desc, bodyKnown, meshKnown); status != PhysicsStatus::Ok)
        return {{}, status};
    Collider& c = *colliders_.Make();
    c.desc = desc;
    // Rotations are brought to unit length on the way in, here as in SetColliderPose and
    // AttachCollider, so Compose can use them as they are.
    c.desc.pose.rotation = Unit(desc.pose.rotation);
    return {c.id, PhysicsStatus::Ok};
}

void NullPhysics::RemoveCollider(ColliderId id) {
    if (Collider* c = colliders_.Get(id)) colliders_.Free(c);
}

UserData NullPhysics::colliderUserData(ColliderId id) const {
    return Read(colliders_, id, UserData{0}, [](const auto& c) { return c.desc.userData; });
}

PhysicsStatus NullPhysics::SetGeometry(ColliderId id, const ColliderGeometry& g) {
    Collider* c = colliders_.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    // Static means neither on a body nor a trigger, the same two conditions AttachCollider and
    // SetTrigger guard for meshes. A refused geometry leaves the old one in place.
    const bool isStatic = !c->desc.body && !c->desc.trigger;
    if (PhysicsStatus status = physics_checks::CheckGeometry(g, isStatic, meshes_.Get(g.mesh) != nullptr);
        status != PhysicsStatus::Ok)
        return status;
    c->desc.geometry = g;
    return PhysicsStatus::Ok;
}

ColliderGeometry NullPhysics::geometry(ColliderId id) const {
    return Read(colliders_, id, ColliderGeometry{}, [](const auto& c) { return c.desc.geometry; });
}

void NullPhysics::SetColliderPose(ColliderId id, const Pose& pose) {
    Collider* c = colliders_.Get(id);
    // The pose is in the body's frame when the collider has a body, otherwise in the world.
    if (c && Finite(pose.position)) c->desc.pose = {pose.position, Unit(pose.rotation)};
}

Pose NullPhysics::colliderPose(ColliderId id) const {
    return Read(colliders_, id, Pose{}, [](const auto& c) { return c.desc.pose; });
}

Pose NullPhysics::ColliderWorldPose(ColliderId id) const {
    const Collider* c = colliders_.Get(id);
    if (!c) return {};
    const Body* b = bodies_.Get(c->desc.body);
    // Without a body the stored pose is already the world pose.
    return b ? physics_pose::Compose(b->desc.pose, c->desc.pose) : c->desc.pose;
}

PhysicsStatus NullPhysics::AttachCollider(ColliderId id, BodyId body, const Pose& pose) {
    Collider* c = colliders_.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    // An empty body id detaches the collider and skips both body checks; the pose is then a world
    // pose.
    if (body) {
        if (!bodies_.Get(body)) return PhysicsStatus::UnknownBody;
        if (c->desc.geometry.shape == ShapeKind::Mesh) return PhysicsStatus::MeshMustBeStatic;
    }
    // The last check comes before the first write, so a failed call leaves the old body and pose
    // together.
    if (!Finite(pose.position)) return PhysicsStatus::InvalidShape;
    c->desc.body = body;
    c->desc.pose = {pose.position, Unit(pose.rotation)};
    return PhysicsStatus::Ok;
}

BodyId NullPhysics::colliderBody(ColliderId id) const {
    return Read(colliders_, id, BodyId{}, [](const auto& c) { return c.desc.body; });
}

PhysicsStatus NullPhysics::SetTrigger(ColliderId id, bool trigger) {
    Collider* c = colliders_.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    // Comes before the mesh rule, so only turning the flag on can be refused for a mesh.
    if (c->desc.trigger == trigger) return PhysicsStatus::Ok;
    if (trigger && c->desc.geometry.shape == ShapeKind::Mesh) return PhysicsStatus::MeshMustBeStatic;
    c->desc.trigger = trigger;
    return PhysicsStatus::Ok;
}

bool NullPhysics::IsTrigger(ColliderId id) const {
    return Read(colliders_, id, false, [](const auto& c) { return c.desc.trigger; });
}

void NullPhysics::SetColliderEnabled(ColliderId id, bool enabled) {
    // Only the flag changes: the record keeps its body, pose and layer, and the handle stays good
    // for enabling it again.
    if (Collider* c = colliders_.Get(id)) c->desc.enabled = enabled;
}

bool NullPhysics::colliderEnabled(ColliderId id) const {
    return Read(colliders_, id, false, [](const auto& c) { return c.desc.enabled; });
}

PhysicsStatus NullPhysics::SetColliderLayer(ColliderId id, int layer) {
    Collider* c = colliders_.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    // A refused layer leaves the old one in place.
    if (!physics_checks::ValidLayer(layer)) return PhysicsStatus::InvalidLayer;
    c->desc.layer = layer;
    return PhysicsStatus::Ok;
}

int NullPhysics::colliderLayer(ColliderId id) const {
    return Read(colliders_, id, 0, [](const auto& c) { return c.desc.layer; });
}

// ---- Joints ----

Added<JointId> NullPhysics::AddJoint(const JointDesc& desc) {
    const bool bodyKnown = bodies_.Get(desc.body) != nullptr;
    const bool connectedKnown = bodies_.Get(desc.connected) != nullptr;
    if (PhysicsStatus status = physics_checks::CheckJoint(desc, bodyKnown, connectedKnown); status != PhysicsStatus::Ok)
        return {{}, status};
    Joint& j = *joints_.Make();
    // Only the two ends are stored, which is what ForgetJointsOf compares when a body goes.
    j.body = desc.body;
    j.connected = desc.connected;
    return {j.id, PhysicsStatus::Ok};
}

void NullPhysics::RemoveJoint(JointId id) {
    if (Joint* j = joints_.Get(id)) joints_.Free(j);
}

// ---- Stepping ----

void NullPhysics::Step(float seconds) {
    // A step is only counted: gravity, velocities and contacts have no effect, so poses change
    // through calls such as SetBodyPose alone. A length that ValidStep refuses is not counted.
    if (physics_checks::ValidStep(seconds)) ++steps_;
}

}  // namespace sw
