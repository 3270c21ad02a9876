// The benchmark scene on Bullet alone, set up the way a direct user of Bullet would, with the
// same shapes, masses, damping, continuous-collision and ray-cast settings as our service
// uses. What the service adds on top is its own: the pair filter, speculative contacts,
// handles, trigger events, and sweeps that report what they start inside.

#include "bullet_raw_scene.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace sw::bench {

namespace {

// Builds the benchmark stage straight on a Bullet dynamics world and runs the kicks, steps, rays
// and sweeps on it. The constructor turns each spec into a shape plus a collision object or rigid
// body, and Impl owns them together with the world. Collision groups decide who meets whom: bodies
// meet walls, volumes and each other, walls and volumes ignore one another, and both kinds of
// query mask the volumes out. Step reads trigger pairs from the dispatcher's contact manifolds and
// compares them with the previous step's pairs, which Impl keeps.
constexpr int kTriggerGroup = 64;  // trigger volumes' own broadphase group
// Long enough to count as unlimited here: the floor's diagonal is about 141 m.
constexpr float kRayLength = 1000.0f;

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }

// Turns a per-step drag factor 1 / (1 + drag·dt) into Bullet's damping, which Bullet applies as
// velocity · (1 − damping)^dt. Raising the factor to 1/dt cancels that exponent. For drag 0.05 and
// dt 0.02 the factor is 0.999001, its 50th power about 0.951, so the damping is about 0.049.
float DampingOf(float drag, float dt) {
    const float perStep = 1.0f / (1.0f + drag * dt);
    return 1.0f - std::pow(perStep, 1.0f / dt);
}

std::unique_ptr<btBoxShape> Box(const Vec3& size) {
    auto box = std::make_unique<btBoxShape>(Bt(size * 0.5f));
    // The margin is capped at an eighth of the thinnest side, which takes over below 0.32 m; a 0.5
    // m wall gives 0.0625 and so keeps 0.04.
    box->setMargin(std::min(0.04f, 0.125f * std::min({size.x, size.y, size.z})));
    return box;
}

// Every hit of a sweep, kept in a vector and sorted by the caller.
struct AllConvexHits : btCollisionWorld::ConvexResultCallback {
    std::vector<std::pair<btScalar, const btCollisionObject*>> hits;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        hits.emplace_back(r.m_hitFraction, r.m_hitCollisionObject);
        // The fraction stays at 1, so Bullet does not shorten the sweep after a hit and farther
        // objects are still reported.
        return m_closestHitFraction;
    }
};

}  // namespace

// Members are destroyed in reverse order: the objects go before the shapes they point to, and the
// world before the solver, broadphase and dispatcher it uses.
struct RawBulletScene::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::pair<const void*, const void*>> pairs, now, diff;
    btSphereShape sweepSphere{kSweepRadius};
    AllConvexHits sweepHits;

    // The objects die before the world does, so they are taken out first; otherwise the world's
    // destructor would walk dangling pointers.
    ~Impl() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
        for (auto& o : statics) world.removeCollisionObject(o.get());
    }
};

RawBulletScene::RawBulletScene(const SceneSpec& stage) : impl_(std::make_unique<Impl>()) {
    Impl& s = *impl_;
    s.world.setGravity(btVector3(0, -9.81f, 0));
    for (const WallSpec& w : stage.walls) {
        s.shapes.push_back(Box(w.size));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s.shapes.back().get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(w.center)));
        // Walls leave their own group out of the mask, so touching or crossing walls make no
        // pairs.
        s.world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        s.statics.push_back(std::move(o));
    }
    for (const VolumeSpec& v : stage.volumes) {
        if (v.sphere)
            s.shapes.push_back(std::make_unique<btSphereShape>(v.radius));
        else
            s.shapes.push_back(Box(v.size));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(s.shapes.back().get());
        // Without contact response a volume still gets manifolds, which Step reads, but pushes
        // nothing.
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips a pair whose two sides are both inactive; a volume that stays active keeps
        // its pairs checked when the body in it sleeps.
        o->forceActivationState(DISABLE_DEACTIVATION);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(v.position)));
        s.world.addCollisionObject(o.get(), kTriggerGroup,
                                   btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^ kTriggerGroup);
        s.statics.push_back(std::move(o));
    }
    for (const BodySpec& b : stage.bodies) {
        float smallest = b.radius;
        switch (b.shape) {
            case BodyShape::Box:
                s.shapes.push_back(Box(b.size));
                // One side is enough because MakeScene gives each box body three equal sides.
                smallest = 0.5f * b.size.x;
                break;
            case BodyShape::Ball: s.shapes.push_back(std::make_unique<btSphereShape>(b.radius)); break;
            case BodyShape::Capsule:
                // Bullet's capsule height runs between the centres of the caps, so 1.8 m with
                // radius 0.3 becomes 1.2 m.
                s.shapes.push_back(std::make_unique<btCapsuleShape>(b.radius, b.height - 2 * b.radius));
                break;
        }
        btVector3 inertia;
        s.shapes.back()->calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, s.shapes.back().get(), inertia);
        auto rb = std::make_unique<btRigidBody>(info);
        rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(b.position)));
        rb->setDamping(0.0f, DampingOf(0.05f, kStep));
        // Continuous collision starts once a body moves farther than this in a step. For a capsule
        // of radius 0.3 that is 0.15 m, or 7.5 m/s at 0.02 s, with a swept sphere of 0.27 m.
        rb->setCcdMotionThreshold(0.5f * smallest);
        rb->setCcdSweptSphereRadius(0.9f * smallest);
        if (b.shape == BodyShape::Capsule) rb->setAngularFactor(btVector3(0, 0, 0));
        s.world.addRigidBody(rb.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        s.bodies.push_back(std::move(rb));
    }
}

