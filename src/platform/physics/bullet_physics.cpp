// BulletPhysics: world set-up, meshes, bodies, colliders, joints and stepping.
// Queries are in bullet_physics_queries.cpp, pair filtering and trigger events in
// bullet_physics_contacts.cpp; the shared state is in bullet_physics_impl.h.

#include "platform/physics/bullet_physics_impl.h"
#include "platform/physics/physics_checks.h"

#include <algorithm>
#include <cmath>

namespace sw {

using bullet::FromBt;
using bullet::ToBt;
using physics_checks::Finite;
using physics_checks::SafeDrag;
using physics_checks::SafeMass;
using physics_checks::Unit;

namespace {

constexpr float kBoxMargin = 0.04f;  // Bullet's default, shrunk for thin boxes
constexpr float kMaxSpeculative = 0.25f;  // [m] covers 12 m/s at 0.02 s steps

// Makes the Bullet shape of a geometry that passed CheckGeometry (not meshes).
std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& g) {
    // A mesh falls through to nullptr, because its shape is shared and comes from the mesh record
    // instead.
    switch (g.shape) {
        case ShapeKind::Box: {
            const btVector3 half = ToBt(g.size * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            const float smallestHalf = std::min({float(half.x()), float(half.y()), float(half.z())});
            // The margin lies inside the given size. A 1 × 0.1 × 1 m box has a smallest half side
            // of 0.05, so it gets 0.0125; a 1 m cube gets min(0.04, 0.125) = 0.04.
            box->setMargin(std::min(kBoxMargin, 0.25f * smallestHalf));
            return box;
        }
        case ShapeKind::Sphere: return std::make_unique<btSphereShape>(g.radius);
        case ShapeKind::Capsule: {
            // The height includes the caps, while Bullet wants the cylinder between them: height 2
            // and radius 0.5 give 1. A capsule no taller than two radii becomes a sphere.
            const float cylinder = std::max(0.0f, g.height - 2.0f * g.radius);
            switch (g.axis) {
                case ShapeAxis::X: return std::make_unique<btCapsuleShapeX>(g.radius, cylinder);
                case ShapeAxis::Z: return std::make_unique<btCapsuleShapeZ>(g.radius, cylinder);
                // btCapsuleShape stands along y by itself, so this case just leaves the inner
                // switch for the return below.
                case ShapeAxis::Y: break;
            }
            return std::make_unique<btCapsuleShape>(g.radius, cylinder);
        }
        case ShapeKind::Mesh: break;
    }
    return nullptr;
}

// Returns the smallest extent of a solid shape [m], for continuous collision settings.
float SmallestExtent(const ColliderGeometry& g) {
    // Boxes give half their thinnest side, so that the value compares with a radius: 1 × 0.2 × 2 m
    // gives 0.1. RebuildBody derives its sweep sphere and speculative distance from this.
    switch (g.shape) {
        case ShapeKind::Box: return 0.5f * std::min({g.size.x, g.size.y, g.size.z});
        case ShapeKind::Sphere:
        case ShapeKind::Capsule: return g.radius;
        case ShapeKind::Mesh: break;
    }
    return 0.0f;
}

// Converts a drag [1/s] into Bullet's damping for a step of dt: (1 − d)^dt = 1 / (1 + drag·dt).
float DampingOf(float drag, float dt) {
    // Without drag there is nothing to damp, and a zero step would divide by zero below.
    if (drag <= 0.0f || dt <= 0.0f) return 0.0f;
    // Bullet multiplies velocity by (1 − d)^dt in a step, so d is found by undoing that power.
    // Drag 1 at 0.02 s: perStep = 1 / 1.02 = 0.9804, to the power 50 is 0.3715, so d = 0.6285; and
    // 0.3715^0.02 is 0.9804 again.
    const float perStep = 1.0f / (1.0f + drag * dt);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / dt), 0.0f, 1.0f);
}

// Turns three neighbouring freeze bits into multipliers, 0 for a frozen axis and 1 for a free one.
// With freeze = 0b100010, firstBit 0 gives (1, 0, 1) and firstBit 3 gives (1, 1, 0).
btVector3 FactorOf(std::uint8_t freeze, int firstBit) {
    return btVector3((freeze >> firstBit) & 1 ? 0.0f : 1.0f, (freeze >> (firstBit + 1)) & 1 ? 0.0f : 1.0f,
                     (freeze >> (firstBit + 2)) & 1 ? 0.0f : 1.0f);
}

