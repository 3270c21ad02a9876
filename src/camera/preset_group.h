#pragma once
// One look of a decorated stage for PresetChanger: fog materials to choose from and the meshes
// of the three kinds of platform.

#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_asset.h"

namespace sw {

struct PresetGroup {
    std::vector<AssetRef<MaterialAsset>> _fogMaterialPresets;
    AssetRef<MeshAsset> _platformMesh;
    AssetRef<MeshAsset> _platformHexMesh;
    AssetRef<MeshAsset> _platformSpareMesh;

    static void Describe(TypeBuilder<PresetGroup>& t);
};

}  // namespace sw
