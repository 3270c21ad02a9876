#pragma once
// Draws its object's mesh (from the MeshFilter on the same object) once per material of its list.
// Parameter writes through the renderer (SetFloat(slot, ...)) go to this renderer's own instance
// of that slot's material, made on the first write (decision 21); the shared asset material and
// other renderers keep their values. Instances of every renderer still batch together, with each
// one's values as per-instance data. Visible while active and enabled; the render system pushes
// its pose at Present when the transform moved.

#include <string_view>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/render/material_asset.h"
#include "platform/render/render_types.h"
#include "platform/scene/component.h"

namespace sw {

template <class T>
class TypeBuilder;
class RenderSystem;
struct TextureAsset;

class MeshRenderer : public Component {
public:
    std::vector<AssetRef<MaterialAsset>> materials;  // shared materials, one per slot; empty: white lit
    bool castShadows = true;
    bool receiveShadows = true;

    static void Describe(TypeBuilder<MeshRenderer>& t);

    // Returns the number of material slots.
    int materialCount() const { return static_cast<int>(materials.empty() ? 1 : materials.size()); }
    // Writes a parameter of a slot's material: this renderer's own instance, made on first write.
    void SetFloat(int slot, std::string_view name, float value);
    void SetInt(int slot, std::string_view name, int value);
    void SetColor(int slot, std::string_view name, Color value);
    void SetVector(int slot, std::string_view name, Vec4 value);
    void SetTexture(int slot, std::string_view name, const AssetRef<TextureAsset>& texture);
    // Reads a parameter of the slot's current material (instance once made, else shared).
    float GetFloat(int slot, std::string_view name);
    Color GetColor(int slot, std::string_view name);
    // Returns this renderer's own instance of a slot's material (made now if needed).
    MaterialId material(int slot);
    // Returns the material a slot draws with now; none out of range.
    MaterialId currentMaterial(int slot);
    // Puts a shared material in a slot (drops the slot's instance); grows the list as needed.
    void SetMaterial(int slot, AssetRef<MaterialAsset> asset);
    // Replaces the list (drops every instance).
    void SetMaterials(std::vector<AssetRef<MaterialAsset>> list);
    // Sets shadow casting and receiving.
    void SetShadows(bool cast, bool receive);
    // Returns the world box of the drawn mesh.
    Bounds bounds();
    // Returns the render object, made on first use; none without a render system.
    RenderObjectId renderObject();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    ~MeshRenderer() override;

protected:
    // Returns the mesh to draw and a number that changes when it does.
    virtual MeshId ResolveMesh(RenderSystem& system, uint32_t& revision);

private:
    friend class RenderSystem;
    void Push();
    void Release();
    std::vector<MaterialId> SharedMaterials(RenderSystem& system);
    RenderSystem* system_ = nullptr;
    RenderObjectId handle_;
    uint64_t poseVersion_ = ~0ull;
    uint32_t meshRevision_ = ~0u;
};

}  // namespace sw
