/*
 * Keeps a component's plain fields and a body in the physics service in agreement. The body exists
 * from OnEnabled until DropBody, and the colliders below it are synced again at both ends. Code
 * may change the fields at will: PushSettings compares them with the copy last sent and passes on
 * the differences, before each step and before most motion calls. Poses set by code reach the body
 * through PhysicsSystem, which uses writtenVersion_ to skip those already handed over.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
UserData DataOf(const Rigidbody* rb) { return static_cast<UserData>(reinterpret_cast<std::uintptr_t>(rb)); }
}  // namespace

void Rigidbody::Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass);
    t.Field("drag", &Rigidbody::drag);
    t.Field("angularDrag", &Rigidbody::angularDrag);
    t.Field("useGravity", &Rigidbody::useGravity);
    t.Field("isKinematic", &Rigidbody::isKinematic);
    t.Field("interpolate", &Rigidbody::interpolate);
    t.Field("freezePositionX", &Rigidbody::freezePositionX);
    t.Field("freezePositionY", &Rigidbody::freezePositionY);
    t.Field("freezePositionZ", &Rigidbody::freezePositionZ);
    t.Field("freezeRotationX", &Rigidbody::freezeRotationX);
    t.Field("freezeRotationY", &Rigidbody::freezeRotationY);
    t.Field("freezeRotationZ", &Rigidbody::freezeRotationZ);
    t.Field("sweepCodeMoves", &Rigidbody::sweepCodeMoves);
    t.Field("pushOutOfStatic", &Rigidbody::pushOutOfStatic);
    t.Field("stillSolidsOnly", &Rigidbody::stillSolidsOnly);
}

PhysicsService* Rigidbody::service() const { return world().GetService<PhysicsService>(); }
PhysicsSystem* Rigidbody::system() const { return world().GetSystem<PhysicsSystem>(); }

std::uint8_t Rigidbody::FreezeFlags() const {
    // One bit per frozen axis: freezePositionY with freezeRotationX gives 2 | 8 = 10.
    return std::uint8_t((freezePositionX ? kFreezePositionX : 0) | (freezePositionY ? kFreezePositionY : 0) |
                        (freezePositionZ ? kFreezePositionZ : 0) | (freezeRotationX ? kFreezeRotationX : 0) |
                        (freezeRotationY ? kFreezeRotationY : 0) | (freezeRotationZ ? kFreezeRotationZ : 0));
}

BodyDesc Rigidbody::Desc() const {
    BodyDesc d;
    d.pose = Pose{transform().position(), transform().rotation()};
    d.mass = mass;
    d.kinematic = isKinematic;
    d.useGravity = useGravity;
    d.drag = drag;
    d.angularDrag = angularDrag;
    d.freeze = FreezeFlags();
    d.interpolate = interpolate;
    d.userData = DataOf(this);
    d.stillSolidsOnly = stillSolidsOnly;
    return d;
}

// Raising mass from 1 to 5 causes one SetMass call; the next call finds both copies equal and
// sends nothing. Pose is left to SyncBodies, and a change of stillSolidsOnly waits until the body
// is made anew. A new setting needs a line here as well as in Desc.
void Rigidbody::PushSettings() {
    PhysicsService* physics = service();
    if (!physics || !body_) return;
    const BodyDesc now = Desc();
    if (now.mass != pushed_.mass) physics->SetMass(body_, now.mass);
    if (now.kinematic != pushed_.kinematic) physics->SetKinematic(body_, now.kinematic);
    if (now.useGravity != pushed_.useGravity) physics->SetUseGravity(body_, now.useGravity);
    if (now.drag != pushed_.drag) physics->SetDrag(body_, now.drag);
    if (now.angularDrag != pushed_.angularDrag) physics->SetAngularDrag(body_, now.angularDrag);
    if (now.freeze != pushed_.freeze) physics->SetFreeze(body_, now.freeze);
    if (now.interpolate != pushed_.interpolate) physics->SetInterpolate(body_, now.interpolate);
    pushed_ = now;
}

// ---- Lifecycle ------------------------------------------------------------------------------

void Rigidbody::OnEnabled() {
    PhysicsService* physics = service();
    if (!physics || body_) return;
    // Kept as the settings already sent, so the first PushSettings does not repeat them.
    pushed_ = Desc();
    body_ = physics->AddBody(pushed_);
    // The body starts at the transform's pose, so this version is no code move for SyncBodies to
    // hand over.
    writtenVersion_ = transform().version();
    PhysicsSystem* s = system();
    // Add raises the attach epoch, so it comes before the colliders below look for their body.
    if (s) s->Add(*this);
    // Colliders of this object and below that belong to this body now join it.
    for (Collider* c : object().GetComponentsInChildren<Collider>())
        if (c->isActiveAndEnabled() && !c->destroying() && c->FindRigidbody() == this) c->Sync(*physics, true);
}

void Rigidbody::DropBody() {
    PhysicsService* physics = service();
    PhysicsSystem* s = system();
    // Comes before the early return, so the system's list drops this component even when there is
    // no service or body left.
    if (s) s->Remove(*this);
    if (!physics || !body_) {
        body_ = {};
        return;
    }
    // The service leaves the body's colliders in place without a body; those still active
    // may belong to a Rigidbody further up.
    physics->RemoveBody(body_);
    body_ = {};
    // Inactive objects are included because their colliders may also point at this component, and
    // that pointer would outlive it.
    for (Collider* c : object().GetComponentsInChildren<Collider>(/*includeInactive=*/true)) {
        if (c->attached_ != this) continue;
        c->attached_ = nullptr;
        // A collider without a body is placed by its world pose, no longer by one relative to the
        // body.
        c->frame_ = Pose{c->transform().position(), c->transform().rotation()};
        if (c->isActiveAndEnabled() && !c->destroying()) c->Sync(*physics, true);
    }
}