// Builds an orthonormal world frame at the anchor: x along axis, y along the swing axis.
btMatrix3x3 JointBasis(const Vec3& axisIn, const Vec3& swingIn) {
    btVector3 x = ToBt(axisIn);
    // An axis shorter than 1e-6 has no usable direction, and normalizing it would divide by almost
    // zero, so world x stands in.
    if (x.length2() < 1e-12f) x = btVector3(1, 0, 0);
    x.normalize();
    btVector3 y = ToBt(swingIn);
    // Removes the part of the swing axis that lies along x, which leaves a right angle. Axis (0,
    // 1, 0) with swing (1, 1, 0) gives y = (1, 0, 0) and z = (0, 0, −1).
    y -= x * x.dot(y);
    if (y.length2() < 1e-12f) {
        // The swing axis was zero or parallel to x, so btPlaneSpace1 picks some perpendicular y.
        // Its z is dropped, since the cross product below gives z in both cases.
        btVector3 z;
        btPlaneSpace1(x, y, z);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes rows, so this order puts x, y and z in the columns, where AddJoint
    // reads them back.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

// ======================================================================== world set-up

BulletPhysics::Impl::Impl(const PhysicsConfig& cfg) : config(cfg) {
    world.setGravity(ToBt(config.gravity));
    world.getSolverInfo().m_numIterations = std::clamp(config.solverIterations, 1, 100);
    // Bodies and colliders are added with AllFilter as group and mask, which leaves it to this
    // callback which pairs the broadphase keeps.
    world.getPairCache()->setOverlapFilterCallback(&pairFilter);
    dispatcher.setNearCallback(&BulletNearCallback);
    // Settled before a body can exist, since ApplyDamping works out damping from this value.
    config.fixedStep = physics_checks::SafeStep(config.fixedStep);
    InstallBulletChildFilter();
}

BulletPhysics::Impl::~Impl() {
    // Bullet's world holds raw pointers. Joints leave first because their constraints refer to the
    // rigid bodies, and the objects leave before the records that own them are destroyed.
    joints.ForEach([&](BulletJoint& j) { world.removeConstraint(j.constraint.get()); });
    colliders.ForEach([&](BulletCollider& c) {
        if (c.objectInWorld) world.removeCollisionObject(c.object.get());
    });
    bodies.ForEach([&](BulletBody& b) { world.removeRigidBody(b.rigid.get()); });
}

BulletPhysics::BulletPhysics(const PhysicsConfig& config) : impl_(std::make_unique<Impl>(config)) {}
BulletPhysics::~BulletPhysics() = default;

const PhysicsLayers& BulletPhysics::layers() const { return impl_->config.layers; }

void BulletPhysics::SetLayersCollide(int a, int b, bool collide) {
    if (!physics_checks::ValidLayer(a) || !physics_checks::ValidLayer(b)) return;
    Impl& s = *impl_;
    s.config.layers.SetCollide(a, b, collide);
    // Existing broadphase pairs were filtered with the old matrix: rebuild every object's.
    s.colliders.ForEach([&](BulletCollider& c) {
        c.info.collidesWith = s.config.layers.CollisionMask(c.layer);
        if (c.objectInWorld) s.world.refreshBroadphaseProxy(c.object.get());
    });
    s.bodies.ForEach([&](BulletBody& b) {
        // A body stands for its enabled solid colliders, so its mask is the union of theirs: with
        // solids on layers 2 and 5 it meets whatever either of them meets. Triggers are left out
        // because they have objects of their own.
        LayerMask with = 0;
        for (BulletCollider* c : b.colliders)
            if (c->enabled && !c->trigger) with |= s.config.layers.CollisionMask(c->layer);
        b.info.collidesWith = with;
        s.world.refreshBroadphaseProxy(b.rigid.get());
    });
}

Vec3 BulletPhysics::gravity() const { return FromBt(impl_->world.getGravity()); }

void BulletPhysics::SetGravity(const Vec3& g) {
    Impl& s = *impl_;
    s.config.gravity = g;
    s.world.setGravity(ToBt(g));
    // Bullet keeps gravity per body, and its world setter passes a new value to awake bodies only.
    // Going through UpdateMassProps reaches sleeping ones too and keeps it at zero for bodies that
    // do not use gravity.
    s.bodies.ForEach([&](BulletBody& b) { s.UpdateMassProps(b); });
}

float BulletPhysics::fixedStep() const { return impl_->config.fixedStep; }

// ======================================================================== meshes

Added<CollisionMeshId> BulletPhysics::CreateMesh(std::span<const Vec3> vertices,
                                        std::span<const std::uint32_t> indices) {
    if (PhysicsStatus status = physics_checks::CheckMesh(vertices, indices); status != PhysicsStatus::Ok)
        return {{}, status};

    // Bullet's vertex array points into these buffers instead of copying them. The BulletMesh
    // therefore owns buffers, array and shape together, and the buffers must not be resized once
    // their addresses are taken below.
    auto mesh = std::make_shared<BulletMesh>();
    mesh->vertices.reserve(vertices.size());
    for (const Vec3& v : vertices) mesh->vertices.push_back(ToBt(v));
    mesh->indices.assign(indices.begin(), indices.end());
    btIndexedMesh part;
    part.m_numTriangles = int(indices.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = int(mesh->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->vertices.data());
    // btVector3 carries a fourth, unused component, so the stride comes from its size and not from
    // three floats.
    part.m_vertexStride = sizeof(btVector3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh->array = std::make_unique<btTriangleIndexVertexArray>();
    mesh->array->addIndexedMesh(part, PHY_INTEGER);
    // The bounding tree is built right here, which makes this the costly step; the flag asks for
    // quantized, smaller nodes.
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->array.get(), true);

    BulletMeshRecord* record = impl_->meshes.Make();
    record->mesh = std::move(mesh);
    return {record->id, PhysicsStatus::Ok};
}

void BulletPhysics::DestroyMesh(CollisionMeshId id) {
    // Frees the record and its id. Colliders made from the mesh share ownership of it, so the
    // shape lives until the last of them lets go.
    if (BulletMeshRecord* record = impl_->meshes.Get(id)) impl_->meshes.Free(record);
}

// ======================================================================== placement

btTransform BulletPhysics::Impl::BodyWorld(const BulletBody& b) const {
    // The rigid frame is the body frame times shapeLocal, so the inverse leads back to the pose
    // callers know. Unrotated and with shapeLocal 1 m up, a rigid body at y = 3 belongs to a body
    // at y = 2.
    return b.rigid->getWorldTransform() * b.shapeLocalInverse;
}

btTransform BulletPhysics::Impl::ColliderWorld(const BulletCollider& c) const {
    // shapeOffset holds the geometry's centre and applies inside the collider's pose. That pose is
    // relative to the body, or to the world when there is none.
    const btTransform local = ToBt(c.pose) * c.shapeOffset;
    return c.body ? BodyWorld(*c.body) * local : local;
}

void BulletPhysics::Impl::Unplace(BulletCollider& c) {
    // This concerns colliders with an object of their own: those without a body, and triggers. A
    // solid on a body has none in the world, so it leaves through RebuildBody instead.
    if (c.objectInWorld) {
        world.removeCollisionObject(c.object.get());
        c.objectInWorld = false;
    }
}

// Puts a collider where its state says; rebuilds its body's shape when it has one.
void BulletPhysics::Impl::Place(BulletCollider& c) {
    Unplace(c);
    // Done for triggers and disabled colliders too, because one that was solid a moment ago must
    // leave the body's shape.
    if (c.body) RebuildBody(*c.body);
    // A solid on a body is now part of the rigid body's shape; an object of its own would make it
    // collide twice.
    if (!c.enabled || (c.body && !c.trigger)) return;

    // Made on first need and kept after Unplace, so switching a collider off and on reuses it.
    if (!c.object) c.object = std::make_unique<btCollisionObject>();
    btCollisionObject& o = *c.object;
    o.setCollisionShape(c.activeShape());
    o.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                        (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Triggers stay awake so that pairs with resting bodies keep being tested.
    o.forceActivationState(c.trigger ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    o.setWorldTransform(ColliderWorld(c));
    o.setInterpolationWorldTransform(o.getWorldTransform());
    c.info = ObjectInfo{};
    c.info.body = c.body;
    c.info.collider = &c;
    c.info.trigger = c.trigger;
    c.info.layers = c.layerBit();
    c.info.collidesWith = config.layers.CollisionMask(c.layer);
    // Bullet keeps this address, so the collider's record must stay in place while the object is
    // in use.
    o.setUserPointer(&c.info);
    world.addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    c.objectInWorld = true;
}

// Rebuilds a body's shape from its enabled solid colliders and re-adds it to the world.
void BulletPhysics::Impl::RebuildBody(BulletBody& b) {
    btRigidBody& rigid = *b.rigid;
    // AddBody calls this with a body that is not in the world yet; there is nothing to remove
    // then, but it is added at the end all the same.
    const bool inWorld = rigid.isInWorld();
    if (inWorld) world.removeRigidBody(&rigid);
    // Body-frame poses, kept while the rigid frame moves to the new shape.
    const btTransform bodyWorld = BodyWorld(b);
    const btTransform bodyInterpolation = rigid.getInterpolationWorldTransform() * b.shapeLocalInverse;
    const btTransform bodyPrevious = b.previous * b.shapeLocalInverse;
    const btTransform oldShapeLocal = b.shapeLocal;

    std::vector<BulletCollider*> solids;
    for (BulletCollider* c : b.colliders) {
        // −1 marks a collider that is no child of a compound; SetColliderPose tests for it.
        c->child = -1;
        if (c->enabled && !c->trigger) solids.push_back(c);
    }
    // The rigid body still points at the old compound, so it is kept alive until setCollisionShape
    // has put the new shape in.
    std::unique_ptr<btCompoundShape> oldCompound = std::move(b.compound);
    b.direct = nullptr;
    btCollisionShape* shape = &emptyShape;
    float smallest = 0.0f;
    b.info = ObjectInfo{};
    b.info.body = &b;
    b.info.dynamic = !b.kinematic;
    b.shapeLocal = btTransform::getIdentity();
    if (solids.size() == 1) {
        // A lone solid needs no compound. Its placement goes into shapeLocal, which moves the
        // rigid origin, Bullet's centre of mass, to the middle of the shape: a box centred 1 m
        // above the body's origin puts the rigid frame 1 m up.
        b.direct = solids[0];
        shape = b.direct->activeShape();
        b.shapeLocal = ToBt(b.direct->pose) * b.direct->shapeOffset;
    } else if (!solids.empty()) {
        // With several solids shapeLocal stays the identity, so the centre of mass is the body's
        // origin, wherever the shapes lie.
        b.compound = std::make_unique<btCompoundShape>(true, int(solids.size()));
        for (BulletCollider* c : solids) {
            // The index that the next child will get, read before it is added.
            c->child = b.compound->getNumChildShapes();
            b.compound->addChildShape(ToBt(c->pose) * c->shapeOffset, c->activeShape());
        }
        shape = b.compound.get();
    }
    for (BulletCollider* c : solids) {
        b.info.layers |= c->layerBit();
        b.info.collidesWith |= config.layers.CollisionMask(c->layer);
        const float extent = SmallestExtent(c->geometry);
        // 0 means that no extent was seen yet, so the first solid sets the value and later ones
        // can lower it.
        smallest = smallest == 0.0f ? extent : std::min(smallest, extent);
    }
    rigid.setCollisionShape(shape);
    oldCompound.reset();
    b.shapeLocalInverse = b.shapeLocal.inverse();
    // The rigid frame moves while the body stays put. Current, interpolation and previous poses
    // are all expressed with the new shapeLocal, so a change of shape neither shows as a jump nor
    // reads as velocity on a kinematic body.
    rigid.setWorldTransform(bodyWorld * b.shapeLocal);
    rigid.setInterpolationWorldTransform(bodyInterpolation * b.shapeLocal);
    b.previous = bodyPrevious * b.shapeLocal;
    // Joints keep their frames relative to the body but hand them to Bullet relative to the rigid
    // frame, so they need refreshing just when shapeLocal has changed.
    if (!(oldShapeLocal == b.shapeLocal))
        for (BulletJoint* j : b.joints) ApplyJointFrames(*j);
    // Twice the smallest extent up to the cap: 0.05 m gives 0.1, and 0.5 m gives 0.25.
    b.speculative = b.kinematic ? 0.0f : std::clamp(2.0f * smallest, 0.0f, kMaxSpeculative);

    // Fast bodies sweep a sphere inside their shape so they do not pass through thin walls.
    if (!b.kinematic && smallest > 0.0f) {
        // With a smallest extent of 0.1 m, the sweep begins once a step moves the body more than
        // 0.05 m, and it uses a sphere of 0.09 m radius.
        rigid.setCcdMotionThreshold(0.5f * smallest);
        rigid.setCcdSweptSphereRadius(0.9f * smallest);
    } else {
        // A zero threshold switches Bullet's sweep off, so the radius need not be reset.
        rigid.setCcdMotionThreshold(0.0f);
    }
    UpdateMassProps(b);
    // Comes after UpdateMassProps, because addRigidBody reads the body's flags to decide how to
    // list it and whether to give it the world's gravity.
    world.addRigidBody(&rigid, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    if (!b.kinematic) rigid.activate(true);
}

void BulletPhysics::Impl::UpdateMassProps(BulletBody& b) {
    btRigidBody& rigid = *b.rigid;
    int flags = rigid.getCollisionFlags();
    if (b.kinematic) {
        rigid.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet treats zero mass as immovable by forces. b.mass is left alone, so the caller's
        // value applies again once the body turns dynamic.
        rigid.setMassProps(0.0f, btVector3(0, 0, 0));
        // Keeps the body awake, so that moves made by MoveKinematic are noticed even after a long
        // rest.
        rigid.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        rigid.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        btVector3 inertia(0, 0, 0);
        const btCollisionShape* shape = rigid.getCollisionShape();
        // A body without solids still needs inertia, since Bullet reads zero as an axis that
        // cannot turn. A mass of 10 kg gives 1 kg·m² on each axis.
        if (shape == &emptyShape)
            inertia = btVector3(1, 1, 1) * (0.1f * b.mass);
        else
            shape->calculateLocalInertia(b.mass, inertia);
        rigid.setMassProps(b.mass, inertia);
        // Ends the state set by a kinematic phase, so the body can fall asleep again. It has to be
        // forced, as setActivationState does not replace DISABLE_DEACTIVATION.
        if (rigid.getActivationState() == DISABLE_DEACTIVATION) rigid.forceActivationState(ACTIVE_TAG);
    }
    if (b.useGravity && !b.kinematic) {
        rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // setGravity turns the acceleration into a force using the current mass, so it follows
        // setMassProps.
        rigid.setGravity(world.getGravity());
    } else {
        // The zero value alone would not last: without this flag, addRigidBody gives a dynamic
        // body the world's gravity again.
        rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        rigid.setGravity(btVector3(0, 0, 0));
    }
    // setMassProps changes the local inertia; the solver works with the world-space one, which is
    // refreshed here for the current rotation.
    rigid.updateInertiaTensor();
    ApplyFactors(b);
}

void BulletPhysics::Impl::ApplyDamping(BulletBody& b) {
    b.rigid->setDamping(DampingOf(b.drag, config.fixedStep), DampingOf(b.angularDrag, config.fixedStep));
}

void BulletPhysics::Impl::ApplyFactors(BulletBody& b) {
    // Freeze bits 0 to 2 hold the position axes and bits 3 to 5 the rotation axes.
    const btVector3 linear = FactorOf(b.freeze, 0);
    const btVector3 angular = FactorOf(b.freeze, 3);
    b.rigid->setLinearFactor(linear);
    b.rigid->setAngularFactor(angular);
    // Bullet applies the factors to new forces and impulses, so speed that the body already has
    // along a frozen axis is cleared here.
    b.rigid->setLinearVelocity(b.rigid->getLinearVelocity() * linear);
    b.rigid->setAngularVelocity(b.rigid->getAngularVelocity() * angular);
}

void BulletPhysics::Impl::SyncFollowers(BulletBody& b) {
    for (BulletCollider* c : b.colliders) {
        // Among a body's colliders, those with an object in the world are its triggers. Bullet
        // does not move them along with the rigid body, so their transforms are copied over; the
        // bounding boxes are left to the caller.
        if (!c->objectInWorld) continue;
        c->object->setWorldTransform(ColliderWorld(*c));
    }
}

void BulletPhysics::Impl::Teleport(BulletBody& b, const btTransform& pose) {
    btRigidBody& rigid = *b.rigid;
    const btTransform t = pose * b.shapeLocal;
    rigid.setWorldTransform(t);
    // Giving all three poses the same value makes this a jump: RenderPose does not blend across
    // it, and a kinematic body gets no velocity from it. A dynamic body keeps the velocity it had.
    rigid.setInterpolationWorldTransform(t);
    b.previous = t;
    if (!b.kinematic) rigid.activate(true);
    // Refreshing the box now lets queries made before the next step find the body in its new
    // place. Without a broadphase handle it is not in the world and has no box.
    if (rigid.getBroadphaseHandle()) world.updateSingleAabb(&rigid);
    SyncFollowers(b);
    for (BulletCollider* c : b.colliders)
        if (c->objectInWorld) world.updateSingleAabb(c->object.get());
}

// ======================================================================== bodies

BodyId BulletPhysics::AddBody(const BodyDesc& desc) {
    Impl& s = *impl_;
    BulletBody& b = *s.bodies.Make();
    b.mass = SafeMass(desc.mass);
    b.kinematic = desc.kinematic;
    b.useGravity = desc.useGravity;
    b.drag = SafeDrag(desc.drag);
    b.angularDrag = SafeDrag(desc.angularDrag);
    b.freeze = desc.freeze & kFreezeAll;
    b.interpolate = desc.interpolate;
    b.userData = desc.userData;
    b.stillSolidsOnly = desc.stillSolidsOnly;

    // The body starts with the empty shape, since colliders can attach only once it exists.
    // RebuildBody then sets flags and inertia and adds it to the world, so pose, user pointer and
    // damping are set before that call.
    btRigidBody::btRigidBodyConstructionInfo info(b.mass, nullptr, &s.emptyShape);
    b.rigid = std::make_unique<btRigidBody>(info);
    const btTransform t = ToBt(physics_checks::BodyStart(desc.pose));
    b.rigid->setWorldTransform(t);
    b.rigid->setInterpolationWorldTransform(t);
    b.rigid->setUserPointer(&b.info);
    b.previous = t;
    s.ApplyDamping(b);
    s.RebuildBody(b);
    return b.id;
}

void BulletPhysics::Impl::DetachAll(BulletBody& b) {
    // The list is emptied before the rebuild, which then finds no solids and gives the body the
    // empty shape.
    std::vector<BulletCollider*> attached = std::move(b.colliders);
    b.colliders.clear();
    const btTransform bodyWorld = BodyWorld(b);
    for (BulletCollider* c : attached) {
        Unplace(*c);
        // A pose relative to the body becomes a world pose, so the collider stays where it is: an
        // unrotated body at x = 5 with the collider at x = 1 gives 6.
        c->pose = FromBt(bodyWorld * ToBt(c->pose));
        c->body = nullptr;
        c->child = -1;
    }
    // The rigid body lets go of the shapes before Place hands them to objects of their own.
    RebuildBody(b);
    for (BulletCollider* c : attached) Place(*c);
}

void BulletPhysics::RemoveBody(BodyId id) {
    Impl& s = *impl_;
    BulletBody* b = s.bodies.Get(id);
    if (!b) return;
    while (!b->joints.empty()) s.RemoveJointRecord(*b->joints.back());
    // The joints are gone by now, as their constraints point at this rigid body. The colliders
    // outlive it and stay in place without a body.
    s.DetachAll(*b);
    s.world.removeRigidBody(b->rigid.get());
    s.bodies.Free(b);
}

bool BulletPhysics::Contains(BodyId id) const { return impl_->bodies.Get(id) != nullptr; }

UserData BulletPhysics::bodyUserData(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    // As in the other getters, an unknown id gives a neutral value and no error. A stored 0 looks
    // the same, so Contains is the way to tell them apart.
    return b ? b->userData : 0;
}

Pose BulletPhysics::BodyPose(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? FromBt(impl_->BodyWorld(*b)) : Pose{};
}

Pose BulletPhysics::RenderPose(BodyId id, float alpha) const {
    const BulletBody* b = impl_->bodies.Get(id);
    if (!b) return {};
    const Pose now = FromBt(impl_->BodyWorld(*b));
    if (!b->interpolate) return now;
    const Pose before = FromBt(b->previous * b->shapeLocalInverse);
    // 0 shows the pose before the last step and 1 the pose after it: x going from 1.0 to 1.2 shows
    // as 1.05 at alpha 0.25.
    const float t = std::clamp(alpha, 0.0f, 1.0f);
    return {glm::mix(before.position, now.position, t), glm::slerp(before.rotation, now.rotation, t)};
}

void BulletPhysics::SetBodyPose(BodyId id, const Pose& pose, MoveMode mode) {
    Impl& s = *impl_;
    BulletBody* b = s.bodies.Get(id);
    // A position that is not finite drops the whole call, rotation included.
    if (!b || !Finite(pose.position)) return;
    btTransform t = ToBt(Pose{pose.position, Unit(pose.rotation)});
    if (mode == MoveMode::Swept) {
        btTransform from = s.BodyWorld(*b);
        // The turn is taken at once and just the move is swept, so the sweep starts from the
        // present position in the final rotation.
        from.setRotation(t.getRotation());
        t.setOrigin(s.SweptPosition(*b, from, t.getOrigin()));
    }
    s.Teleport(*b, t);
}

// Moving a platform 0.1 m before a 0.02 s step makes Bullet see it at 5 m/s, so it can push the
// bodies it touches. Several calls before one step count as one move from the pose of the last
// step.
void BulletPhysics::MoveKinematic(BodyId id, const Pose& pose) {
    Impl& s = *impl_;
    BulletBody* b = s.bodies.Get(id);
    if (!b || !Finite(pose.position)) return;
    const btTransform t = ToBt(Pose{pose.position, Unit(pose.rotation)});
    if (!b->kinematic) {
        s.Teleport(*b, t);
        return;
    }
    // Only the world transform: the step derives the velocity from the interpolation one.
    b->rigid->setWorldTransform(t * b->shapeLocal);
    if (b->rigid->getBroadphaseHandle()) s.world.updateSingleAabb(b->rigid.get());
    s.SyncFollowers(*b);
    for (BulletCollider* c : b->colliders)
        if (c->objectInWorld) s.world.updateSingleAabb(c->object.get());
}

void BulletPhysics::SetKinematic(BodyId id, bool kinematic) {
    Impl& s = *impl_;
    BulletBody* b = s.bodies.Get(id);
    if (!b || b->kinematic == kinematic) return;
    b->kinematic = kinematic;
    b->rigid->setLinearVelocity(btVector3(0, 0, 0));
    b->rigid->setAngularVelocity(btVector3(0, 0, 0));
    // Levels the two poses, so that a gap between them is not read as velocity in the next step.
    b->rigid->setInterpolationWorldTransform(b->rigid->getWorldTransform());
    // Bullet sorts bodies by their flags when they are added, so the switch needs the removal and
    // re-adding that a rebuild does.
    s.RebuildBody(*b);
}

bool BulletPhysics::IsKinematic(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b && b->kinematic;
}

void BulletPhysics::SetMass(BodyId id, float mass) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b) return;
    b->mass = SafeMass(mass);
    impl_->UpdateMassProps(*b);
}

float BulletPhysics::mass(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? b->mass : 0.0f;
}

void BulletPhysics::SetUseGravity(BodyId id, bool useGravity) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->useGravity == useGravity) return;
    b->useGravity = useGravity;
    impl_->UpdateMassProps(*b);
    // A sleeping body would not notice the change and would stay where it is until something woke
    // it.
    if (!b->kinematic) b->rigid->activate(true);
}

bool BulletPhysics::usesGravity(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b && b->useGravity;
}

void BulletPhysics::SetDrag(BodyId id, float drag) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b) return;
    b->drag = SafeDrag(drag);
    impl_->ApplyDamping(*b);
}

