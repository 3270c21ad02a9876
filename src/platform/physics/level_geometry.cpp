/*
 * Turns a level's authored boxes and triangle list into collision shapes and keeps the result. A
 * build with the same scale and nothing marked stale only copies the kept shapes into the caller's
 * list; otherwise the old mesh is released first and everything is made anew.
 */
#include "platform/physics/level_geometry.h"

#include "platform/physics/physics.h"
#include "platform/reflect/type_builder.h"
#include "platform/reflect/type_registry.h"

namespace sw {

void LevelBox::Describe(TypeBuilder<LevelBox>& t) {
    t.Field("center", &LevelBox::center);
    t.Field("size", &LevelBox::size);
    t.Field("rotation", &LevelBox::rotation);
}

void LevelGeometry::Describe(TypeBuilder<LevelGeometry>& t) {
    t.Field("center", &LevelGeometry::center);
    t.Field("boxes", &LevelGeometry::boxes);
    t.Field("vertices", &LevelGeometry::vertices);
    t.Field("indices", &LevelGeometry::indices);
}

void LevelGeometry::OnEnabled() {
    stale_ = true;  // authored lists may have changed while disabled
    Collider::OnEnabled();
}

// Marks the cache stale as well, because the kept shapes refer to the destroyed mesh and the next
// build must not hand them out again.
void LevelGeometry::ReleaseShapes(PhysicsService& physics) {
    if (mesh_) physics.DestroyMesh(mesh_);
    mesh_ = {};
    built_.clear();
    stale_ = true;
}

void LevelGeometry::BuildShapes(const Vec3& scale, PhysicsService& physics, std::vector<Shape>& out) {
    if (stale_ || scale != builtScale_) {
        ReleaseShapes(physics);
        for (const LevelBox& box : boxes) {
            Shape s;
            // The offset is added before scaling, so it scales too: centers 1 and 2 on x with
            // scale 2 give 6. A near-zero quaternion cannot be normalized and becomes the
            // identity.
            s.local = Pose{(center + box.center) * scale, glm::length(box.rotation) > 1e-6f ? glm::normalize(box.rotation) : Quat(1, 0, 0, 0)};
            s.geometry.shape = ShapeKind::Box;
            s.geometry.size = glm::abs(box.size) * scale;  // exact for boxes turned by right angles
            built_.push_back(s);
        }
        if (!vertices.empty() && !indices.empty()) {
            std::vector<Vec3> scaled;
            scaled.reserve(vertices.size());
            for (const Vec3& v : vertices) scaled.push_back((v + center) * scale);
            std::vector<std::uint32_t> triangles;
            triangles.reserve(indices.size());
            bool valid = true;
            for (std::int32_t i : indices) {
                // The cast below would turn -1 into 4294967295, so one negative index rejects the
                // whole mesh; the boxes are kept.
                valid = valid && i >= 0;
                triangles.push_back(static_cast<std::uint32_t>(i));
            }
            const Added<CollisionMeshId> mesh = valid ? physics.CreateMesh(scaled, triangles) : Added<CollisionMeshId>{{}, PhysicsStatus::InvalidShape};
            if (mesh.ok()) {
                mesh_ = mesh.id;
                Shape s;
                s.geometry.shape = ShapeKind::Mesh;
                s.geometry.mesh = mesh_;
                built_.push_back(s);
            }
        }
        builtScale_ = scale;
        // Reached after a failed mesh too, so a bad list is not retried on each call.
        stale_ = false;
    }
    out.insert(out.end(), built_.begin(), built_.end());
}

}  // namespace sw
