/*
 * Keeps a set of physics-service colliders in line with one scene component by pushing only the
 * differences. Sync is the centre: it settles the body, lets the subclass build its shapes into
 * scratch_, and compares them with pieces_, which remembers what was last pushed. Each pose sent
 * is frame_ (the object relative to its body, or to the world) composed with the shape's local
 * pose, so frame_ and attached_ have to change together. Disabling keeps the pieces and their
 * handles; destruction removes them.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

#include <cmath>

namespace sw {

using physics_pose::Compose;
using physics_pose::Inverse;
using physics_pose::Near;

namespace {

constexpr float kMinScale = 1e-4f;

bool SameGeometry(const ColliderGeometry& a, const ColliderGeometry& b) {
    return a.shape == b.shape && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.axis == b.axis && a.mesh == b.mesh;
}

// The pointer itself travels as a number, so it is good only while the component lives;
// OnDestroyed therefore removes the pieces.
UserData DataOf(const Collider* c) { return static_cast<UserData>(reinterpret_cast<std::uintptr_t>(c)); }

}  // namespace

void Collider::Describe(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::isTrigger);
    t.Field("center", &Collider::center);
}

PhysicsService* Collider::service() const { return world().GetService<PhysicsService>(); }
PhysicsSystem* Collider::system() const {
    // A null result is not kept, so a later call looks again.
    if (!system_) system_ = world().GetSystem<PhysicsSystem>();  // systems stay for the world's life
    return system_;
}

Rigidbody* Collider::FindRigidbody() const {
    // Asked of every collider whenever a body comes or goes: no list is made on the way up.
    const ComponentIndex& index = world().componentIndex();
    const std::uint32_t bodies = index.QueryOf<Rigidbody>();
    for (Transform* t = &transform(); t; t = t->parent())
        for (const auto& c : t->object().components()) {
            // A body being destroyed is passed over, so the search goes on upwards instead of
            // attaching to something about to vanish.
            if (c->destroying()) continue;
            auto* rb = static_cast<Rigidbody*>(index.Cast(bodies, *c));
            if (rb && rb->body_ && rb->isActiveAndEnabled()) return rb;
        }
    return nullptr;
}

bool Collider::Owns(ColliderId id) const {
    for (const Piece& p : pieces_)
        if (p.id == id) return true;
    return false;
}

std::vector<ColliderId> Collider::handles() const {
    std::vector<ColliderId> ids;
    for (const Piece& p : pieces_) ids.push_back(p.id);
    return ids;
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void Collider::OnEnabled() {
    PhysicsService* physics = service();
    if (!physics) return;
    for (const Piece& p : pieces_) physics->SetColliderEnabled(p.id, true);
    if (PhysicsSystem* s = system()) s->Add(*this);
    // Forced so that scale, frame and body are worked out afresh, whatever versions the last Sync
    // saw before the collider was disabled.
    Sync(*physics, /*force=*/true);
}

void Collider::OnDisabled() {
    if (PhysicsSystem* s = system()) s->Remove(*this);
    if (PhysicsService* physics = service())
        for (const Piece& p : pieces_) physics->SetColliderEnabled(p.id, false);
}

void Collider::OnDestroyed() {
    if (PhysicsSystem* s = system()) s->Remove(*this);
    if (PhysicsService* physics = service()) {
        // Pieces go first, since their geometry may still refer to meshes that ReleaseShapes gives
        // up.
        RemovePieces(*physics);
        ReleaseShapes(*physics);
    }
    attached_ = nullptr;
}

// ---- Syncing ------------------------------------------------------------------------------------

Pose Collider::FrameRelativeTo(const Rigidbody* body) const {
    const Transform& t = transform();
    const Pose world{t.position(), t.rotation()};
    if (!body) return world;
    // On the body's own object the frame is exactly the identity, with no rounding from Inverse
    // and Compose.
    if (&body->object() == &object()) return Pose{};
    const Transform& b = body->transform();
    // World pose seen from the body: with an unrotated body at (10, 0, 0) and this object at (10,
    // 1, 0), the frame's position is (0, 1, 0).
    return Compose(Inverse(Pose{b.position(), b.rotation()}), world);
}

