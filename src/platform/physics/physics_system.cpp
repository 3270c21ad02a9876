/*
 * Ties a world's components to its physics service. Enabled bodies and colliders are held in two
 * lists; each step hands transforms moved by code to the service, steps it, copies the poses back
 * and passes trigger events to components, and the end of a frame may put a blended pose on
 * transforms for display. Two version marks on each Rigidbody tell those writes from moves made by
 * code, so a pose that physics wrote is not fed back as a new move. Service results carry
 * component pointers as integers, which the queries turn back into colliders and bodies.
 */
#include "platform/physics/physics_system.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/level_geometry.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"

#include <algorithm>
#include <cstdint>

namespace sw {

using physics_pose::Near;

namespace {

constexpr float kMaxSweptMove = 2.0f;    // [m] longer code moves of a body are teleports (respawns)
constexpr float kMaxCarriedMove = 2.0f;  // [m] longer code moves of a kinematic body are teleports

bool Live(const Collider& c) {
    return !c.destroying() && !c.object().destroying() && c.isActiveAndEnabled();
}

// Calls the phase's hook of every component of o (enabled or not) with other.
void Deliver(TriggerPhase phase, Object& o, Collider& other) {
    if (!o.activeInHierarchy() || o.destroying()) return;
    const auto& components = o.components();
    // The size is read again on each pass, so a handler may append a component without breaking
    // the loop, as it could with iterators; the new one is then called too.
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c->destroying()) continue;
        switch (phase) {
            case TriggerPhase::Enter: c->OnTriggerEnter(other); break;
            case TriggerPhase::Stay: c->OnTriggerStay(other); break;
            case TriggerPhase::Exit: c->OnTriggerExit(other); break;
        }
        if (!o.activeInHierarchy()) return;  // a handler deactivated its own object
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {}

PhysicsSystem& PhysicsSystem::Install(World& world, std::unique_ptr<PhysicsService> service) {
    RegisterTypes(world.types());
    world.SetService<PhysicsService>(std::move(service));
    return static_cast<PhysicsSystem&>(world.AddSystem(std::make_unique<PhysicsSystem>(world)));
}

PhysicsConfig PhysicsSystem::ConfigFor(const World& world) {
    PhysicsConfig config;
    config.layers = PhysicsLayers::From(world.layers());
    return config;
}

void PhysicsSystem::RegisterTypes(TypeRegistry& types) {
    // Rigidbody is the last type registered below, so finding it means the whole set is there.
    // Keep it last when adding types.
    if (types.Find<Rigidbody>()) return;  // registered already
    types.RegisterEnum<ShapeAxis>("ShapeAxis", {{"X", ShapeAxis::X}, {"Y", ShapeAxis::Y}, {"Z", ShapeAxis::Z}});
    types.RegisterRecord<LevelBox>("LevelBox");
    {
        // The shared fields, for the subclasses' Base<Collider>(); not a component of its own.
        TypeInfo& info = types.Add("Collider", typeid(Collider));
        TypeBuilder<Collider> builder(info, types);
        Collider::Describe(builder);
    }
    RegisterComponent<BoxCollider>(types, "BoxCollider");
    RegisterComponent<SphereCollider>(types, "SphereCollider");
    RegisterComponent<CapsuleCollider>(types, "CapsuleCollider");
    RegisterComponent<LevelGeometry>(types, "LevelGeometry");
    RegisterComponent<Rigidbody>(types, "Rigidbody");
}

PhysicsService* PhysicsSystem::service() const { return world_.GetService<PhysicsService>(); }

// Zero gives null. Any other value must have been made from a Collider pointer, not from a
// subclass pointer, since this cast adjusts nothing, and the component must still exist when the
// result is used.
Collider* PhysicsSystem::ColliderOf(UserData data) {
    return reinterpret_cast<Collider*>(static_cast<std::uintptr_t>(data));
}

Rigidbody* PhysicsSystem::RigidbodyOf(UserData data) {
    return reinterpret_cast<Rigidbody*>(static_cast<std::uintptr_t>(data));
}

// ---- Membership -------------------------------------------------------------------------------

void PhysicsSystem::Add(Rigidbody& body) {
    if (std::find(bodies_.begin(), bodies_.end(), &body) == bodies_.end()) bodies_.push_back(&body);
    bodiesUnsorted_ = true;
    ++attachEpoch_;
}

// Erasing keeps the others in order, so no new sort is needed. DropBody can call this twice for
// one body, on disable and on destroy; the second call finds nothing to erase.
void PhysicsSystem::Remove(Rigidbody& body) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    ++attachEpoch_;
}

void PhysicsSystem::Add(Collider& collider) {
    if (std::find(colliders_.begin(), colliders_.end(), &collider) == colliders_.end())
        colliders_.push_back(&collider);
}

void PhysicsSystem::Remove(Collider& collider) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &collider), colliders_.end());
}