float BulletPhysics::drag(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? b->drag : 0.0f;
}

void BulletPhysics::SetAngularDrag(BodyId id, float angularDrag) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b) return;
    b->angularDrag = SafeDrag(angularDrag);
    impl_->ApplyDamping(*b);
}

float BulletPhysics::angularDrag(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? b->angularDrag : 0.0f;
}

void BulletPhysics::SetFreeze(BodyId id, std::uint8_t freeze) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b) return;
    b->freeze = freeze & kFreezeAll;
    impl_->ApplyFactors(*b);
    // A freed axis may let the body move, so it must not sleep through the change.
    if (!b->kinematic) b->rigid->activate(true);
}

std::uint8_t BulletPhysics::freeze(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? b->freeze : 0;
}

void BulletPhysics::SetInterpolate(BodyId id, bool interpolate) {
    if (BulletBody* b = impl_->bodies.Get(id)) b->interpolate = interpolate;
}

bool BulletPhysics::interpolates(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b && b->interpolate;
}

Vec3 BulletPhysics::velocity(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? FromBt(b->rigid->getLinearVelocity()) : Vec3(0);
}

void BulletPhysics::SetVelocity(BodyId id, const Vec3& v) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(v)) return;
    // The factor keeps frozen axes at zero: with y frozen, (1, 2, 3) becomes (1, 0, 3).
    b->rigid->setLinearVelocity(ToBt(v) * b->rigid->getLinearFactor());
    b->rigid->activate(true);
}

