// BulletPhysics contacts: which pairs Bullet may consider (broadphase filter and compound
// child filter), and the trigger events read from Bullet's contact manifolds after a step.

#include "platform/physics/bullet_physics_impl.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <iterator>

namespace sw {

namespace {

// Children of a body's compound are filtered by their own layers (the broadphase only sees
// the union of a body's layers). Shapes without a collider (other worlds' shapes, meshes)
// always pass. The hook is process-wide in Bullet, and this function keeps no state.
bool ChildShapesCollide(const btCollisionShape* a, const btCollisionShape* b) {
    const auto* ca = static_cast<const BulletCollider*>(a->getUserPointer());
    const auto* cb = static_cast<const BulletCollider*>(b->getUserPointer());
    if (!ca || !cb || !ca->layerTable || ca->layerTable != cb->layerTable) return true;
    return ca->layerTable->Collide(ca->layer, cb->layer);
}

std::uint64_t PairKey(ColliderId a, ColliderId b) {
    const std::uint64_t lo = std::min(a.value, b.value), hi = std::max(a.value, b.value);
    return (lo << 32) | hi;
}
ColliderId FirstOf(std::uint64_t key) { return ColliderId{std::uint32_t(key >> 32)}; }
ColliderId SecondOf(std::uint64_t key) { return ColliderId{std::uint32_t(key & 0xFFFFFFFFu)}; }

}  // namespace

void InstallBulletChildFilter() {
    gCompoundChildShapePairCallback = &ChildShapesCollide;
    gCompoundCompoundChildShapePairCallback = &ChildShapesCollide;
}

// Tells whether a's body meets only still solids and b is not one.
bool OnlyStillSolids(const ObjectInfo& a, const ObjectInfo& b) {
    return a.body && a.body->stillSolidsOnly && (b.dynamic || b.trigger);
}

bool PairWanted(const ObjectInfo& a, const ObjectInfo& b) {
    if (!a.body && !b.body) return false;          // level geometry and code-moved volumes alone
    if (a.body == b.body) return false;            // a body and its own triggers
    if (OnlyStillSolids(a, b) || OnlyStillSolids(b, a)) return false;
    if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;  // nothing would happen
    return (a.layers & b.collidesWith) && (b.layers & a.collidesWith);
}

bool BulletPairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const ObjectInfo* a = InfoOf(static_cast<const btCollisionObject*>(proxy0->m_clientObject));
    const ObjectInfo* b = InfoOf(static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    if (!a || !b) return false;
    return PairWanted(*a, *b);
}

float SpeculativeReach(const btCollisionObject* a, const btCollisionObject* b) {
    const ObjectInfo* ia = InfoOf(a);
    const ObjectInfo* ib = InfoOf(b);
    if (!ia || !ib || ia->trigger || ib->trigger || ia->dynamic == ib->dynamic) return 0.0f;
    // Only between two plain convex shapes: with a reach, Bullet's compound and mesh
    // algorithms switch to closest-point queries whose contacts do not reach the solver.
    if (!a->getCollisionShape()->isConvex() || !b->getCollisionShape()->isConvex()) return 0.0f;
    return (ia->dynamic ? ia : ib)->body->speculative;
}

btPersistentManifold* BulletDispatcher::getNewManifold(const btCollisionObject* b0, const btCollisionObject* b1) {
    btPersistentManifold* manifold = btCollisionDispatcher::getNewManifold(b0, b1);
    const float reach = SpeculativeReach(b0, b1);
    if (reach > manifold->getContactBreakingThreshold()) manifold->setContactBreakingThreshold(reach);
    return manifold;
}

// Bullet's default near phase, except that the contact search of speculative pairs reaches
// further: points up to that distance apart become contacts the solver will not let close
// faster than the gap allows.
void BulletNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const float reach = SpeculativeReach(o0, o1);
    if (reach <= 0.0f || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    if (!dispatcher.needsCollision(o0, o1)) return;
    btCollisionObjectWrapper w0(nullptr, o0->getCollisionShape(), o0, o0->getWorldTransform(), -1, -1);
    btCollisionObjectWrapper w1(nullptr, o1->getCollisionShape(), o1, o1->getWorldTransform(), -1, -1);
    if (!pair.m_algorithm) pair.m_algorithm = dispatcher.findAlgorithm(&w0, &w1, nullptr, BT_CONTACT_POINT_ALGORITHMS);
    if (!pair.m_algorithm) return;
    btManifoldResult result(&w0, &w1);
    result.m_closestPointDistanceThreshold = reach;
    pair.m_algorithm->processCollision(&w0, &w1, info, &result);
}

BulletCollider* ColliderAt(const btCollisionObject* object, int childIndex) {
    const ObjectInfo* info = InfoOf(object);
    if (!info) return nullptr;
    if (info->collider) return info->collider;
    const BulletBody* body = info->body;
    if (!body) return nullptr;
    if (body->direct) return body->direct;
    const btCompoundShape* compound = body->compound.get();
    if (!compound || object->getCollisionShape() != compound) return nullptr;
    if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
    return static_cast<BulletCollider*>(compound->getChildShape(childIndex)->getUserPointer());
}

// Reads this step's overlapping trigger pairs from the manifolds (points at distance <= 0)
// and turns the difference with the last step into exit, enter and stay events.
void BulletPhysics::Impl::ComputeTriggerEvents() {
    std::vector<std::uint64_t>& now = scratchPairs;
    now.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        const ObjectInfo* i0 = InfoOf(o0);
        const ObjectInfo* i1 = InfoOf(o1);
        if (!i0 || !i1 || (!i0->trigger && !i1->trigger)) continue;
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            if (p.getDistance() > 0) continue;
            BulletCollider* c0 = ColliderAt(o0, p.m_index0);
            BulletCollider* c1 = ColliderAt(o1, p.m_index1);
            if (!c0 || !c1 || c0 == c1 || (!c0->trigger && !c1->trigger)) continue;
            if (!config.layers.Collide(c0->layer, c1->layer)) continue;
            now.push_back(PairKey(c0->id, c1->id));
            if (i0->collider && i1->collider) break;  // single colliders: one pair per manifold
        }
    }
    std::sort(now.begin(), now.end());
    now.erase(std::unique(now.begin(), now.end()), now.end());

    events.clear();
    auto emit = [&](TriggerPhase phase, std::uint64_t key) {
        const BulletCollider* a = colliders.Get(FirstOf(key));
        const BulletCollider* b = colliders.Get(SecondOf(key));
        if (!a || !b) return;
        events.push_back(TriggerEvent{phase, a->id, b->id, a->userData, b->userData});
    };
    // Exits first, so that moving from one volume into the next reads "left A, entered B".
    std::vector<std::uint64_t>& diff = scratchDiff;
    diff.clear();
    std::set_difference(pairs.begin(), pairs.end(), now.begin(), now.end(), std::back_inserter(diff));
    for (std::uint64_t key : diff) emit(TriggerPhase::Exit, key);
    diff.clear();
    std::set_difference(now.begin(), now.end(), pairs.begin(), pairs.end(), std::back_inserter(diff));
    for (std::uint64_t key : diff) emit(TriggerPhase::Enter, key);
    diff.clear();
    std::set_intersection(now.begin(), now.end(), pairs.begin(), pairs.end(), std::back_inserter(diff));
    for (std::uint64_t key : diff) emit(TriggerPhase::Stay, key);
    pairs.swap(now);
}

// Drops a collider's pairs so that no exit is reported for them (disable, remove).
void BulletPhysics::Impl::ForgetPairs(ColliderId id) {
    std::erase_if(pairs, [&](std::uint64_t key) { return FirstOf(key) == id || SecondOf(key) == id; });
}

}  // namespace sw
