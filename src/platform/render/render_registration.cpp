/*
 * Puts the render layer's types and asset loaders into the registries by name. One entry point
 * fills a type registry with enums, records and components; the other gives an asset database the
 * loaders for mesh and material documents and for image files. The two meet when a mesh is loaded:
 * its loader looks up the record "Mesh" in the database's registry and lets the registry fill the
 * object. That lookup runs per load, not at registration, so the types must be registered before
 * the first mesh is loaded, whichever entry point is called first.
 */
#include "platform/render/render_registration.h"

#include "platform/assets/asset_database.h"
#include "platform/reflect/type_registry.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/scene_lighting.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/text_label_3d.h"
#include "platform/render/texture_asset.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/component_registry.h"

namespace sw {

// Each string is the field's name in data and is tied to a member pointer, so renaming the C++
// member leaves the name unchanged, while changing the string changes the name that data must use.
void SkySettings::Describe(TypeBuilder<SkySettings>& t) {
    t.Field("top", &SkySettings::top);
    t.Field("horizon", &SkySettings::horizon);
    t.Field("bottom", &SkySettings::bottom);
    t.Field("ambient", &SkySettings::ambient);
    t.Field("fogDensity", &SkySettings::fogDensity);
}

void QualitySettings::Describe(TypeBuilder<QualitySettings>& t) {
    t.Field("name", &QualitySettings::name);
    t.Field("shadows", &QualitySettings::shadows);
    t.Field("shadowResolution", &QualitySettings::shadowResolution);
    t.Field("shadowDistance", &QualitySettings::shadowDistance);
    t.Field("resolutionScale", &QualitySettings::resolutionScale);
    t.Field("antiAliasing", &QualitySettings::antiAliasing);
    t.Field("fullTextureResolution", &QualitySettings::fullTextureResolution);
}

// Pairs each name with its C++ type or value explicitly. Reordering enumerators therefore leaves
// the names intact, but a new enumerator has no name here until it gets its own entry.
void RegisterRenderTypes(TypeRegistry& types) {
    types.RegisterEnum<ShaderKind>("ShaderKind", {{"Lit", ShaderKind::Lit},
                                                  {"Unlit", ShaderKind::Unlit},
                                                  {"Fill", ShaderKind::Fill},
                                                  {"SeeThrough", ShaderKind::SeeThrough},
                                                  {"Wobble", ShaderKind::Wobble},
                                                  {"Dissolve", ShaderKind::Dissolve},
                                                  {"Ground", ShaderKind::Ground},
                                                  {"Particle", ShaderKind::Particle}});
    types.RegisterEnum<BlendMode>("BlendMode",
                                  {{"Opaque", BlendMode::Opaque}, {"Alpha", BlendMode::Alpha}, {"Additive", BlendMode::Additive}});
    types.RegisterEnum<CullMode>("CullMode", {{"Back", CullMode::Back}, {"Front", CullMode::Front}, {"Off", CullMode::Off}});
    types.RegisterEnum<LightKind>("LightKind", {{"Directional", LightKind::Directional}, {"Point", LightKind::Point}});
    types.RegisterEnum<CameraClear>("CameraClear", {{"Sky", CameraClear::Sky},
                                                    {"SolidColor", CameraClear::SolidColor},
                                                    {"DepthOnly", CameraClear::DepthOnly},
                                                    {"Nothing", CameraClear::Nothing}});
    types.RegisterEnum<EmitterShape>("EmitterShape", {{"Point", EmitterShape::Point},
                                                      {"Sphere", EmitterShape::Sphere},
                                                      {"Hemisphere", EmitterShape::Hemisphere},
                                                      {"Cone", EmitterShape::Cone},
                                                      {"Box", EmitterShape::Box}});
    types.RegisterEnum<TextAlign>("TextAlign", {{"Left", TextAlign::Left}, {"Center", TextAlign::Center}, {"Right", TextAlign::Right}});
    types.RegisterEnum<PrimitiveShape>("PrimitiveShape", {{"None", PrimitiveShape::None},
                                                          {"Box", PrimitiveShape::Box},
                                                          {"Sphere", PrimitiveShape::Sphere},
                                                          {"Capsule", PrimitiveShape::Capsule},
                                                          {"Cylinder", PrimitiveShape::Cylinder},
                                                          {"Cone", PrimitiveShape::Cone},
                                                          {"Plane", PrimitiveShape::Plane},
                                                          {"Quad", PrimitiveShape::Quad}});
    types.RegisterEnum<ShadowQuality>("ShadowQuality",
                                      {{"Off", ShadowQuality::Off}, {"Hard", ShadowQuality::Hard}, {"Soft", ShadowQuality::Soft}});
    types.RegisterRecord<SkySettings>("SkySettings");
    types.RegisterRecord<QualitySettings>("QualitySettings");
    types.RegisterRecord<MeshPart>("MeshPart");
    // The registered name differs from the C++ type's name. The mesh loader below finds the record
    // by this exact string, so the two must change together.
    types.RegisterRecord<MeshAsset>("Mesh");
    types.RegisterRecord<ParticleColorKey>("ParticleColorKey");
    types.RegisterRecord<ParticleBurstSpec>("ParticleBurst");

    RegisterComponent<Camera>(types, "Camera");
    RegisterComponent<Light>(types, "Light");
    RegisterComponent<MeshFilter>(types, "MeshFilter");
    RegisterComponent<MeshRenderer>(types, "MeshRenderer");
    RegisterComponent<SkinnedMeshRenderer>(types, "SkinnedMeshRenderer");
    RegisterComponent<ParticleEffect>(types, "ParticleEffect");
    RegisterComponent<TrailRenderer>(types, "TrailRenderer");
    RegisterComponent<TextLabel3D>(types, "TextLabel3D");
    RegisterComponent<SceneLighting>(types, "SceneLighting");
}

namespace {

// Reads a document's members (all but "kind" and "comment") into a registered record.
template <class T>
std::shared_ptr<T> ReadRecordDocument(const AssetSource& src, AssetDatabase& db, const char* typeName) {
    // Looked up on each load; an unregistered name ends the load with an AssetError that names the
    // type, before anything is built.
    const TypeInfo* type = db.types().Find(typeName);
    if (!type) throw AssetError(src.file, "", std::string("the type ") + typeName + " is not registered");
    // Copies the members instead of editing the source document. With members "kind", "comment"
    // and "x", only "x" reaches the field reader, since the other two describe the document and
    // not the record.
    Value fields = Value::MakeObject();
    for (const auto& [name, value] : src.document->members())
        if (name != "kind" && name != "comment") fields.Set(name, value);
    // make_shared value-initialises the record, so T's own member defaults are in place before any
    // field is read.
    auto out = std::make_shared<T>();
    ReadContext ctx(db.types(), true);
    // A FieldError doesn't know which file was being read, so it is rethrown as an AssetError that
    // carries the file. The partly filled record is released as the exception leaves.
    try {
        db.types().ReadFields(out.get(), *type, fields, ctx);
    } catch (const FieldError& e) {
        throw AssetError::FromFieldError(src.file, e.what(), "");
    }
    return out;
}

// Serves both image extensions. It reads the file itself and never touches src.document; a null
// result from Load becomes an AssetError with the text Load left in error.
std::shared_ptr<void> LoadImage(const AssetSource& src, AssetDatabase&) {
    std::string error;
    auto t = TextureAsset::Load(src.file, error);
    if (!t) throw AssetError(src.file, "", error);
    // The texture is named by the asset's path, while loading and error reports use src.file.
    t->desc.name = src.path;
    return t;
}

}  // namespace

void RegisterRenderAssets(AssetDatabase& db) {
    // Loaders return shared_ptr<void>, which hides the type. The typeid given beside each loader
    // must therefore name the type that loader really builds, here MeshAsset in both places.
    db.RegisterKind("mesh", typeid(MeshAsset), [](const AssetSource& src, AssetDatabase& d) -> std::shared_ptr<void> {
        return ReadRecordDocument<MeshAsset>(src, d, "Mesh");
    });
    // Materials skip the generic record reader: FromDocument receives the whole document, "kind"
    // included, along with the database.
    db.RegisterKind("material", typeid(MaterialAsset), [](const AssetSource& src, AssetDatabase& d) -> std::shared_ptr<void> {
        return MaterialAsset::FromDocument(*src.document, src.path, src.file, d);
    });
    db.RegisterExtension(".png", typeid(TextureAsset), LoadImage);
    db.RegisterExtension(".jpg", typeid(TextureAsset), LoadImage);
}

}  // namespace sw
