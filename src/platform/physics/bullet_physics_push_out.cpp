// BulletPhysics: how a body placed inside static geometry gets out of it. Each pass puts the
// body's solid pieces at the pose, asks Bullet's contact test for their overlaps with solid
// colliders without a body, and moves the body out of the one that needs the longest move
// along its free axes; a few passes clear corners.

#include "platform/physics/bullet_physics_impl.h"
#include "platform/physics/physics_checks.h"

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

// The deepest overlap of one piece with static solids, as the way out of it.
struct StaticContacts : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    LayerMask collidesWith = 0;
    btVector3 free{1, 1, 1};  // 1 on the axes the body may move along
    btScalar longest = 0;     // [m] the longest move out found
    btVector3 way{0, 0, 0};   // unit direction of that move

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == probe) return false;
        const ObjectInfo* info = InfoOf(object);
        return info && !info->body && info->collider && !info->trigger && (info->layers & collidesWith);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar depth = -cp.getDistance();
        if (depth <= kPushOutTolerance) return 0;
        // The normal on B points toward A: out of the static solid when the probe is A.
        const btVector3 out = a->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        const btVector3 along = out * free;
        const btScalar share = along.length();
        if (share < kMinFreeShare) return 0;
        const btScalar move = depth / share;
        if (move > longest) {
            longest = move;
            way = along / share;
        }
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
    for (int pass = 0; pass < kPushOutPasses; ++pass) {
        btScalar longest = 0;
        btVector3 way(0, 0, 0);
        for (Piece& p : pieces) {
            p.probe.setWorldTransform(at * p.local);
            StaticContacts contacts;
            contacts.probe = &p.probe;
            contacts.collidesWith = p.collidesWith;
            contacts.free = free;
            const_cast<btDiscreteDynamicsWorld&>(s.world).contactTest(&p.probe, contacts);
            if (contacts.longest > longest) longest = contacts.longest, way = contacts.way;
        }
        if (longest <= 0) break;
        result.inside = true;
        at.setOrigin(at.getOrigin() + way * (longest + kPushOutSkin));
    }
    result.offset = FromBt(at.getOrigin() - start);
    return result;
}

}  // namespace sw
