// BulletPhysics queries: rays (nearest and all), sphere sweeps, sphere overlaps, and the
// swept move of bodies placed by code.

#include "platform/physics/bullet_physics_impl.h"
#include "platform/physics/physics_checks.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace sw {

using bullet::FromBt;
using bullet::ToBt;
using physics_checks::Finite;

namespace {

constexpr float kSkin = 0.01f;      // [m] gap kept in front of what stops a swept move
// Each pass advances to the nearest blocker and bends the rest of the move along it. Whatever is
// still left after the last pass is dropped, so a body in a tight corner stops short of its
// target.
constexpr int kSlideIterations = 4;

// Normalises a query direction; false when it has no length.
bool UnitDirection(const Vec3& in, btVector3& out) {
    if (!Finite(in)) return false;
    out = ToBt(in);
    const btScalar len = out.length();
    // Written as a negated comparison so that a NaN length is refused too. On false, out may
    // already hold the unscaled vector, so callers must return without using it.
    if (!(len > 1e-12f)) return false;
    out /= len;
    return true;
}

// Whether a sphere overlaps a convex shape: GJK on the shapes' cores, then their margins.
bool ConvexOverlapsSphere(const btVector3& center, float radius, const btConvexShape& convex,
                          const btTransform& t) {
    btSphereShape ball(radius);  // core: a point; margin: the radius
    btGjkEpaSolver2::sResults result;
    const btTransform at(btQuaternion::getIdentity(), center);
    // The (1, 0, 0) is only GJK's starting search direction. Distance works on the shapes without
    // their margins, so its result is the gap between the cores.
    if (!btGjkEpaSolver2::Distance(&convex, t, &ball, at, btVector3(1, 0, 0), result))
        return true;  // the cores intersect
    // With a margin of 0.04 and a radius of 0.5 the shapes overlap once their cores are less than
    // 0.54 apart. The comparison is strict, so exact touching does not count.
    return result.distance < convex.getMargin() + radius;
}

// Finds whether any triangle of a concave shape overlaps a sphere (mesh-local centre).
struct TriangleOverlap : btTriangleCallback {
    btVector3 center;
    float radius = 0.0f;
    bool hit = false;
    void processTriangle(btVector3* v, int, int) override {
        // Bullet keeps calling this for the remaining triangles, and this return keeps a later
        // miss from overwriting an earlier hit.
        if (hit) return;
        btTriangleShape triangle(v[0], v[1], v[2]);
        // A triangle shape starts with Bullet's default margin, which would thicken the surface
        // and report spheres that are merely close to it.
        triangle.setMargin(0.0f);
        hit = ConvexOverlapsSphere(center, radius, triangle, btTransform::getIdentity());
    }
};

bool ShapeOverlapsSphere(const btVector3& center, float radius, const btCollisionShape* shape,
                         const btTransform& t) {
    if (shape->isConvex())
        return ConvexOverlapsSphere(center, radius, *static_cast<const btConvexShape*>(shape), t);
    if (shape->isConcave()) {
        TriangleOverlap callback;
        // Triangles are delivered in the mesh's own frame, so the centre goes there instead of
        // moving each triangle to the world. The radius can stay as it is because a btTransform's
        // rotation and translation keep lengths.
        callback.center = t.invXform(center);
        callback.radius = radius;
        const btVector3 r(radius, radius, radius);
        // The box around the sphere limits the visit to nearby triangles; the callback then does
        // the exact test on each.
        static_cast<const btConcaveShape*>(shape)->processAllTriangles(&callback, callback.center - r,
                                                                        callback.center + r);
        return callback.hit;
    }
    // A compound ends up here and counts as no overlap. Callers pass single collider shapes from
    // ForEachColliderShape, which has already split compounds into their children.
    return false;
}

PhysicsHit MakeHit(const BulletCollider& c, const btVector3& point, const btVector3& normal, float distance) {
    PhysicsHit hit;
    hit.point = FromBt(point);
    hit.normal = FromBt(normal);
    hit.distance = distance;
    hit.collider = c.id;
    hit.colliderData = c.userData;
    // For a collider without a body, the hit's body and bodyData keep their default values.
    if (c.body) {
        hit.body = c.body->id;
        hit.bodyData = c.body->userData;
    }
    return hit;
}

void SortNearestFirst(std::vector<PhysicsHit>& hits) {
    std::sort(hits.begin(), hits.end(), [](const PhysicsHit& a, const PhysicsHit& b) {
        // Equal distances are common, since a sweep gives 0 to every collider it starts inside.
        // The collider id breaks the tie, so the order does not depend on how the broadphase
        // visited the objects.
        return a.distance != b.distance ? a.distance < b.distance : a.collider.value < b.collider.value;
    });
}

// Ray callback: skips objects and colliders outside the mask and colliders containing the
// origin; keeps the nearest hit, or the nearest hit per collider when collecting all.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Found {
        BulletCollider* collider;
        btScalar fraction;
        btVector3 normal;
    };
    LayerMask mask = kAllLayers;
    bool all = false;
    std::vector<Found> found;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // An object's layers are the union over its colliders, so this only rules out whole
        // objects. A compound with one matching child passes, and addSingleResult checks the layer
        // of the child actually hit.
        return info && (info->layers & mask);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction <= 0) return m_closestHitFraction;  // starts inside or on it
        // For a compound, Bullet puts the child index in m_triangleIndex. A plain convex shape
        // comes without shape info, which gives -1.
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        BulletCollider* c = ColliderAt(r.m_collisionObject, index);
        if (!c || !(c->layerBit() & mask)) return m_closestHitFraction;
        // A normal is a direction, so a local one needs only the object's rotation, not its
        // position.
        const btVector3 normal = normalInWorldSpace
                                     ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (!all) {
            // Lowering the closest fraction makes Bullet ignore everything farther along the ray,
            // so a later call can only bring a nearer hit and may replace the stored one.
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            found.assign(1, Found{c, r.m_hitFraction, normal});
            return m_closestHitFraction;
        }
        // When collecting all, m_closestHitFraction is never lowered, so hits behind the first
        // still arrive. A mesh can then report several triangles: fractions 0.6 and 0.4 on the
        // same collider leave one entry at 0.4.
        for (Found& f : found) {
            if (f.collider != c) continue;
            if (r.m_hitFraction < f.fraction) f = Found{c, r.m_hitFraction, normal};
            return m_closestHitFraction;
        }
        found.push_back(Found{c, r.m_hitFraction, normal});
        m_collisionObject = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

