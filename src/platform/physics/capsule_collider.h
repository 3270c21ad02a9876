#pragma once
// CapsuleCollider: a capsule of `height` (caps included) and `radius` along `direction`,
// around `center`. Characters change its centre, height and radius at run time (crouching,
// vaulting); the centre's height is also their aiming height. See Collider.

#include "platform/physics/collider.h"

namespace sw {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;        // [m, > 0, scaled by the larger scale across the axis]
    float height = 2.0f;        // [m, > 0, scaled along the axis] total length, caps included
    ShapeAxis direction = ShapeAxis::Y;   // the long axis, in the object's frame

    // Registers the fields: the Collider's, then radius, height, direction ("X", "Y", "Z").
    static void Describe(TypeBuilder<CapsuleCollider>& t);

protected:
    void BuildShapes(const Vec3& scale, PhysicsService& physics, std::vector<Shape>& out) override;
};

}  // namespace sw
