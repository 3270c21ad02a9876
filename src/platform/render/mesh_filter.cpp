/*
 * Holds an object's mesh choice; both setters raise a revision counter that direct field writes
 * leave alone.
 */
#include "platform/render/mesh_filter.h"

#include "platform/reflect/type_builder.h"

namespace sw {

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::mesh);
    t.Field("shape", &MeshFilter::shape);
    t.Field("size", &MeshFilter::size);
}

void MeshFilter::SetMesh(AssetRef<MeshAsset> asset) {
    mesh = std::move(asset);
    ++revision_;
}

void MeshFilter::SetShape(PrimitiveShape newShape, Vec3 newSize) {
    // Cleared because a set mesh would win over the shape.
    mesh = {};
    shape = newShape;
    size = newSize;
    ++revision_;
}

}  // namespace sw