void BulletPhysics::AddVelocity(BodyId id, const Vec3& delta) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(delta)) return;
    // Masking the added part is enough, since ApplyFactors has already cleared the frozen axes of
    // the velocity it is added to.
    b->rigid->setLinearVelocity(b->rigid->getLinearVelocity() + ToBt(delta) * b->rigid->getLinearFactor());
    b->rigid->activate(true);
}

Vec3 BulletPhysics::angularVelocity(BodyId id) const {
    const BulletBody* b = impl_->bodies.Get(id);
    return b ? FromBt(b->rigid->getAngularVelocity()) : Vec3(0);
}

void BulletPhysics::SetAngularVelocity(BodyId id, const Vec3& w) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(w)) return;
    b->rigid->setAngularVelocity(ToBt(w) * b->rigid->getAngularFactor());
    b->rigid->activate(true);
}

void BulletPhysics::AddAngularVelocity(BodyId id, const Vec3& delta) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(delta)) return;
    b->rigid->setAngularVelocity(b->rigid->getAngularVelocity() + ToBt(delta) * b->rigid->getAngularFactor());
    b->rigid->activate(true);
}

void BulletPhysics::AddForce(BodyId id, const Vec3& force, ForceMode mode) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(force)) return;
    // A force gathers in Bullet and acts over the next step, while an impulse changes the velocity
    // at once: 10 N·s on 2 kg adds 5 m/s.
    if (mode == ForceMode::Force)
        b->rigid->applyCentralForce(ToBt(force));
    else
        b->rigid->applyCentralImpulse(ToBt(force));
    b->rigid->activate(true);
}

