#pragma once
// The mesh holder of an object: a composed mesh asset or a primitive of a size. The mesh
// renderer on the same object draws it; setting a new mesh swaps it at the next Present.

#include "platform/assets/asset_ref.h"
#include "platform/render/mesh_asset.h"
#include "platform/scene/component.h"

namespace sw {

template <class T>
class TypeBuilder;

class MeshFilter : public Component {
public:
    AssetRef<MeshAsset> mesh;                    // wins over shape when set
    PrimitiveShape shape = PrimitiveShape::None;
    Vec3 size{1, 1, 1};                          // of the shape (see MeshPart::size)

    static void Describe(TypeBuilder<MeshFilter>& t);

    // Sets a mesh asset (platforms, projectiles).
    void SetMesh(AssetRef<MeshAsset> asset);
    // Sets a primitive of a size.
    void SetShape(PrimitiveShape newShape, Vec3 newSize);
    // Grows whenever the mesh is set from code.
    uint32_t revision() const { return revision_; }

private:
    uint32_t revision_ = 0;
};

}  // namespace sw
