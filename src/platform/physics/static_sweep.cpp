#include "platform/physics/static_sweep.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"

namespace sw {

Vec3 MoveClearOfStatic(const PhysicsSystem* physics, const Vec3& from, const Vec3& to, const StaticSweep& sweep) {
    Vec3 way = to - from;
    way.y = 0;
    const float length = math::Length(way);
    if (!physics || length < 1e-4f) return to;
    SphereSweepQuery q;
    q.origin = from + Vec3{0, sweep.height, 0};
    q.radius = sweep.radius;
    q.direction = way / length;
    q.maxDistance = length;
    q.solidStaticOnly = true;  // what the loop below skips is not even tested
    for (const SceneHit& hit : physics->SweepSphereAll(q)) {
        // Sweeps report what they start inside at distance 0: the mover's own body, a trigger.
        if (!hit.collider || hit.collider->isTrigger || hit.rigidbody || hit.distance <= 0) continue;
        const Vec3 stop = from + q.direction * hit.distance;
        return Vec3{stop.x, to.y, stop.z};
    }
    return to;
}

}  // namespace sw
