/*
 * Registers the sphere's fields and turns radius and centre into one scaled shape.
 */
#include "platform/physics/sphere_collider.h"

#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"

#include <algorithm>

namespace sw {

void SphereCollider::Describe(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>();
    t.Field("radius", &SphereCollider::radius);
}

void SphereCollider::BuildShapes(const Vec3& scale, PhysicsService&, std::vector<Shape>& out) {
    Shape s;
    s.geometry.shape = ShapeKind::Sphere;
    // A sphere cannot stretch per axis: radius 0.5 under scale (1, 3, 2) becomes 1.5.
    s.geometry.radius = radius * std::max({scale.x, scale.y, scale.z});
    s.geometry.center = center * scale;
    out.push_back(s);
}

}  // namespace sw
