/*
 * Eases a pickup toward a target; the caller keeps the growing acceleration between calls.
 */
#include "world/pickup_flight.h"

#include <algorithm>

#include "platform/scene/transform.h"

namespace sw {

void FlyTowardCollector(Transform& pickup, const Vec3& target, float& acceleration, float dt) {
    acceleration += 0.1f;
    // At 0.02 s and a raised acceleration of 2.5 the share is 0.1; the cap at 1 prevents
    // overshooting.
    const float t = std::clamp(dt * (acceleration + 2.5f), 0.0f, 1.0f);
    const Vec3 from = pickup.position();
    pickup.SetPosition(from + (target - from) * t);
}

}  // namespace sw