// Defined here because the unique_ptr needs the complete Impl to delete it.
RawBulletScene::~RawBulletScene() = default;

void RawBulletScene::ApplyKick(const Kick& kick) {
    btRigidBody& rb = *impl_->bodies[size_t(kick.body)];
    rb.setLinearVelocity(btVector3(kick.velocity.x, rb.getLinearVelocity().y(), kick.velocity.z));
    // A sleeping body would not move on its new velocity, so it is woken.
    rb.activate(true);
}

int RawBulletScene::Step() {
    Impl& s = *impl_;
    // Zero substeps selects Bullet's variable-step mode: exactly one step of kStep, with no time
    // carried over.
    s.world.stepSimulation(kStep, 0, kStep);
    s.now.clear();
    for (int i = 0, n = s.dispatcher.getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = s.dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Two solid objects make an ordinary contact; a trigger pair has at least one side without
        // response.
        if (a->hasContactResponse() && b->hasContactResponse()) continue;
        for (int k = 0; k < m->getNumContacts(); ++k) {
            // Manifolds also keep points that are close but still apart; one point at or below
            // zero distance proves the overlap.
            if (m->getContactPoint(k).getDistance() > 0) continue;
            // Ordering the two addresses gives a pair the same key whichever side Bullet lists
            // first.
            s.now.emplace_back(std::min<const void*>(a, b), std::max<const void*>(a, b));
            break;
        }
    }
    // Both the removal of duplicates and the set difference below need sorted input.
    std::sort(s.now.begin(), s.now.end());
    s.now.erase(std::unique(s.now.begin(), s.now.end()), s.now.end());
    s.diff.clear();
    // Yields the pairs that began or ended: from {A, B} to {B, C} it gives {A, C}.
    std::set_symmetric_difference(s.pairs.begin(), s.pairs.end(), s.now.begin(), s.now.end(),
                                  std::back_inserter(s.diff));
    s.pairs.swap(s.now);
    return int(s.pairs.size());
}

int RawBulletScene::Rays(const std::vector<Ray>& rays) {
    int hits = 0;
    for (const Ray& r : rays) {
        const btVector3 from = Bt(r.origin), to = from + Bt(glm::normalize(r.direction)) * kRayLength;
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ kTriggerGroup;
        // Exact hit points, as the service computes them.
        cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
        impl_->world.rayTest(from, to, cb);
        hits += cb.hasHit();
    }
    return hits;
}

int RawBulletScene::Sweeps(const std::vector<Ray>& sweeps) {
    Impl& s = *impl_;
    int hits = 0;
    for (const Ray& r : sweeps) {
        const btVector3 from = Bt(r.origin), to = from + Bt(glm::normalize(r.direction)) * kSweepLength;
        // The callback object is shared by all sweeps, so the last sweep's hits must go first.
        s.sweepHits.hits.clear();
        s.sweepHits.m_closestHitFraction = 1;
        s.sweepHits.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ kTriggerGroup;
        s.world.convexSweepTest(&s.sweepSphere, btTransform(btQuaternion::getIdentity(), from),
                                btTransform(btQuaternion::getIdentity(), to), s.sweepHits);
        // Pairs compare by fraction first, which gives nearest first; equal fractions fall back to
        // the address.
        std::sort(s.sweepHits.hits.begin(), s.sweepHits.hits.end());
        hits += int(s.sweepHits.hits.size());
    }
    return hits;
}

}  // namespace sw::bench
