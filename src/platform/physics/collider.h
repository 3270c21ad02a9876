#pragma once
// Collider: the base of the collider components (BoxCollider, SphereCollider, CapsuleCollider,
// LevelGeometry). It puts its shape into the physics world at its object's pose and scale,
// on its object's layer, attached to the nearest active Rigidbody on its object or above
// (attachedRigidbody), or without a body (level geometry, volumes moved by code).
// PhysicsSystem picks up changes before each physics step: moves and scaling of the
// transform, the authored fields below and in the subclasses, the object's layer, and a
// change of attached body. Triggers report overlaps to OnTriggerEnter / Stay / Exit of the
// components on this object and, when different, on the attached body's object.
// Disabling the component (or deactivating its object) takes the collider out of the world
// without an exit; enabling it inside a volume enters it again.

#include "platform/physics/physics_types.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <vector>

namespace sw {

template <class T> class TypeBuilder;
class PhysicsService;
class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
public:
    // ---- Authored settings ----
    bool isTrigger = false;  // reports overlaps, never blocks
    Vec3 center{0, 0, 0};    // [m, own frame, scaled with the object] offset of the shape

    // Registers the fields shared by every collider; subclasses list them first.
    static void Describe(TypeBuilder<Collider>& t);

    // Returns the body this collider belongs to (as of the last physics step or enabling), or null.
    Rigidbody* attachedRigidbody() const { return attached_; }
    // Returns the nearest active, enabled Rigidbody with a body on this object or above.
    Rigidbody* FindRigidbody() const;
    // Returns whether the service handle ids belong to this collider.
    bool Owns(ColliderId id) const;
    // Returns the service handles of this collider's shapes (one for simple colliders).
    std::vector<ColliderId> handles() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    // One shape of a collider: its pose in the collider's frame and its geometry, both with
    // the object's scale applied.
    struct Shape {
        Pose local{};
        ColliderGeometry geometry{};
    };
    // Fills out with this collider's shapes for an object scale [> 0 per axis]; may make
    // meshes in physics.
    virtual void BuildShapes(const Vec3& scale, PhysicsService& physics, std::vector<Shape>& out) = 0;
    // Forgets whatever BuildShapes made in physics (meshes).
    virtual void ReleaseShapes(PhysicsService& /*physics*/) {}
    // Whether the shapes may be triggers (level geometry may not).
    virtual bool CanBeTrigger() const { return true; }
    // Whether the shapes may belong to a body (level geometry may not).
    virtual bool CanHaveBody() const { return true; }

private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    struct Piece {
        ColliderId id{};
        Shape pushed{};
    };

    PhysicsService* service() const;
    PhysicsSystem* system() const;
    // Hands shapes, poses, trigger flag, layer and body to the service when they changed.
    void Sync(PhysicsService& physics, bool force);
    // Attaches the pieces to body (or none) with poses relative to it.
    void AttachTo(PhysicsService& physics, Rigidbody* body);
    Pose FrameRelativeTo(const Rigidbody* body) const;
    void RemovePieces(PhysicsService& physics);

    std::vector<Piece> pieces_;
    std::vector<Shape> scratch_;
    Rigidbody* attached_ = nullptr;
    mutable PhysicsSystem* system_ = nullptr;  // found once
    Vec3 scale_{1, 1, 1};
    Pose frame_{};  // pushed frame (relative to the body, or world)
    std::uint64_t seenVersion_ = ~std::uint64_t(0);
    std::uint64_t seenEpoch_ = ~std::uint64_t(0);
    std::uint64_t seenHierarchy_ = ~std::uint64_t(0);
    bool pushedTrigger_ = false;
    int pushedLayer_ = 0;
};

}  // namespace sw
