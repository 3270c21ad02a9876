/*
 * Registers the renderer's fields and resolves its own mesh to a renderer id, preferring the asset
 * to the primitive shape.
 */
#include "platform/render/skinned_mesh_renderer.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"

namespace sw {

void SkinnedMeshRenderer::Describe(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Field("materials", &SkinnedMeshRenderer::materials);
    t.Field("castShadows", &SkinnedMeshRenderer::castShadows);
    t.Field("receiveShadows", &SkinnedMeshRenderer::receiveShadows);
    t.Field("mesh", &SkinnedMeshRenderer::mesh);
    t.Field("shape", &SkinnedMeshRenderer::shape);
    t.Field("size", &SkinnedMeshRenderer::size);
}

void SkinnedMeshRenderer::SetSharedMesh(AssetRef<MeshAsset> asset) {
    mesh = std::move(asset);
    // ResolveMesh hands this count out with the id, so a swap shows as a new revision.
    ++revision_;
}

MeshId SkinnedMeshRenderer::ResolveMesh(RenderSystem& system, uint32_t& revision) {
    revision = revision_;
    if (mesh) return system.MeshFor(mesh.shared());
    if (shape != PrimitiveShape::None) return system.PrimitiveMesh(shape, size);
    // With neither mesh nor shape set, the id is a default one.
    return {};
}

}  // namespace sw