void BulletPhysics::AddForceAtPosition(BodyId id, const Vec3& force, const Vec3& point, ForceMode mode) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || b->kinematic || !Finite(force) || !Finite(point)) return;
    // The lever arm is measured from the rigid origin, which for a body with one solid is that
    // shape's centre and not the body's own origin.
    const btVector3 arm = ToBt(point) - b->rigid->getCenterOfMassPosition();
    if (mode == ForceMode::Force)
        b->rigid->applyForce(ToBt(force), arm);
    else
        b->rigid->applyImpulse(ToBt(force), arm);
    b->rigid->activate(true);
}

void BulletPhysics::SetDrive(BodyId id, const BodyDrive& drive) {
    BulletBody* b = impl_->bodies.Get(id);
    if (!b || !Finite(drive.target.position)) return;
    // The drive holds for the coming steps until ClearDrive. A kinematic body accepts one too, but
    // ApplyDrives passes it over until the body is dynamic.
    b->driven = true;
    b->drive = drive;
    b->drive.target.rotation = Unit(drive.target.rotation);
    // A share above 1 would overshoot the target, and one below 0 would push away from it.
    b->drive.positionStrength = std::clamp(drive.positionStrength, 0.0f, 1.0f);
    b->drive.rotationStrength = std::clamp(drive.rotationStrength, 0.0f, 1.0f);
}

