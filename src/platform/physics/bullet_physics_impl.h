#pragma once
// The state behind BulletPhysics, shared by bullet_physics.cpp (objects), 
// bullet_physics_queries.cpp (rays, sweeps, overlaps, swept moves) and
// bullet_physics_contacts.cpp (pair filtering, trigger events). Private to the backend.
//
// Layout of a world:
//  - every body is one btRigidBody whose shape is its enabled solid colliders: the collider's
//    own shape when there is one (the rigid body's frame then sits at the shape, so the centre
//    of mass is the shape's centre and body poses are converted), a compound around the
//    body's origin when there are several, an empty shape (filtered out of every pair) when
//    there is none;
//  - every trigger and every collider without a body is its own static btCollisionObject;
//    triggers attached to a body follow it (placed at the start of each step);
//  - disabled colliders are out of the world;
//  - each Bullet object's user pointer is its ObjectInfo, which the pair filter, the queries
//    and the trigger pass read; each collider shape's user pointer is its BulletCollider.

#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_slots.h"
#include "platform/time/library_timer.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace sw {

struct BulletBody;
struct BulletCollider;
struct BulletJoint;

// What a Bullet collision object stands for; its user pointer.
struct ObjectInfo {
    BulletBody* body = nullptr;          // the body it is or follows; null without a body
    BulletCollider* collider = nullptr;  // the collider it is; null for a body's rigid body
    bool trigger = false;
    bool dynamic = false;                // a dynamic body's rigid body
    LayerMask layers = 0;                // layers of the colliders it holds
    LayerMask collidesWith = 0;          // union of those layers' collision masks
};

// A triangle mesh shared by the colliders that use it.
struct BulletMesh {
    std::vector<btVector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> array;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
};

struct BulletCollider {
    ColliderId id;
    ColliderGeometry geometry;
    Pose pose;                        // relative to the body, or world pose without one
    BulletBody* body = nullptr;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    UserData userData = 0;
    const PhysicsLayers* layerTable = nullptr;   // for the compound child filter

    std::unique_ptr<btCollisionShape> shape;     // null for meshes
    std::shared_ptr<BulletMesh> mesh;
    btTransform shapeOffset = btTransform::getIdentity();  // centre (and capsule axis)
    std::unique_ptr<btCollisionObject> object;   // own object, while placed as one
    bool objectInWorld = false;
    int child = -1;                              // index in the body's compound
    ObjectInfo info;

    btCollisionShape* activeShape() const { return shape ? shape.get() : mesh->shape.get(); }
    LayerMask layerBit() const { return LayerMask(1) << layer; }
};

struct BulletBody {
    BodyId id;
    std::unique_ptr<btRigidBody> rigid;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<BulletCollider*> colliders;  // every attached collider
    BulletCollider* direct = nullptr;        // the single solid collider used as the shape
    btTransform shapeLocal = btTransform::getIdentity();  // rigid frame in the body's frame
    btTransform shapeLocalInverse = btTransform::getIdentity();
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    std::uint8_t freeze = 0;
    bool interpolate = false;
    UserData userData = 0;
    btTransform previous = btTransform::getIdentity();  // rigid frame before the last step
    bool driven = false;
    BodyDrive drive;
    std::vector<BulletJoint*> joints;
    float speculative = 0.0f;  // [m] contact reach against static and kinematic solids
    bool stillSolidsOnly = false;  // BodyDesc::stillSolidsOnly
    ObjectInfo info;
};

struct BulletJoint {
    JointId id;
    JointKind kind = JointKind::ConeTwist;
    std::unique_ptr<btTypedConstraint> constraint;
    BulletBody* body = nullptr;
    BulletBody* connected = nullptr;
    btTransform frameInBody;       // joint frame in the body's frame
    btTransform frameInConnected;  // in the connected body's frame, or the world frame
};

// Gives manifolds between a dynamic body and a solid that does not move by itself a
// speculative reach, so fast bodies are stopped at walls instead of sinking in and being
// pushed back out (see BulletNearCallback).
class BulletDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    btPersistentManifold* getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) override;
};

// Keeps only the broadphase pairs that can matter (see PairWanted).
struct BulletPairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};

struct BulletMeshRecord {
    CollisionMeshId id;
    std::shared_ptr<BulletMesh> mesh;
};

