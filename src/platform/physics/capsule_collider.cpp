/*
 * Registers the capsule's fields for reflection and turns them, scaled by the object, into the one
 * shape that Collider::Sync hands to physics.
 */
#include "platform/physics/capsule_collider.h"

#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"

#include <algorithm>

namespace sw {

void CapsuleCollider::Describe(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &CapsuleCollider::radius);
    t.Field("height", &CapsuleCollider::height);
    t.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::BuildShapes(const Vec3& scale, PhysicsService&, std::vector<Shape>& out) {
    const int axis = static_cast<int>(direction);
    // The index relies on ShapeAxis counting X, Y, Z from 0. For Y and scale (2, 3, 1), the radius
    // doubles and the height triples.
    const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    Shape s;
    s.geometry.shape = ShapeKind::Capsule;
    s.geometry.axis = direction;
    s.geometry.radius = radius * across;
    s.geometry.height = height * scale[axis];
    s.geometry.center = center * scale;
    out.push_back(s);
}

}  // namespace sw
