#pragma once
// Registers the render layer with a world: the component types (Camera, Light, MeshFilter,
// MeshRenderer, SkinnedMeshRenderer, ParticleEffect, TrailRenderer, TextLabel3D, SceneLighting),
// their records (SkySettings, QualitySettings, MeshPart, Mesh, ...) and enums, and the asset kinds "mesh" and "material" and ".png"/".jpg" textures.

namespace sw {

class TypeRegistry;
class AssetDatabase;

// Registers the render components, records and enums by name.
void RegisterRenderTypes(TypeRegistry& types);
// Registers the render asset kinds and image extensions.
void RegisterRenderAssets(AssetDatabase& db);

}  // namespace sw