// Broadphase pass of a sweep: the objects whose boxes the moving sphere's box crosses.
struct SweepCandidates : btBroadphaseRayCallback {
    LayerMask mask = kAllLayers;
    // Must point at a list before the broadphase test runs, because process writes through it
    // unchecked.
    std::vector<const btCollisionObject*>* out = nullptr;

    SweepCandidates(const btVector3& from, const btVector3& to) {
        const btVector3 delta = to - from;
        const btVector3 dir = delta.fuzzyZero() ? btVector3(0, 0, 0) : delta.normalized();
        for (int i = 0; i < 3; ++i) {
            // The broadphase's box test multiplies by these inverses, and the large value stands
            // in for a division by zero. A sweep of 5 m along z gives (large, large, 1) and an
            // m_lambda_max of 5.
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(delta);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectInfo* info = InfoOf(object);
        if (info && (info->layers & mask)) out->push_back(object);
        return true;
    }
};

// Broadphase pass of an overlap: the objects whose boxes touch the sphere's box.
struct BoxCandidates : btBroadphaseAabbCallback {
    LayerMask mask = kAllLayers;
    std::vector<const btCollisionObject*>* out = nullptr;
    bool process(const btBroadphaseProxy* proxy) override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ObjectInfo* info = InfoOf(object);
        if (info && (info->layers & mask)) out->push_back(object);
        return true;
    }
};

// Nearest time of impact of one cast against one shape.
struct ShapeCast : btCollisionWorld::ConvexResultCallback {
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            // Taken over unconverted: despite its name, Bullet fills this field with a world-space
            // point.
            point = r.m_hitPointLocal;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }
};

