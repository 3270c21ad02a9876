/*
 * Stateless helpers for distance, heading and easing.
 */
#include "core/utilitiess.h"

#include <cmath>

namespace sw {

float Utilitiess::Distance(const Vec3& from, const Vec3& to) {
    const float dx = from.x - to.x, dz = from.z - to.z;
    return std::sqrt(dx * dx + dz * dz);
}

float Utilitiess::GetAngleFromVectorFloat(const Vec3& dir) {
    const Vec3 n = math::Normalized(dir);
    float angle = std::atan2(n.y, n.x) * 180.0f / math::kPi;
    // atan2 gives negative angles below the x axis: straight down is -90 and becomes 270.
    if (angle < 0) angle += 360.0f;
    return angle;
}

float Utilitiess::Coserp(float start, float end, float value) {
    // From 10 to 20 at value 0.5, t is about 0.293 and the result about 12.93.
    const float t = math::Clamp01(1.0f - std::cos(value * math::kPi * 0.5f));
    return start + (end - start) * t;
}

}  // namespace sw
