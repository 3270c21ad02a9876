#pragma once
// PhysicsSystem: the physics service's hooks into the world's frame, and scene-level queries.
//
// In each fixed step (WorldSystem::PhysicsStep, after the components' OnPhysicsStep):
//  1. Rigidbody settings changed by code are handed to the service, and bodies whose
//     transforms code moved since the last write are moved (see Rigidbody);
//  2. Collider changes are handed over (see Collider);
//  3. the service steps;
//  4. every body's pose is written to its transform (parents before children), and bodies
//     with pushOutOfStatic (characters) are moved out of static geometry;
//  5. trigger events are delivered: OnTriggerEnter / Stay / Exit(other) to every component,
//     enabled or not, of each collider's object and, when different, of its body's object;
//     inactive objects get nothing. Within a step exits come first, then enters, then stays.
// In EndOfFrame, characters are pushed out of static geometry again (code moved them since),
// then bodies with interpolation show the blend of their last two steps.
//
// The service is a world service (World::GetService<PhysicsService>()). Queries here answer
// with components, as of the last physics step (SyncTransforms first for code moves since).
// A hit's transform is the body's object's when the collider has a body, else the
// collider's object's.

#include "platform/physics/physics.h"
#include "platform/scene/world_system.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace sw {

class Collider;
class Rigidbody;
class Transform;
class TypeRegistry;
class World;

// A collider struck by a query, in scene terms.
struct SceneHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's body, if any
    Transform* transform = nullptr;  // the body's object's when there is a body, else the collider's
    Vec3 point{0, 0, 0};             // [m]; zero for a sweep that starts inside
    Vec3 normal{0, 0, 0};
    float distance = 0.0f;           // [m]
};

class PhysicsSystem final : public WorldSystem {
public:
    explicit PhysicsSystem(World& world);

    // Registers the physics types, hands service (the backend the application chose, not
    // null) to the world as its PhysicsService and adds a PhysicsSystem.
    static PhysicsSystem& Install(World& world, std::unique_ptr<PhysicsService> service);
    // Returns the default configuration with the layers of the world's layer table.
    static PhysicsConfig ConfigFor(const World& world);
    // Registers the physics types (once per registry): Collider (fields only), BoxCollider,
    // SphereCollider, CapsuleCollider, LevelGeometry, Rigidbody, the LevelBox record and the
    // ShapeAxis enum.
    static void RegisterTypes(TypeRegistry& types);

    // Returns the world's physics service, or nullptr.
    PhysicsService* service() const;

    // ---- Queries ----
    // Returns the nearest collider hit by the ray.
    std::optional<SceneHit> RayCast(const RayQuery& query) const;
    // Returns every collider hit by the ray, nearest first.
    std::vector<SceneHit> RayCastAll(const RayQuery& query) const;
    // Returns every collider the moving sphere touches, nearest first.
    std::vector<SceneHit> SweepSphereAll(const SphereSweepQuery& query) const;
    // Returns every collider overlapping the sphere (each once).
    std::vector<Collider*> OverlapSphere(const OverlapSphereQuery& query) const;
    // Hands code moves and collider changes made since the last step to the service now.
    void SyncTransforms();

    // Returns the collider or body whose data a service hit or event carries (null for none).
    static Collider* ColliderOf(UserData data);
    static Rigidbody* RigidbodyOf(UserData data);

    // Grows whenever a Rigidbody comes or goes, so colliders look for their body again.
    std::uint64_t attachEpoch() const { return attachEpoch_; }
    // Returns the enabled bodies and colliders.
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void PhysicsStep(float stepSeconds) override;
    void EndOfFrame() override;

private:
    friend class Rigidbody;
    friend class Collider;
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);

    void SyncBodies(PhysicsService& physics);
    void WriteBack(PhysicsService& physics);
    // Moves the transforms of bodies with pushOutOfStatic out of static geometry
    // (physics_push_out.cpp).
    void PushOutOfStatic(PhysicsService& physics);
    void Dispatch(const std::vector<TriggerEvent>& events);
    SceneHit ToScene(const PhysicsHit& hit) const;

    World& world_;
    std::vector<Rigidbody*> bodies_;   // parents before children
    std::vector<Collider*> colliders_;
    std::vector<TriggerEvent> events_;
    std::uint64_t attachEpoch_ = 0;
    bool bodiesUnsorted_ = false;
    int stepsThisFrame_ = 0;
    float sinceStep_ = 0.0f;  // [s, scaled] since the last physics step, for interpolation
};

}  // namespace sw