void BulletPhysics::ClearDrive(BodyId id) {
    if (BulletBody* b = impl_->bodies.Get(id)) b->driven = false;
}

// Sets driven bodies' velocities so that, unhindered, they close the given share of the gap
// to their target in the coming step (gravity of that step included).
void BulletPhysics::Impl::ApplyDrives(float dt) {
    bodies.ForEach([&](BulletBody& b) {
        if (!b.driven || b.kinematic) return;
        btRigidBody& rigid = *b.rigid;
        const btTransform& now = rigid.getWorldTransform();
        const BodyDrive& d = b.drive;
        const btTransform target = ToBt(d.target) * b.shapeLocal;  // in the rigid frame
        // The speed that closes the gap in one step: 0.1 m in 0.02 s is 5 m/s. Bullet adds gravity
        // during the step, so that part is taken off next; at −9.81 m/s² this adds 0.196 m/s
        // upward.
        btVector3 wanted = (target.getOrigin() - now.getOrigin()) / dt;
        if (b.useGravity) wanted -= world.getGravity() * dt;
        btVector3 v = rigid.getLinearVelocity();
        // Goes part of the way to the wanted velocity: from 1 m/s with 5 wanted, a strength of
        // 0.25 gives 2.
        v += (wanted - v) * d.positionStrength;
        btQuaternion delta = target.getRotation() * now.getRotation().inverse();
        // q and −q are the same rotation, but a negative w reads as the long way round, such as
        // 350° in place of 10°.
        if (delta.w() < 0) delta = -delta;
        btVector3 spin(0, 0, 0);
        const btScalar angle = delta.getAngle();
        // A quarter turn, 1.571 rad, in 0.02 s gives 78.5 rad/s. The axis of a turn near zero is
        // poorly defined, so the spin stays zero there and the drive just brakes the rotation.
        if (angle > 1e-6f) spin = delta.getAxis() * (angle / dt);
        btVector3 w = rigid.getAngularVelocity();
        w += (spin - w) * d.rotationStrength;
        rigid.setLinearVelocity(v * rigid.getLinearFactor());
        rigid.setAngularVelocity(w * rigid.getAngularFactor());
        rigid.activate(true);
    });
}

// ======================================================================== colliders

Added<ColliderId> BulletPhysics::AddCollider(const ColliderDesc& desc) {
    Impl& s = *impl_;
    BulletBody* body = desc.body ? s.bodies.Get(desc.body) : nullptr;
    const BulletMeshRecord* record = s.meshes.Get(desc.geometry.mesh);
    // Checked before a record is made, so a refusal leaves nothing behind. A stale body id and no
    // body id both give a null body; the check also gets desc, which tells them apart.
    if (PhysicsStatus status = physics_checks::CheckCollider(desc, body != nullptr, record != nullptr);
        status != PhysicsStatus::Ok)
        return {{}, status};
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<BulletMesh> mesh;
    if (desc.geometry.shape == ShapeKind::Mesh)
        mesh = record->mesh;
    else
        shape = MakeShape(desc.geometry);

    BulletCollider& c = *s.colliders.Make();
    c.geometry = desc.geometry;
    c.pose = {desc.pose.position, Unit(desc.pose.rotation)};
    c.body = body;
    c.layer = desc.layer;
    c.trigger = desc.trigger;
    c.enabled = desc.enabled;
    c.userData = desc.userData;
    c.layerTable = &s.config.layers;
    c.shape = std::move(shape);
    c.mesh = std::move(mesh);
    // A compound holds several shapes, and this pointer leads from one of them back to its
    // collider. Mesh shapes can be shared by several colliders, so they carry none.
    if (c.shape) c.shape->setUserPointer(&c);
    c.shapeOffset = btTransform(btQuaternion::getIdentity(), ToBt(desc.geometry.center));
    // Listed before Place, which rebuilds the body from this list.
    if (body) body->colliders.push_back(&c);
    s.Place(c);
    return {c.id, PhysicsStatus::Ok};
}

void BulletPhysics::RemoveCollider(ColliderId id) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c) return;
    s.ForgetPairs(c->id);
    s.Unplace(*c);
    if (BulletBody* b = c->body) {
        b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), c));
        // The rebuild makes the rigid body let go of the collider's shape before Free gives up the
        // record that owns it.
        s.RebuildBody(*b);
    }
    s.colliders.Free(c);
}

bool BulletPhysics::Contains(ColliderId id) const { return impl_->colliders.Get(id) != nullptr; }