void Collider::RemovePieces(PhysicsService& physics) {
    for (const Piece& p : pieces_) physics.RemoveCollider(p.id);
    pieces_.clear();
}

void Collider::AttachTo(PhysicsService& physics, Rigidbody* body) {
    // Uses the shapes last pushed; when Sync calls this, its loop over the pieces then sends those
    // that differ.
    frame_ = FrameRelativeTo(body);
    for (const Piece& p : pieces_)
        physics.AttachCollider(p.id, body ? body->body_ : BodyId{}, Compose(frame_, p.pushed.local));
    attached_ = body;
}

void Collider::Sync(PhysicsService& physics, bool force) {
    const Transform& t = transform();
    const std::uint64_t version = t.version();
    const PhysicsSystem* s = system();
    const std::uint64_t epoch = s ? s->attachEpoch() : 0;
    const bool moved = force || version != seenVersion_;
    // The body above changes only when bodies come or go or the hierarchy changes, not
    // when the collider merely moves.
    const std::uint64_t hierarchy = world().hierarchyVersion();
    Rigidbody* body = attached_;
    if (force || epoch != seenEpoch_ || hierarchy != seenHierarchy_ || (body && body->destroying()))
        body = CanHaveBody() ? FindRigidbody() : nullptr;
    seenHierarchy_ = hierarchy;
    if (moved) {
        // Mirrored and collapsed axes are made usable: a scale of (-2, 0, 1) becomes (2, 0.0001,
        // 1), which meets BuildShapes' demand for more than zero.
        const Vec3 scale = glm::abs(t.lossyScale());
        scale_ = glm::max(scale, Vec3(kMinScale));
    }
    seenVersion_ = version;
    seenEpoch_ = epoch;

    scratch_.clear();
    // Runs on every Sync, moved or not, because the authored fields carry no version; comparing
    // the result is how an edited field is noticed.
    BuildShapes(scale_, physics, scratch_);
    const bool trigger = isTrigger && CanBeTrigger();
    const int layer = object().layer();

    if (scratch_.size() != pieces_.size()) {  // first time, or a different number of shapes
        RemovePieces(physics);
        frame_ = FrameRelativeTo(body);
        attached_ = body;
        for (const Shape& shape : scratch_) {
            ColliderDesc d;
            d.geometry = shape.geometry;
            d.pose = Compose(frame_, shape.local);
            d.body = body ? body->body_ : BodyId{};
            d.layer = layer;
            d.trigger = trigger;
            d.userData = DataOf(this);
            const Added<ColliderId> added = physics.AddCollider(d);
            pieces_.push_back(Piece{added.id, shape});  // a refused shape keeps an empty handle
        }
        pushedTrigger_ = trigger;
        pushedLayer_ = layer;
        return;
    }

    if (body != attached_) {
        AttachTo(physics, body);
    } else if (moved) {
        const Pose frame = FrameRelativeTo(body);
        // When body and collider move together the relative frame stays the same and nothing is
        // sent. frame_ keeps the last pushed value, so slow drift adds up until Near fails.
        if (!Near(frame, frame_)) {
            frame_ = frame;
            for (const Piece& p : pieces_) physics.SetColliderPose(p.id, Compose(frame_, p.pushed.local));
        }
    }
    // Shapes pair with pieces by index, so BuildShapes has to keep a stable order.
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        const Shape& now = scratch_[i];
        if (!SameGeometry(now.geometry, p.pushed.geometry)) physics.SetGeometry(p.id, now.geometry);
        if (!Near(now.local, p.pushed.local)) physics.SetColliderPose(p.id, Compose(frame_, now.local));
        p.pushed = now;
    }
    if (trigger != pushedTrigger_) {
        for (const Piece& p : pieces_) physics.SetTrigger(p.id, trigger);
        pushedTrigger_ = trigger;
    }
    if (layer != pushedLayer_) {
        for (const Piece& p : pieces_) physics.SetColliderLayer(p.id, layer);
        pushedLayer_ = layer;
    }
}

}  // namespace sw
