/*
 * Lists a box collider's editable size and turns it, with the object's scale applied, into one box
 * shape.
 */
#include "platform/physics/box_collider.h"

#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"

namespace sw {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size);
}

void BoxCollider::BuildShapes(const Vec3& scale, PhysicsService&, std::vector<Shape>& out) {
    Shape s;
    s.geometry.shape = ShapeKind::Box;
    // A size of −2 counts as 2.
    s.geometry.size = glm::abs(size) * scale;
    s.geometry.center = center * scale;
    out.push_back(s);
}

}  // namespace sw
