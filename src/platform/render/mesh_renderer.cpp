/*
 * Mirrors a scene component as one object in the renderer. renderObject() makes that object on
 * first need, so material calls and bounds() work before the component was ever enabled. Push()
 * then keeps it current: the pose goes out when its version moved, the mesh when its revision
 * changed, shadows and layer each time. A set handle_ implies a set system_, and Release() clears
 * both.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"

namespace sw {

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("materials", &MeshRenderer::materials);
    t.Field("castShadows", &MeshRenderer::castShadows);
    t.Field("receiveShadows", &MeshRenderer::receiveShadows);
}

// Null entries become the default material instead of being skipped, so index n here is still slot
// n. An empty list yields one default entry, matching the single slot materialCount() reports.
std::vector<MaterialId> MeshRenderer::SharedMaterials(RenderSystem& system) {
    std::vector<MaterialId> out;
    for (const auto& m : materials) out.push_back(m ? system.MaterialFor(m.shared()) : system.defaultMaterial());
    if (out.empty()) out.push_back(system.defaultMaterial());
    return out;
}

MeshId MeshRenderer::ResolveMesh(RenderSystem& system, uint32_t& revision) {
    MeshFilter* filter = object().GetComponent<MeshFilter>();
    if (!filter) {
        revision = 0;
        return {};
    }
    // Revision 0 is kept for an object with no MeshFilter. A filter at revision 0 reports 1, so
    // adding or removing the filter counts as a change in Push().
    revision = filter->revision() + 1;
    if (filter->mesh) return system.MeshFor(filter->mesh.shared());
    if (filter->shape != PrimitiveShape::None) return system.PrimitiveMesh(filter->shape, filter->size);
    return {};
}

RenderObjectId MeshRenderer::renderObject() {
    if (handle_) return handle_;
    if (!system_) {
        system_ = RenderSystem::Of(world());
        if (!system_) return {};
        system_->Track(this);
    }
    RenderObjectDesc d;
    d.mesh = ResolveMesh(*system_, meshRevision_);
    d.materials = SharedMaterials(*system_);
    d.localToWorld = transform().localToWorld();
    d.visible = isActiveAndEnabled();
    d.castShadows = castShadows;
    d.receiveShadows = receiveShadows;
    d.layer = object().layer();
    handle_ = system_->renderer().CreateObject(d);
    // Together with the meshRevision_ filled in by ResolveMesh(), this keeps the next Push() from
    // sending the same pose and mesh again.
    poseVersion_ = transform().version();
    return handle_;
}

// Needs a live handle_ and system_, which OnEnabled() and bounds() ensure through renderObject().
// Materials are not sent here; SetMaterial() and SetMaterials() do that.
void MeshRenderer::Push() {
    Renderer& r = system_->renderer();
    if (transform().version() != poseVersion_) {
        r.SetObjectTransform(handle_, transform().localToWorld());
        poseVersion_ = transform().version();
    }
    uint32_t revision = 0;
    MeshId mesh = ResolveMesh(*system_, revision);
    if (revision != meshRevision_) {
        r.SetObjectMesh(handle_, mesh);
        meshRevision_ = revision;
    }
    r.SetObjectShadows(handle_, castShadows, receiveShadows);
    r.SetObjectLayer(handle_, object().layer());
}

// Asking for the id is enough to give this slot its own instance, so the getters use
// currentMaterial() instead.
MaterialId MeshRenderer::material(int slot) {
    RenderObjectId o = renderObject();
    return o ? system_->renderer().InstanceObjectMaterial(o, slot) : MaterialId{};
}

MaterialId MeshRenderer::currentMaterial(int slot) {
    RenderObjectId o = renderObject();
    return o ? system_->renderer().objectMaterial(o, slot) : MaterialId{};
}

void MeshRenderer::SetFloat(int slot, std::string_view name, float value) {
    if (MaterialId m = material(slot)) system_->renderer().SetFloat(m, name, value);
}
void MeshRenderer::SetInt(int slot, std::string_view name, int value) {
    if (MaterialId m = material(slot)) system_->renderer().SetInt(m, name, value);
}
void MeshRenderer::SetColor(int slot, std::string_view name, Color value) {
    if (MaterialId m = material(slot)) system_->renderer().SetColor(m, name, value);
}
void MeshRenderer::SetVector(int slot, std::string_view name, Vec4 value) {
    if (MaterialId m = material(slot)) system_->renderer().SetVector(m, name, value);
}
void MeshRenderer::SetTexture(int slot, std::string_view name, const AssetRef<TextureAsset>& texture) {
    if (MaterialId m = material(slot))
        system_->renderer().SetTexture(m, name, texture ? system_->TextureFor(texture.shared()) : TextureId{});
}
float MeshRenderer::GetFloat(int slot, std::string_view name) {
    MaterialId m = currentMaterial(slot);
    return m ? system_->renderer().GetFloat(m, name) : 0.0f;
}
Color MeshRenderer::GetColor(int slot, std::string_view name) {
    MaterialId m = currentMaterial(slot);
    return m ? system_->renderer().GetColor(m, name) : Color{0, 0, 0, 0};
}

void MeshRenderer::SetMaterial(int slot, AssetRef<MaterialAsset> asset) {
    if (slot < 0) return;
    if (materials.empty()) materials.resize(1);
    // Slot 2 on an empty list grows it to three entries; slots 0 and 1 stay null and resolve to
    // the default material.
    if (static_cast<size_t>(slot) >= materials.size()) materials.resize(slot + 1);
    materials[slot] = std::move(asset);
    if (RenderObjectId o = renderObject())
        system_->renderer().SetObjectMaterial(o, slot, SharedMaterials(*system_)[slot]);
}

void MeshRenderer::SetMaterials(std::vector<AssetRef<MaterialAsset>> list) {
    materials = std::move(list);
    if (RenderObjectId o = renderObject()) system_->renderer().SetObjectMaterials(o, SharedMaterials(*system_));
}

void MeshRenderer::SetShadows(bool cast, bool receive) {
    castShadows = cast;
    receiveShadows = receive;
    if (handle_) system_->renderer().SetObjectShadows(handle_, cast, receive);
}

Bounds MeshRenderer::bounds() {
    RenderObjectId o = renderObject();
    if (!o) return {transform().position(), transform().position()};
    // Moves and mesh changes since the last Push() must reach the renderer before it is asked for
    // the box.
    Push();
    return system_->renderer().objectWorldBounds(o);
}

void MeshRenderer::OnEnabled() {
    if (!renderObject()) return;
    Push();
    // An object kept from an earlier enable is still hidden; it is shown only after Push() has
    // brought it up to date.
    system_->renderer().SetObjectVisible(handle_, true);
}

void MeshRenderer::OnDisabled() {
    if (handle_) system_->renderer().SetObjectVisible(handle_, false);
}

void MeshRenderer::OnDestroyed() { Release(); }

// Runs from both OnDestroyed() and the destructor; the cleared system_ makes the second call
// return at once.
void MeshRenderer::Release() {
    if (!system_) return;
    if (handle_) system_->renderer().DestroyObject(handle_);
    handle_ = {};
    system_->Untrack(this);
    system_ = nullptr;
}

MeshRenderer::~MeshRenderer() { Release(); }

}  // namespace sw