// Sweep of a moving body's piece: stops at solid, non-dynamic colliders of other bodies
// (or none) whose layers collide with the piece's layer.
struct BlockingCast : btCollisionWorld::ConvexResultCallback {
    const BulletBody* self = nullptr;
    int layer = 0;
    const PhysicsLayers* layers = nullptr;
    btVector3 normal{0, 0, 0};

    bool Blocks(const ObjectInfo& info) const {
        // Comparing with self leaves out the body's own rigid body and the triggers that follow
        // it. Colliders without a body have a null body here and so can block. Dynamic bodies
        // never stop the move.
        if (info.body == self || info.trigger || info.dynamic) return false;
        return (info.layers & layers->CollisionMask(layer)) != 0;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const ObjectInfo* info = InfoOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return info && Blocks(*info);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        const BulletCollider* c = ColliderAt(r.m_hitCollisionObject, index);
        // The object test used the union of layers, so the child that was hit is checked again. If
        // a compound holds layers 1 and 2 and the piece collides only with 2, a hit on the layer 1
        // child is ignored. Returning the fraction unchanged lets the sweep still find a blocker
        // behind it.
        if (c && (c->trigger || !layers->Collide(layer, c->layer))) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = normalInWorldSpace
                         ? r.m_hitNormalLocal
                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        }
        return m_closestHitFraction;
    }
};

}  // namespace

// ======================================================================== helpers

// A length that reaches from origin past every object in the world.
float BulletPhysics::Impl::ReachLength(const btVector3& origin) const {
    btVector3 lo, hi;
    const_cast<btDbvtBroadphase&>(broadphase).getBroadphaseAabb(lo, hi);
    btScalar farthest = 0;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the low or high side on x, y and z: i = 5 gives high x, low
        // y, high z.
        const btVector3 corner((i & 1) ? hi.x() : lo.x(), (i & 2) ? hi.y() : lo.y(), (i & 4) ? hi.z() : lo.z());
        farthest = std::max(farthest, (corner - origin).length());
    }
    // No point of a box is farther from origin than its farthest corner. The extra metre keeps the
    // end of the ray clear of the last object.
    return float(farthest) + 1.0f;
}

// Where a body placed by code may go: its solid pieces swept from `from` toward `to`,
// stopping at blocking colliders and sliding along them.
btVector3 BulletPhysics::Impl::SweptPosition(const BulletBody& b, const btTransform& from,
                                             const btVector3& to) const {
    // The local transform places a piece in the body's frame, so from, to and the returned
    // position are all body positions, not those of the rigid body's frame.
    struct Piece {
        const btConvexShape* shape;
        btTransform local;
        int layer;
    };
    std::vector<Piece> pieces;
    for (const BulletCollider* c : b.colliders) {
        // Bullet can only sweep convex shapes, so mesh colliders do not hold the body back.
        // Disabled colliders and triggers are not solid.
        if (!c->enabled || c->trigger || !c->activeShape()->isConvex()) continue;
        pieces.push_back({static_cast<const btConvexShape*>(c->activeShape()), ToBt(c->pose) * c->shapeOffset, c->layer});
    }
    // With nothing solid to sweep, the body goes straight to its target through whatever is in
    // between.
    if (pieces.empty()) return to;

    btVector3 position = from.getOrigin();
    btVector3 remaining = to - position;
    for (int iteration = 0; iteration < kSlideIterations; ++iteration) {
        const btScalar length = remaining.length();
        if (length < 1e-6f) break;
        // 1 means the way is free. Every piece is swept over the same displacement, and the
        // smallest fraction found limits the whole body.
        btScalar best = 1;
        btVector3 normal(0, 0, 0);
        for (const Piece& piece : pieces) {
            // Both ends use the starting rotation, so only the translation is swept; a change of
            // rotation is not tested here.
            const btTransform start(from.getBasis(), position);
            const btTransform end(from.getBasis(), position + remaining);
            BlockingCast cast;
            cast.self = &b;
            cast.layer = piece.layer;
            cast.layers = &config.layers;
            LibraryTimer::Scope timed(libraryTimer);
            world.convexSweepTest(piece.shape, start * piece.local, end * piece.local, cast, 0);
            if (cast.hasHit() && cast.m_closestHitFraction < best) {
                best = cast.m_closestHitFraction;
                normal = cast.normal;
            }
        }
        if (best >= 1) {
            position += remaining;
            break;
        }
        const btVector3 dir = remaining / length;
        // With 2 m to go and a hit at 0.25, contact is at 0.5 m and the body advances 0.49 m. The
        // max keeps a body already closer than the skin from being moved backwards.
        position += dir * std::max(btScalar(0), best * length - kSkin);
        // The skin is not handed back: in that example 1.5 m remain for sliding.
        remaining *= (1 - best);
        if (normal.length2() > 1e-12f) {
            normal.normalize();
            const btScalar into = remaining.dot(normal);
            // Removes only the part that runs into the surface. With a remainder of (3, 0, -4) and
            // a normal of (0, 0, 1), into is -4 and (3, 0, 0) is left. A move already leaving the
            // surface is untouched.
            if (into < 0) remaining -= normal * into;
        }
    }
    return position;
}

