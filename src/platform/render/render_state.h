#pragma once
// The renderer's backend-independent state: every record behind the handles of render.h.
// Internal to the render service (backends read it to draw); library-free.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/font_atlas.h"
#include "platform/render/handle_pool.h"
#include "platform/render/particle_simulation.h"
#include "platform/render/render_types.h"
#include "platform/render/shader_layout.h"
#include "platform/render/trail_path.h"

namespace sw {

struct MeshRecord {
    MeshData data;
    uint32_t version = 1;  // bumped by UpdateMesh so GPU copies refresh
};

struct TextureRecord {
    TextureDesc desc;
    const FontAtlas* atlas = nullptr;  // a font's atlas: pixels come from it, version too
    uint32_t version = 1;
    const Image& image() const { return atlas ? atlas->image() : desc.image; }
    uint32_t currentVersion() const { return atlas ? atlas->version() : version; }
};

struct MaterialParam {
    std::string name;
    ParamType type = ParamType::Float;
    Vec4 value{0, 0, 0, 0};
    TextureId texture;
};

// A material's parameters as one instance of a batch reads them.
struct PackedMaterial {
    Vec4 color{1, 1, 1, 1};
    Vec4 p[3]{};
    TextureId texture0, texture1;
    DepthTest depthTest = DepthTest::LessEqual;
};

struct MaterialRecord {
    MaterialDesc desc;
    std::vector<MaterialParam> params;
    MaterialId source;       // an instance's shared material; none for shared materials
    RenderObjectId owner;    // an instance's object
    bool dirty = true;
    PackedMaterial packed;

    const MaterialParam* Find(std::string_view name) const;
    MaterialParam& Upsert(std::string_view name, ParamType type);
    // Returns the packed values, recomputed after writes.
    const PackedMaterial& Pack();
};

struct ObjectRecord {
    RenderObjectDesc desc;
    std::vector<bool> ownsInstance;  // per slot: the slot holds this object's own instance
};

struct LightRecord {
    LightDesc desc;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 direction() const { return rotation * Vec3{0, 0, 1}; }
};

struct CameraRecord {
    CameraDesc desc;
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
};

struct ParticleRecord {
    ParticleSimulation sim;
    Mat4 pose{1.0f};
    bool visible = true;
};

struct TrailRecord {
    TrailPath path;
    bool visible = true;
};

struct LabelRecord {
    TextLabelDesc desc;
};

struct FontRecord {
    std::unique_ptr<FontAtlas> atlas;
    TextureId texture;  // the atlas as a texture
};

// Immediate geometry of one frame: triangles in runs of one texture, in submission order.
struct ImmediateColorVertex {
    Vec3 position{0, 0, 0};
    Vec2 uv{0, 0};
    Color color{1, 1, 1, 1};
};

struct ImmediateRun {
    TextureId texture;  // none: flat colour
    uint32_t first = 0;
    uint32_t count = 0; // vertices, three per triangle
};

struct ImmediateBatch {
    std::vector<ImmediateColorVertex> vertices;
    std::vector<ImmediateRun> runs;
    // Appends a triangle; consecutive triangles of one texture share a run (one draw).
    void Triangle(TextureId texture, const ImmediateColorVertex& a, const ImmediateColorVertex& b,
                  const ImmediateColorVertex& c);
    void Clear() {
        vertices.clear();
        runs.clear();
    }
    bool empty() const { return vertices.empty(); }
};

struct RenderState {
    HandlePool<MeshRecord> meshes;
    HandlePool<TextureRecord> textures;
    HandlePool<MaterialRecord> materials;
    HandlePool<ObjectRecord> objects;
    HandlePool<LightRecord> lights;
    HandlePool<CameraRecord> cameras;
    HandlePool<ParticleRecord> particles;
    HandlePool<TrailRecord> trails;
    HandlePool<LabelRecord> labels;
    HandlePool<FontRecord> fonts;

    SkySettings sky;
    QualitySettings quality;
    IVec2 outputSize{540, 960};
    float time = 0;  // shader time [s, scaled]
    float lastDt = 0;

    ImmediateBatch overlay;      // this frame's screen items (pixels), drawn over the scene
    ImmediateBatch worldOverlay; // this frame's world items (metres), drawn by every camera
    bool debugOverlay = false;
    FrameStats lastStats;
    float lastFrameMs = 0;  // wall time of the last Render [ms]

    FontId defaultFont, defaultBoldFont;
    bool defaultFontTried = false, defaultBoldFontTried = false;
    uint64_t nextParticleSeed = 0x5eed;

    // GPU copies to free (handles whose records are gone); a backend drains them.
    std::vector<uint32_t> releasedMeshes;
    std::vector<uint32_t> releasedTextures;

    MaterialRecord* Material(MaterialId id) { return materials.Get(id.value); }
    const MaterialRecord* Material(MaterialId id) const { return materials.Get(id.value); }
    FontAtlas* Font(FontId id) {
        FontRecord* f = fonts.Get(id.value);
        return f ? f->atlas.get() : nullptr;
    }
};

}  // namespace sw
