#pragma once
// Bobs a dissolve shader's cut-off plane up and down through its object: each frame the
// renderer's material gets "_CutoffHeight" (the object's height ± half objectHeight, a period
// of 8 s) and "_NoiseStrength".

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/material_asset.h"
#include "platform/scene/component.h"

namespace sw {

class DissolveObject : public Component {
public:
    float noiseStrength = 0.25f;
    float objectHeight = 1.0f;          // [m] the plane travels over this height
    AssetRef<MaterialAsset> material;   // the renderer's first material, taken when created

    void OnCreated() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<DissolveObject>& t);
};

}  // namespace sw