void Rigidbody::OnDisabled() { DropBody(); }
void Rigidbody::OnDestroyed() { DropBody(); }

// ---- Motion -----------------------------------------------------------------------------------

Vec3 Rigidbody::position() const {
    // Reads the body, not the transform, which may be showing a blend of two steps or a code move
    // not yet handed over.
    const PhysicsService* physics = service();
    return physics && body_ ? physics->BodyPose(body_).position : transform().position();
}

Quat Rigidbody::rotation() const {
    const PhysicsService* physics = service();
    return physics && body_ ? physics->BodyPose(body_).rotation : transform().rotation();
}

Vec3 Rigidbody::velocity() const {
    const PhysicsService* physics = service();
    return physics ? physics->velocity(body_) : Vec3(0);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    // Fields changed just before the call must count for it: after isKinematic = false, the
    // service has to know the body is dynamic before it gets a velocity. The other velocity and
    // force setters keep this order too.
    PushSettings();
    if (PhysicsService* physics = service()) physics->SetVelocity(body_, v);
}

void Rigidbody::AddVelocity(const Vec3& delta) {
    PushSettings();
    if (PhysicsService* physics = service()) physics->AddVelocity(body_, delta);
}

Vec3 Rigidbody::angularVelocity() const {
    const PhysicsService* physics = service();
    return physics ? physics->angularVelocity(body_) : Vec3(0);
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    PushSettings();
    if (PhysicsService* physics = service()) physics->SetAngularVelocity(body_, w);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    PushSettings();
    if (PhysicsService* physics = service()) physics->AddForce(body_, force, mode);
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& point, ForceMode mode) {
    PushSettings();
    if (PhysicsService* physics = service()) physics->AddForceAtPosition(body_, force, point, mode);
}

void Rigidbody::MovePosition(const Vec3& position) {
    PushSettings();
    PhysicsService* physics = service();
    if (!physics || !body_) return;
    // The rotation comes from the body, since the transform's may be a blend. The transform itself
    // follows in WriteBack after a step.
    physics->MoveKinematic(body_, Pose{position, physics->BodyPose(body_).rotation});
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    PushSettings();
    PhysicsService* physics = service();
    if (!physics || !body_) return;
    physics->MoveKinematic(body_, Pose{physics->BodyPose(body_).position, rotation});
}

// Never swept, whatever the distance; left to SyncBodies, a 1 m move with sweepCodeMoves could
// stop at a wall. Without a body only the transform moves, and OnEnabled later makes the body
// there.
void Rigidbody::Teleport(const Vec3& position, const Quat& rotation) {
    PushSettings();
    transform().SetPositionAndRotation(position, rotation);
    PhysicsService* physics = service();
    if (!physics || !body_) return;
    physics->SetBodyPose(body_, Pose{position, rotation}, MoveMode::Teleport);
    // Taken after the transform was set, so SyncBodies does not hand the same move over again.
    writtenVersion_ = transform().version();
}

void Rigidbody::SetDrive(const BodyDrive& drive) {
    if (PhysicsService* physics = service()) physics->SetDrive(body_, drive);
}

void Rigidbody::ClearDrive() {
    if (PhysicsService* physics = service()) physics->ClearDrive(body_);
}

Vec3 Rigidbody::worldGravity() const {
    const PhysicsService* physics = service();
    // The service's gravity, whatever this body's useGravity says.
    return physics ? physics->gravity() : Vec3(0);
}

}  // namespace sw