struct BulletPhysics::Impl {
    explicit Impl(const PhysicsConfig& config);
    ~Impl();

    PhysicsConfig config;
    btDefaultCollisionConfiguration collisionConfig;
    BulletDispatcher dispatcher{&collisionConfig};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &collisionConfig};
    BulletPairFilter pairFilter;
    btEmptyShape emptyShape;

    PhysicsSlots<BulletBody, BodyId> bodies;
    PhysicsSlots<BulletCollider, ColliderId> colliders;
    PhysicsSlots<BulletJoint, JointId> joints;
    PhysicsSlots<BulletMeshRecord, CollisionMeshId> meshes;

    std::vector<std::uint64_t> pairs;      // overlapping trigger pairs of the last step, sorted
    std::vector<std::uint64_t> scratchPairs;
    std::vector<std::uint64_t> scratchDiff;
    std::vector<TriggerEvent> events;
    mutable std::vector<const btCollisionObject*> candidates;  // query scratch
    std::uint64_t steps = 0;
    mutable LibraryTimer libraryTimer;  // around the calls into Bullet

    // ---- objects (bullet_physics.cpp) ----
    btTransform BodyWorld(const BulletBody& b) const;
    btTransform ColliderWorld(const BulletCollider& c) const;
    void Unplace(BulletCollider& c);
    void Place(BulletCollider& c);
    void RebuildBody(BulletBody& b);
    void UpdateMassProps(BulletBody& b);
    void ApplyDamping(BulletBody& b);
    void ApplyFactors(BulletBody& b);
    void SyncFollowers(BulletBody& b);
    void Teleport(BulletBody& b, const btTransform& t);
    void DetachAll(BulletBody& b);
    void RemoveJointRecord(BulletJoint& j);
    void ApplyJointFrames(BulletJoint& j);
    void ApplyDrives(float seconds);

    // ---- queries (bullet_physics_queries.cpp) ----
    float ReachLength(const btVector3& origin) const;
    btVector3 SweptPosition(const BulletBody& b, const btTransform& from, const btVector3& to) const;

    // ---- contacts (bullet_physics_contacts.cpp) ----
    void ComputeTriggerEvents();
    void ForgetPairs(ColliderId c);
};

// Returns the ObjectInfo of a Bullet object.
inline const ObjectInfo* InfoOf(const btCollisionObject* object) {
    return static_cast<const ObjectInfo*>(object->getUserPointer());
}

// Returns the collider of an object hit at a compound child index (or -1).
BulletCollider* ColliderAt(const btCollisionObject* object, int childIndex);

// Points Bullet's compound child filters at the per-collider layer test.
void InstallBulletChildFilter();

// Bullet's near-phase callback, with the speculative reach of SpeculativeReach.
void BulletNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

// Returns the speculative contact reach [m] of a pair: a dynamic body's against a solid that
// is not dynamic, both plain convex shapes; 0 otherwise (meshes and compounds rely on CCD).
float SpeculativeReach(const btCollisionObject* a, const btCollisionObject* b);

// Returns whether a pair of objects may interact: a body on one side, different bodies,
// a trigger or a dynamic body involved, and layers that collide.
bool PairWanted(const ObjectInfo& a, const ObjectInfo& b);

// Calls f(collider, shape, worldTransform) for each collider in an object whose layer is in mask.
template <class F>
void ForEachColliderShape(const btCollisionObject* object, LayerMask mask, F&& f) {
    const ObjectInfo* info = InfoOf(object);
    if (!info) return;
    if (info->collider) {
        if (info->collider->layerBit() & mask)
            f(*info->collider, object->getCollisionShape(), object->getWorldTransform());
        return;
    }
    const BulletBody* body = info->body;
    if (!body) return;
    if (body->direct) {
        if (body->direct->layerBit() & mask)
            f(*body->direct, object->getCollisionShape(), object->getWorldTransform());
        return;
    }
    if (!body->compound || object->getCollisionShape() != body->compound.get()) return;
    const btCompoundShape& compound = *body->compound;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        auto* c = static_cast<BulletCollider*>(child->getUserPointer());
        if (c && (c->layerBit() & mask))
            f(*c, child, object->getWorldTransform() * compound.getChildTransform(i));
    }
}

}  // namespace sw