UserData BulletPhysics::colliderUserData(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return c ? c->userData : 0;
}

PhysicsStatus BulletPhysics::SetGeometry(ColliderId id, const ColliderGeometry& g) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    const BulletMeshRecord* record = s.meshes.Get(g.mesh);
    // The second argument says that the collider has no body and is no trigger, the same placement
    // that AttachCollider and SetTrigger hold meshes to.
    if (PhysicsStatus status = physics_checks::CheckGeometry(g, !c->body && !c->trigger, record != nullptr);
        status != PhysicsStatus::Ok)
        return status;
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<BulletMesh> mesh;
    if (g.shape == ShapeKind::Mesh) {
        mesh = record->mesh;
    } else {
        shape = MakeShape(g);
        shape->setUserPointer(c);
    }
    // The old shape must outlive its last user: take it out of the world first.
    s.Unplace(*c);
    // For a solid on a body, Unplace does nothing and the rigid body uses the old shape until
    // Place rebuilds it. Holding it in a local keeps it alive until the method returns.
    std::unique_ptr<btCollisionShape> old = std::move(c->shape);
    c->shape = std::move(shape);
    c->mesh = std::move(mesh);
    c->geometry = g;
    c->shapeOffset = btTransform(btQuaternion::getIdentity(), ToBt(g.center));
    s.Place(*c);
    return PhysicsStatus::Ok;
}

ColliderGeometry BulletPhysics::geometry(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return c ? c->geometry : ColliderGeometry{};
}

void BulletPhysics::SetColliderPose(ColliderId id, const Pose& pose) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c || !Finite(pose.position)) return;
    const Pose next{pose.position, Unit(pose.rotation)};
    // Ends here when a caller repeats the pose, which spares a possible rebuild.
    if (next.position == c->pose.position && next.rotation == c->pose.rotation) return;
    c->pose = next;
    // What happens depends on where the collider lives. Its own object is moved, a compound child
    // is shifted in place, and a lone solid's pose is part of shapeLocal, so its body is rebuilt.
    // A disabled collider just stores the pose until it is placed again.
    if (c->objectInWorld) {
        c->object->setWorldTransform(s.ColliderWorld(*c));
        s.world.updateSingleAabb(c->object.get());
    } else if (c->body && c->child >= 0 && c->body->compound) {
        c->body->compound->updateChildTransform(c->child, ToBt(c->pose) * c->shapeOffset, true);
        s.world.updateSingleAabb(c->body->rigid.get());
    } else if (c->body && c->body->direct == c) {
        s.RebuildBody(*c->body);  // no longer at the body's origin: becomes a compound
    }
}

Pose BulletPhysics::colliderPose(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return c ? c->pose : Pose{};
}

Pose BulletPhysics::ColliderWorldPose(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    if (!c) return {};
    const btTransform local = ToBt(c->pose);
    return FromBt(c->body ? impl_->BodyWorld(*c->body) * local : local);
}

PhysicsStatus BulletPhysics::AttachCollider(ColliderId id, BodyId bodyId, const Pose& pose) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    BulletBody* body = nullptr;
    if (bodyId) {
        body = s.bodies.Get(bodyId);
        if (!body) return PhysicsStatus::UnknownBody;
        if (c->geometry.shape == ShapeKind::Mesh) return PhysicsStatus::MeshMustBeStatic;
    }
    if (!Finite(pose.position)) return PhysicsStatus::InvalidShape;
    // The checks are over, so a refusal above has left the collider as it was.
    s.Unplace(*c);
    // The old body is rebuilt without the collider first, so two rigid bodies do not share one
    // shape. Attaching to the same body again skips this and the push below, which would list it
    // twice.
    if (BulletBody* old = c->body; old && old != body) {
        old->colliders.erase(std::find(old->colliders.begin(), old->colliders.end(), c));
        c->body = nullptr;
        c->child = -1;
        s.RebuildBody(*old);
    }
    c->pose = {pose.position, Unit(pose.rotation)};
    if (body && c->body != body) body->colliders.push_back(c);
    c->body = body;
    s.Place(*c);
    return PhysicsStatus::Ok;
}

BodyId BulletPhysics::colliderBody(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return (c && c->body) ? c->body->id : BodyId{};
}

PhysicsStatus BulletPhysics::SetTrigger(ColliderId id, bool trigger) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    if (c->trigger == trigger) return PhysicsStatus::Ok;
    if (trigger && c->geometry.shape == ShapeKind::Mesh) return PhysicsStatus::MeshMustBeStatic;
    c->trigger = trigger;
    // Place covers both directions: on a body, a new trigger leaves the shape and gets an object
    // of its own, while a new solid gives its object up and joins the shape.
    s.Place(*c);
    return PhysicsStatus::Ok;
}

bool BulletPhysics::IsTrigger(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return c && c->trigger;
}

void BulletPhysics::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c || c->enabled == enabled) return;
    if (!enabled) s.ForgetPairs(c->id);
    c->enabled = enabled;
    s.Place(*c);
}

bool BulletPhysics::colliderEnabled(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return c && c->enabled;
}

PhysicsStatus BulletPhysics::SetColliderLayer(ColliderId id, int layer) {
    Impl& s = *impl_;
    BulletCollider* c = s.colliders.Get(id);
    if (!c) return PhysicsStatus::UnknownCollider;
    if (!physics_checks::ValidLayer(layer)) return PhysicsStatus::InvalidLayer;
    if (c->layer == layer) return PhysicsStatus::Ok;
    c->layer = layer;
    s.Place(*c);  // re-adding refilters its broadphase pairs
    return PhysicsStatus::Ok;
}

int BulletPhysics::colliderLayer(ColliderId id) const {
    const BulletCollider* c = impl_->colliders.Get(id);
    return c ? c->layer : 0;
}

// ======================================================================== joints

