#pragma once
// Pose arithmetic shared by the physics components (not part of the service interface).

#include "platform/physics/physics_types.h"

#include <cmath>

namespace sw::physics_pose {

// Returns a then b: b given in a's frame.
inline Pose Compose(const Pose& a, const Pose& b) {
    return {a.position + a.rotation * b.position, a.rotation * b.rotation};
}
// Returns the pose that undoes p.
inline Pose Inverse(const Pose& p) {
    const Quat inv = glm::inverse(p.rotation);
    return {inv * -p.position, inv};
}
// Returns whether two poses are the same within 1e-5 m and about 0.05° (1 − |dot| of the
// rotations below 1e-7, about the float precision of the dot product near 1).
inline bool Near(const Pose& a, const Pose& b) {
    const Vec3 d = a.position - b.position;
    return glm::dot(d, d) < 1e-10f && std::abs(glm::dot(a.rotation, b.rotation)) >= 1.0f - 1e-7f;
}

}  // namespace sw::physics_pose
