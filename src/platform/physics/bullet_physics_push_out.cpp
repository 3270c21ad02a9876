// BulletPhysics: how a body placed inside static geometry gets out of it. Each pass puts the
// body's solid pieces at the pose, finds their overlaps with solid colliders without a body
// (GJK and EPA against convex shapes, Bullet's contact test against meshes) and moves the
// body out of the one that needs the longest move along its free axes; a few passes clear
// corners.

#include "platform/physics/bullet_physics_impl.h"
#include "platform/physics/physics_checks.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>
#include <vector>

namespace sw {

using bullet::FromBt;
using bullet::ToBt;
using physics_checks::Finite;
using physics_checks::Unit;

namespace {

constexpr int kPushOutPasses = 4;
constexpr float kPushOutTolerance = 0.001f;  // [m] overlaps this shallow are touching
constexpr float kPushOutSkin = 0.002f;       // [m] left between the body and what it left
constexpr float kMinFreeShare = 0.3f;        // a way out mostly along a frozen axis is none

// The static solids (colliders without a body, not triggers) whose boxes touch a piece's box.
struct StaticCandidates : btBroadphaseAabbCallback {
    LayerMask collidesWith = 0;
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectInfo* info = InfoOf(object);
        if (info && !info->body && info->collider && !info->trigger && (info->layers & collidesWith))
            out->push_back(object);
        return true;
    }
};

// The longest move out of the overlaps found so far, along the body's free axes.
struct WayOut {
    btVector3 free{1, 1, 1};  // 1 on the axes the body may move along
    btScalar longest = 0;     // [m]
    btVector3 way{0, 0, 0};   // unit direction

    // Takes an overlap that a move of depth along out (unit) clears.
    void Consider(const btVector3& out, btScalar depth) {
        if (depth <= kPushOutTolerance) return;
        const btVector3 along = out * free;
        const btScalar share = along.length();
        if (share < kMinFreeShare) return;
        const btScalar move = depth / share;
        if (move > longest) longest = move, way = along / share;
    }
};

// Meshes: their triangles' overlaps as Bullet's contact test finds them.
struct MeshContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    WayOut* way = nullptr;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // The normal on B points toward A: out of the mesh when the probe is A.
        const btVector3 out = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        way->Consider(out, -cp.getDistance());
        return 0;
    }
};

}  // namespace

PushOutResult BulletPhysics::PushOutOfStatic(BodyId id, const Pose& pose) const {
    PushOutResult result;
    const Impl& s = *impl_;
    const BulletBody* b = s.bodies.Get(id);
    if (!b || !Finite(pose.position)) return result;
    struct Piece {
        btCollisionObject probe;
        btTransform local;
        LayerMask collidesWith;
    };
    std::vector<Piece> pieces;
    pieces.reserve(b->colliders.size());
    for (const BulletCollider* c : b->colliders) {
        if (!c->enabled || c->trigger || !c->activeShape()->isConvex()) continue;
        Piece& p = pieces.emplace_back();
        p.probe.setCollisionShape(const_cast<btCollisionShape*>(c->activeShape()));
        p.local = ToBt(c->pose) * c->shapeOffset;
        p.collidesWith = s.config.layers.CollisionMask(c->layer);
    }
    const btVector3 free((b->freeze & kFreezePositionX) ? 0 : 1, (b->freeze & kFreezePositionY) ? 0 : 1,
                         (b->freeze & kFreezePositionZ) ? 0 : 1);
    btTransform at = ToBt(Pose{pose.position, Unit(pose.rotation)});
    const btVector3 start = at.getOrigin();
    std::vector<const btCollisionObject*> candidates;
    auto& world = const_cast<btDiscreteDynamicsWorld&>(s.world);
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        WayOut out;
        out.free = free;
        for (Piece& p : pieces) {
            const btTransform pieceWorld = at * p.local;
            p.probe.setWorldTransform(pieceWorld);
            const auto* convex = static_cast<const btConvexShape*>(p.probe.getCollisionShape());
            btVector3 lo, hi;
            convex->getAabb(pieceWorld, lo, hi);
            candidates.clear();
            StaticCandidates near;
            near.collidesWith = p.collidesWith;
            near.out = &candidates;
            world.getBroadphase()->aabbTest(lo, hi, near);
            for (const btCollisionObject* object : candidates) {
                const btCollisionShape* shape = object->getCollisionShape();
                if (!shape->isConvex()) {
                    MeshContacts contacts;
                    contacts.probe = &p.probe;
                    contacts.way = &out;
                    world.contactPairTest(&p.probe, const_cast<btCollisionObject*>(object), contacts);
                    continue;
                }
                // Convex solids: GJK on the shapes' cores, their margins (a capsule's radius)
                // added; EPA where the cores themselves overlap.
                const auto* solid = static_cast<const btConvexShape*>(shape);
                const btTransform& solidWorld = object->getWorldTransform();
                btGjkEpaSolver2::sResults r;
                if (btGjkEpaSolver2::Distance(convex, pieceWorld, solid, solidWorld, btVector3(1, 0, 0), r)) {
                    const btVector3 apart = r.witnesses[0] - r.witnesses[1];  // from the solid's core to the piece's
                    const btScalar gap = apart.length();
                    const btScalar depth = convex->getMargin() + solid->getMargin() - gap;
                    if (depth > 0 && gap > 1e-6f) out.Consider(apart / gap, depth);
                    continue;
                }
                if (!btGjkEpaSolver2::Penetration(convex, pieceWorld, solid, solidWorld, btVector3(1, 0, 0), r)) continue;
                const btVector3 move = r.witnesses[1] - r.witnesses[0];  // takes the piece's deepest point out
                const btScalar depth = move.length();
                if (depth > 1e-6f) out.Consider(move / depth, depth);
            }
        }
        if (out.longest <= 0) break;
        result.inside = true;
        at.setOrigin(at.getOrigin() + out.way * (out.longest + kPushOutSkin));
    }
    result.offset = FromBt(at.getOrigin() - start);
    return result;
}

}  // namespace sw