Added<JointId> BulletPhysics::AddJoint(const JointDesc& desc) {
    Impl& s = *impl_;
    BulletBody* body = s.bodies.Get(desc.body);
    BulletBody* connected = desc.connected ? s.bodies.Get(desc.connected) : nullptr;
    if (PhysicsStatus status = physics_checks::CheckJoint(desc, body != nullptr, connected != nullptr);
        status != PhysicsStatus::Ok)
        return {{}, status};

    const btMatrix3x3 basis = JointBasis(desc.axis, desc.swingAxis);
    btTransform frame(basis, ToBt(desc.anchor));
    if (desc.kind == JointKind::Hinge) {
        // Bullet hinges turn about the frame's z axis: columns (swing, axis × swing, axis).
        const btVector3 x = basis.getColumn(0), y = basis.getColumn(1), z = basis.getColumn(2);
        // The columns are shifted in a circle, which keeps the frame right-handed, so it stays a
        // rotation and does not become a mirror image.
        frame.setBasis(btMatrix3x3(y.x(), z.x(), x.x(), y.y(), z.y(), x.y(), y.z(), z.z(), x.z()));
    }
    // Bullet wants the frames in the rigid bodies' frames; keep them in the bodies' frames too,
    // so that they can be re-derived when a body's shape (and rigid frame) changes.
    const btTransform inBody = s.BodyWorld(*body).inverse() * frame;
    // Without a connected body the world frame serves as it is, because the fixed body sits at the
    // origin.
    const btTransform inConnected = connected ? s.BodyWorld(*connected).inverse() * frame : frame;
    // Bullet's A is the connected body, or its fixed body at the world origin; B is the body.
    const btTransform inBodyRigid = body->shapeLocalInverse * inBody;
    const btTransform inConnectedRigid = connected ? connected->shapeLocalInverse * inConnected : frame;
    btRigidBody& a = connected ? *connected->rigid : btTypedConstraint::getFixedBody();
    const float rad = math::kDeg2Rad;
    std::unique_ptr<btTypedConstraint> constraint;
    if (desc.kind == JointKind::ConeTwist) {
        auto cone = std::make_unique<btConeTwistConstraint>(a, *body->rigid, inConnectedRigid, inBodyRigid);
        // The cone twists about the frame's x axis, so this kind uses the basis unchanged. Limits
        // are in degrees and held to 0 to 180, so a swing of 200 counts as 180.
        cone->setLimit(std::clamp(desc.swing1, 0.0f, 180.0f) * rad, std::clamp(desc.swing2, 0.0f, 180.0f) * rad,
                       std::clamp(desc.twist, 0.0f, 180.0f) * rad);
        constraint = std::move(cone);
    } else {
        auto hinge = std::make_unique<btHingeConstraint>(a, *body->rigid, inConnectedRigid, inBodyRigid);
        // Bullet's hinge angle runs opposite to the right-hand turn about the axis that the
        // service promises, so the range is mirrored here.
        const float lower = -std::max(desc.lowerAngle, desc.upperAngle) * rad;
        // A range of −30° to 90° becomes −90° to 30°. If the upper angle lies below the lower one,
        // both ends become −lowerAngle and the hinge is locked there: 45 and 10 give −45 and −45.
        const float upper = -desc.lowerAngle * rad;
        hinge->setLimit(lower, upper);
        constraint = std::move(hinge);
    }
    // Bullet's flag has the reverse sense: true switches off collisions between the two linked
    // bodies.
    s.world.addConstraint(constraint.get(), !desc.collideConnected);

    BulletJoint& j = *s.joints.Make();
    j.kind = desc.kind;
    j.frameInBody = inBody;
    j.frameInConnected = inConnected;
    j.constraint = std::move(constraint);
    j.body = body;
    j.connected = connected;
    // Both bodies list the joint, since a rebuild of either must refresh its frames and the
    // removal of either must take it down.
    body->joints.push_back(&j);
    if (connected) connected->joints.push_back(&j);
    body->rigid->activate(true);
    return {j.id, PhysicsStatus::Ok};
}

// Re-derives Bullet's joint frames after a body's rigid frame moved (its shape changed).
void BulletPhysics::Impl::ApplyJointFrames(BulletJoint& j) {
    // A joint to the world has no connected shape to follow, so its frame is passed on as stored.
    const btTransform a = j.connected ? j.connected->shapeLocalInverse * j.frameInConnected : j.frameInConnected;
    const btTransform b = j.body->shapeLocalInverse * j.frameInBody;
    if (j.kind == JointKind::ConeTwist)
        static_cast<btConeTwistConstraint*>(j.constraint.get())->setFrames(a, b);
    else
        static_cast<btHingeConstraint*>(j.constraint.get())->setFrames(a, b);
}

void BulletPhysics::Impl::RemoveJointRecord(BulletJoint& j) {
    world.removeConstraint(j.constraint.get());
    for (BulletBody* b : {j.body, j.connected}) {
        if (!b) continue;
        // RemoveBody loops until the body's list is empty and relies on this line to shrink it.
        b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
        if (!b->kinematic) b->rigid->activate(true);
    }
    joints.Free(&j);
}

void BulletPhysics::RemoveJoint(JointId id) {
    if (BulletJoint* j = impl_->joints.Get(id)) impl_->RemoveJointRecord(*j);
}

bool BulletPhysics::Contains(JointId id) const { return impl_->joints.Get(id) != nullptr; }

// ======================================================================== stepping

void BulletPhysics::Step(float seconds) {
    Impl& s = *impl_;
    s.events.clear();
    // Comes after the clearing, so a refused step does not show the events of an earlier one
    // again, and before ApplyDrives, which divides by the step.
    if (!physics_checks::ValidStep(seconds)) return;
    s.ApplyDrives(seconds);
    s.bodies.ForEach([&](BulletBody& b) {
        // Saved in the rigid frame before the step moves the body; RenderPose blends from it.
        b.previous = b.rigid->getWorldTransform();
        // Triggers are brought to where their bodies stand as the step begins. Bullet refreshes
        // their bounding boxes itself during the step.
        s.SyncFollowers(b);
    });
    // One Bullet step of exactly `seconds` (no sub-stepping, no motion-state interpolation).
    {
        LibraryTimer::Scope timed(s.libraryTimer);
        s.world.stepSimulation(seconds, 0, seconds);
    }
    ++s.steps;
    // The list stays as filled here until the next Step clears it, so callers have to read it
    // between steps.
    s.ComputeTriggerEvents();
}

const std::vector<TriggerEvent>& BulletPhysics::triggerEvents() const { return impl_->events; }

std::uint64_t BulletPhysics::stepCount() const { return impl_->steps; }

void BulletPhysics::SetLibraryTiming(bool on) { impl_->libraryTimer.SetEnabled(on); }

double BulletPhysics::libraryTime() const { return impl_->libraryTimer.seconds(); }

}  // namespace sw
