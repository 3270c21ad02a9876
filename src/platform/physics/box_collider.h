#pragma once
// BoxCollider: a box of `size` around `center`, turned and scaled with its object. Without a
// Rigidbody above it, it is level geometry (or a volume moved by code). See Collider.

#include "platform/physics/collider.h"

namespace sw {

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 1};  // [m, > 0, scaled with the object] full extents

    // Registers the fields: the Collider's, then size.
    static void Describe(TypeBuilder<BoxCollider>& t);

protected:
    void BuildShapes(const Vec3& scale, PhysicsService& physics, std::vector<Shape>& out) override;
};

}  // namespace sw
