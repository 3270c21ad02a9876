#pragma once
// A mesh renderer that holds its own mesh (a character's skin) instead of reading a MeshFilter;
// the skin can be swapped for another (SetSharedMesh). Poses come from the object's transform.

#include "platform/render/mesh_asset.h"
#include "platform/render/mesh_renderer.h"

namespace sw {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    AssetRef<MeshAsset> mesh;                    // wins over shape when set
    PrimitiveShape shape = PrimitiveShape::None;
    Vec3 size{1, 1, 1};

    static void Describe(TypeBuilder<SkinnedMeshRenderer>& t);

    // Replaces the skin's mesh.
    void SetSharedMesh(AssetRef<MeshAsset> asset);
    const AssetRef<MeshAsset>& sharedMesh() const { return mesh; }

protected:
    MeshId ResolveMesh(RenderSystem& system, uint32_t& revision) override;

private:
    uint32_t revision_ = 1;
};

}  // namespace sw