// ---- Stepping ---------------------------------------------------------------------------------

void PhysicsSystem::SyncBodies(PhysicsService& physics) {
    // Parents are written back before their children, so keep bodies in depth order.
    bool sorted = !bodiesUnsorted_;
    for (Rigidbody* rb : bodies_) {
        const int depth = rb->transform().depth();
        // Reparenting is noticed here: an object moved from depth 3 to depth 1 no longer matches
        // its stored depth, which forces a sort before WriteBack relies on the order.
        if (depth != rb->depth_) sorted = false;
        rb->depth_ = depth;
    }
    if (!sorted)
        std::stable_sort(bodies_.begin(), bodies_.end(),
                         [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
    bodiesUnsorted_ = false;

    for (Rigidbody* rb : bodies_) {
        // Settings go first because the branches below choose the call by isKinematic, and the
        // service must already agree on it.
        rb->PushSettings();
        const Transform& t = rb->transform();
        const std::uint64_t version = t.version();
        // Unchanged since WriteBack or since EndOfFrame's blend. Without the second mark the
        // blended pose, which lies between two steps, would pass for a code move and drag the body
        // back to it.
        if (version == rb->writtenVersion_ || version == rb->interpolatedVersion_) continue;
        const Pose target{t.position(), t.rotation()};
        const Pose now = physics.BodyPose(rb->body_);
        // Marked before the pose check, so a write that left the transform where the body already
        // stands is not compared again on every sync.
        rb->writtenVersion_ = version;
        if (Near(target, now)) continue;
        const float distance = math::Distance(target.position, now.position);
        if (rb->isKinematic) {
            if (distance <= kMaxCarriedMove)
                physics.MoveKinematic(rb->body_, target);
            else
                physics.SetBodyPose(rb->body_, target, MoveMode::Teleport);
        } else {
            // With sweepCodeMoves set, a walk of 0.3 m is swept and can stop at a wall, while a
            // jump of 5 m is placed directly. A move of exactly 2 m still counts as swept.
            const bool swept = rb->sweepCodeMoves && distance <= kMaxSweptMove;
            physics.SetBodyPose(rb->body_, target, swept ? MoveMode::Swept : MoveMode::Teleport);
        }
    }
}

void PhysicsSystem::SyncTransforms() {
    PhysicsService* physics = service();
    if (!physics) return;
    SyncBodies(*physics);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->Sync(*physics, false);
}

void PhysicsSystem::WriteBack(PhysicsService& physics) {
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_) continue;
        Transform& t = rb->transform();
        const Pose p = physics.BodyPose(rb->body_);
        // A body at rest causes no write, while a transform left showing a blend gets the
        // simulated pose back before the next frame's code reads it.
        if (!Near(p, Pose{t.position(), t.rotation()})) t.SetPositionAndRotation(p.position, p.rotation);
        rb->writtenVersion_ = t.version();
    }
}