// ======================================================================== rays

RayResult BulletPhysics::RayCast(const RayQuery& q) const {
    RayResult result;
    btVector3 dir;
    // An unusable query counts as a miss. The negated comparison also turns away a NaN distance.
    if (!Finite(q.origin) || !UnitDirection(q.direction, dir) || !(q.maxDistance > 0)) return result;
    const btVector3 from = ToBt(q.origin);
    // Callers may pass an infinite maxDistance. Capping it keeps the end point finite and the hit
    // fractions precise.
    const float length = std::min(q.maxDistance, impl_->ReachLength(from));
    const btVector3 to = from + dir * length;
    RayCollector collector;
    collector.mask = q.mask;
    // GJK ray casts: exact hit points (Bullet's default cast is about 1 cm off on small boxes).
    collector.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    {
        LibraryTimer::Scope timed(impl_->libraryTimer);
        impl_->world.rayTest(from, to, collector);
    }
    if (collector.found.empty()) return result;
    const RayCollector::Found& f = collector.found.front();
    result.hit = true;
    // The fraction is relative to the capped length, not to q.maxDistance: 100 m capped to 20 m
    // with a fraction of 0.25 is a hit at 5 m.
    result.nearest = MakeHit(*f.collider, from.lerp(to, f.fraction), f.normal, float(f.fraction) * length);
    return result;
}

void BulletPhysics::RayCastAll(const RayQuery& q, HitList& out) const {
    // Cleared before the checks, so a refused query leaves an empty list and not the hits of the
    // previous one.
    out.hits.clear();
    btVector3 dir;
    if (!Finite(q.origin) || !UnitDirection(q.direction, dir) || !(q.maxDistance > 0)) return;
    const btVector3 from = ToBt(q.origin);
    const float length = std::min(q.maxDistance, impl_->ReachLength(from));
    const btVector3 to = from + dir * length;
    RayCollector collector;
    collector.mask = q.mask;
    collector.all = true;
    // The back-face flag means mesh triangles are hit only from their front side.
    collector.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    {
        LibraryTimer::Scope timed(impl_->libraryTimer);
        impl_->world.rayTest(from, to, collector);
    }
    for (const RayCollector::Found& f : collector.found)
        out.hits.push_back(MakeHit(*f.collider, from.lerp(to, f.fraction), f.normal, float(f.fraction) * length));
    SortNearestFirst(out.hits);
}

// ======================================================================== sweeps

