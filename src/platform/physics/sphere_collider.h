#pragma once
// SphereCollider: a sphere of `radius` around `center`, scaled by the object's largest scale.
// See Collider.

#include "platform/physics/collider.h"

namespace sw {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;  // [m, > 0, scaled by the object's largest scale]

    // Registers the fields: the Collider's, then radius.
    static void Describe(TypeBuilder<SphereCollider>& t);

protected:
    void BuildShapes(const Vec3& scale, PhysicsService& physics, std::vector<Shape>& out) override;
};

}  // namespace sw