void PhysicsSystem::Dispatch(const std::vector<TriggerEvent>& events) {
    // Colliders of several shapes (level geometry) meet a volume once per phase and step.
    struct Delivered {
        const Collider* a;
        const Collider* b;
        TriggerPhase phase;
    };
    std::vector<Delivered> multi;
    for (const TriggerEvent& e : events) {
        Collider* a = ColliderOf(e.aData);
        Collider* b = ColliderOf(e.bData);
        if (!a || !b) continue;  // a collider made straight through the service
        // Pairs of single-piece colliders skip the search. If three pieces of one collider enter a
        // volume in the same step, the first Enter is delivered and remembered; the other two
        // match it, with a and b in either order, and are dropped.
        if (a->pieces_.size() > 1 || b->pieces_.size() > 1) {
            const bool seen = std::any_of(multi.begin(), multi.end(), [&](const Delivered& d) {
                return d.phase == e.phase && ((d.a == a && d.b == b) || (d.a == b && d.b == a));
            });
            if (seen) continue;
            multi.push_back({a, b, e.phase});
        }
        for (auto [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
            // Checked again for each direction because the handlers just run may have disabled or
            // destroyed either collider. It also means that an Exit caused by disabling one of the
            // pair reaches nobody. Colliders must stay allocated until Dispatch ends, since their
            // flags are read here.
            if (!Live(*self) || !Live(*other)) break;
            Deliver(e.phase, self->object(), *other);
            Rigidbody* body = self->attachedRigidbody();
            // When the body sits on the collider's own object, the delivery above has already
            // reached its components, and a second one would call them twice.
            if (body && &body->object() != &self->object() && Live(*self) && Live(*other))
                Deliver(e.phase, body->object(), *other);
        }
    }
}

void PhysicsSystem::PhysicsStep(float stepSeconds) {
    PhysicsService* physics = service();
    if (!physics) return;
    ++stepsThisFrame_;
    SyncTransforms();
    physics->Step(stepSeconds);
    WriteBack(*physics);
    // Works on the transforms WriteBack has just set. A kinematic body has only its transform
    // moved here, after its mark was taken, so the next SyncBodies sees a new version and brings
    // the body along.
    PushOutOfStatic(*physics);
    events_ = physics->triggerEvents();  // handlers may change the world; keep our own copy
    Dispatch(events_);
}

void PhysicsSystem::EndOfFrame() {
    const float step = world_.clock().fixedDeltaTime();
    // With a step of 0.02 s, 0.015 s carried over and a frame of 0.017 s that ran one step, 0.012
    // s remain and alpha becomes 0.6. The clamp keeps alpha within 0 to 1 when steps and frame
    // time drift apart. The step must be above zero, as alpha divides by it.
    sinceStep_ = std::clamp(sinceStep_ + world_.clock().deltaTime() - float(stepsThisFrame_) * step, 0.0f, step);
    stepsThisFrame_ = 0;
    PhysicsService* physics = service();
    if (!physics) return;
    SyncTransforms();  // a collider grown this frame (a character standing up) is pushed out as it is now
    PushOutOfStatic(*physics);
    const float alpha = sinceStep_ / step;
    for (Rigidbody* rb : bodies_) {
        if (!rb->body_ || !rb->interpolate) continue;
        Transform& t = rb->transform();
        // A body pushed out just above has a newer version as well, so it keeps its cleared pose
        // instead of a blend that might lie inside the wall.
        if (t.version() != rb->writtenVersion_ && t.version() != rb->interpolatedVersion_) continue;  // moved by code
        const Pose p = physics->RenderPose(rb->body_, alpha);
        t.SetPositionAndRotation(p.position, p.rotation);
        rb->interpolatedVersion_ = t.version();
    }
}

// ---- Queries ----------------------------------------------------------------------------------

SceneHit PhysicsSystem::ToScene(const PhysicsHit& hit) const {
    SceneHit s;
    s.collider = ColliderOf(hit.colliderData);
    s.rigidbody = RigidbodyOf(hit.bodyData);
    s.transform = s.rigidbody ? &s.rigidbody->transform() : s.collider ? &s.collider->transform() : nullptr;
    s.point = hit.point;
    s.normal = hit.normal;
    s.distance = hit.distance;
    return s;
}

std::optional<SceneHit> PhysicsSystem::RayCast(const RayQuery& query) const {
    const PhysicsService* physics = service();
    if (!physics) return std::nullopt;
    const RayResult r = physics->RayCast(query);
    // If the nearest hit has no component, the answer is empty even when a component's collider
    // lies behind it; RayCastAll skips such hits and goes on.
    if (!r.hit || !ColliderOf(r.nearest.colliderData)) return std::nullopt;
    return ToScene(r.nearest);
}

std::vector<SceneHit> PhysicsSystem::RayCastAll(const RayQuery& query) const {
    std::vector<SceneHit> out;
    const PhysicsService* physics = service();
    if (!physics) return out;
    // A collider of several shapes (level geometry) is reported once, at its nearest shape.
    for (const PhysicsHit& h : physics->RayCastAll(query).hits) {
        Collider* c = ColliderOf(h.colliderData);
        // Keeping the first hit of each collider gives its nearest one only because the service
        // returns hits sorted by distance.
        if (!c || std::any_of(out.begin(), out.end(), [&](const SceneHit& s) { return s.collider == c; })) continue;
        out.push_back(ToScene(h));
    }
    return out;
}

std::vector<SceneHit> PhysicsSystem::SweepSphereAll(const SphereSweepQuery& query) const {
    std::vector<SceneHit> out;
    const PhysicsService* physics = service();
    if (!physics) return out;
    // A collider of several shapes (level geometry) is reported once, at its nearest shape.
    for (const PhysicsHit& h : physics->SweepSphereAll(query).hits) {
        Collider* c = ColliderOf(h.colliderData);
        if (!c || std::any_of(out.begin(), out.end(), [&](const SceneHit& s) { return s.collider == c; })) continue;
        out.push_back(ToScene(h));
    }
    return out;
}

std::vector<Collider*> PhysicsSystem::OverlapSphere(const OverlapSphereQuery& query) const {
    std::vector<Collider*> out;
    const PhysicsService* physics = service();
    if (!physics) return out;
    for (const OverlapHit& h : physics->OverlapSphere(query).colliders) {
        Collider* c = ColliderOf(h.colliderData);
        // Several pieces of one collider may each overlap the sphere, so repeats are dropped; the
        // service's order is kept.
        if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    }
    return out;
}

}  // namespace sw