void BulletPhysics::SweepSphereAll(const SphereSweepQuery& q, HitList& out) const {
    out.hits.clear();
    btVector3 dir;
    if (!Finite(q.origin) || !UnitDirection(q.direction, dir) || !(q.maxDistance > 0) ||
        !(q.radius > 0) || !std::isfinite(q.radius))
        return;
    Impl& s = *impl_;
    const btVector3 from = ToBt(q.origin);
    const float length = std::min(q.maxDistance, s.ReachLength(from) + q.radius);
    const btVector3 to = from + dir * length;

    // This scratch list belongs to the world and is reused by SweepSphereAll and OverlapSphere.
    // Two such queries on the same world must not run at once or inside each other.
    std::vector<const btCollisionObject*>& candidates = s.candidates;
    candidates.clear();
    SweepCandidates broad(from, to);
    broad.mask = q.mask;
    broad.out = &candidates;
    const btVector3 extent(q.radius, q.radius, q.radius);
    {
        LibraryTimer::Scope timed(s.libraryTimer);
        // The extents widen the ray to the sphere's bounding box, so some candidates may only be
        // near misses; the cast below decides.
        s.broadphase.rayTest(from, to, broad, -extent, extent);
    }

    btSphereShape sphere(q.radius);
    const btTransform start(btQuaternion::getIdentity(), from);
    const btTransform end(btQuaternion::getIdentity(), to);
    for (const btCollisionObject* object : candidates) {
        ForEachColliderShape(object, q.mask, [&](const BulletCollider& c, const btCollisionShape* shape,
                                                 const btTransform& t) {
            // The test is for having a body at all, so colliders of kinematic bodies are skipped
            // as well.
            if (q.solidStaticOnly && (c.body || c.trigger)) return;
            // Starting inside: distance 0, point zero, normal against the sweep.
            if (ShapeOverlapsSphere(from, q.radius, shape, t)) {
                out.hits.push_back(MakeHit(c, btVector3(0, 0, 0), -dir, 0.0f));
                return;
            }
            ShapeCast cast;
            LibraryTimer::Scope timed(s.libraryTimer);
            // Passing the collider's own shape and transform, not the object's, tests each
            // compound child alone and ties the hit to c.
            btCollisionWorld::objectQuerySingle(&sphere, start, end, const_cast<btCollisionObject*>(object), shape,
                                                t, cast, 0);
            if (!cast.hasHit()) return;
            // A sphere that exactly touches at the start passes the strict overlap test above yet
            // can be hit at fraction 0. It is reported in the same form as a start inside.
            if (cast.m_closestHitFraction <= 0)
                out.hits.push_back(MakeHit(c, btVector3(0, 0, 0), -dir, 0.0f));
            else
                out.hits.push_back(MakeHit(c, cast.point, cast.normal.normalized(),
                                           float(cast.m_closestHitFraction) * length));
        });
    }
    SortNearestFirst(out.hits);
}

// ======================================================================== overlaps

void BulletPhysics::OverlapSphere(const OverlapSphereQuery& q, OverlapList& out) const {
    out.colliders.clear();
    if (!Finite(q.center) || !(q.radius >= 0) || !std::isfinite(q.radius)) return;
    Impl& s = *impl_;
    // A radius of 0 is allowed and asks about a point; the small minimum gives the sphere and its
    // search box some size.
    const float radius = std::max(q.radius, 1e-5f);
    const btVector3 center = ToBt(q.center);
    std::vector<const btCollisionObject*>& candidates = s.candidates;
    candidates.clear();
    BoxCandidates broad;
    broad.mask = q.mask;
    broad.out = &candidates;
    const btVector3 extent(radius, radius, radius);
    {
        LibraryTimer::Scope timed(s.libraryTimer);
        s.broadphase.aabbTest(center - extent, center + extent, broad);
    }
    for (const btCollisionObject* object : candidates) {
        ForEachColliderShape(object, q.mask, [&](const BulletCollider& c, const btCollisionShape* shape,
                                                 const btTransform& t) {
            if (!ShapeOverlapsSphere(center, radius, shape, t)) return;
            OverlapHit hit;
            hit.collider = c.id;
            hit.colliderData = c.userData;
            if (c.body) {
                hit.body = c.body->id;
                hit.bodyData = c.body->userData;
            }
            out.colliders.push_back(hit);
        });
    }
    // Overlaps have no distance to sort by, so the collider id gives a repeatable order.
    std::sort(out.colliders.begin(), out.colliders.end(),
              [](const OverlapHit& a, const OverlapHit& b) { return a.collider.value < b.collider.value; });
}

}  // namespace sw
