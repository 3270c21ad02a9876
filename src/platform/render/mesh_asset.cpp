/*
 * Composes a list of placed primitives into one MeshData. Build walks the parts once per submesh
 * index, makes each shape centred on the origin through Primitive, and lets a MeshBuilder
 * transform, tint and append it. Parts may be listed in any submesh order, because the repeated
 * walk groups them.
 */
#include "platform/render/mesh_asset.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/reflect/type_builder.h"
#include "platform/render/mesh_builder.h"

namespace sw {

void MeshPart::Describe(TypeBuilder<MeshPart>& t) {
    t.Field("shape", &MeshPart::shape);
    t.Field("size", &MeshPart::size);
    t.Field("position", &MeshPart::position);
    t.Field("rotation", &MeshPart::rotation);
    t.Field("scale", &MeshPart::scale);
    t.Field("color", &MeshPart::color);
    t.Field("segments", &MeshPart::segments);
    t.Field("submesh", &MeshPart::submesh);
}

void MeshAsset::Describe(TypeBuilder<MeshAsset>& t) { t.Field("parts", &MeshAsset::parts); }

MeshData MeshAsset::Primitive(PrimitiveShape shape, Vec3 s, int segments) {
    segments = std::max(segments, 3);
    switch (shape) {
        case PrimitiveShape::None: return {};
        case PrimitiveShape::Box: return MeshBuilder::Box(s);
        // Two thirds as many rings as segments: 12 segments give 8 rings, 3 give 2.
        case PrimitiveShape::Sphere: return MeshBuilder::Sphere(s.x * 0.5f, segments, std::max(segments * 2 / 3, 2));
        // A height below the diameter is raised to it, which leaves just the two round caps.
        case PrimitiveShape::Capsule: return MeshBuilder::Capsule(s.x * 0.5f, std::max(s.y, s.x), segments);
        case PrimitiveShape::Cylinder: return MeshBuilder::Cylinder(s.x * 0.5f, s.y, segments);
        case PrimitiveShape::Cone: return MeshBuilder::Cone(s.x * 0.5f, s.y, segments);
        case PrimitiveShape::Plane: return MeshBuilder::Plane({s.x, s.z});
        case PrimitiveShape::Quad: return MeshBuilder::Quad({s.x, s.y});
    }
    return {};
}

MeshData MeshAsset::Build() const {
    MeshBuilder b;
    int maxSub = 0;
    for (const MeshPart& p : parts) maxSub = std::max(maxSub, std::clamp(p.submesh, 0, 7));
    for (int sub = 0; sub <= maxSub; ++sub) {
        if (sub > 0) b.NextSubMesh();
        for (const MeshPart& p : parts) {
            // Clamped as in the scan above, so a part with submesh 9 lands in 7 and none is
            // skipped by every pass.
            if (std::clamp(p.submesh, 0, 7) != sub) continue;
            // Applied right to left: scale, then rotation, then translation.
            Mat4 m = glm::translate(Mat4{1.0f}, p.position) * glm::mat4_cast(p.rotation) * glm::scale(Mat4{1.0f}, p.scale);
            b.Add(Primitive(p.shape, p.size, p.segments), m, p.color);
        }
    }
    return b.Build();
}

}  // namespace sw
