#pragma once
// Groups the visible render objects of a camera into instanced batches: one batch per mesh,
// submesh, shader kind, textures and render state (blend, cull, depth test and write, queue); each
// object's own parameter values (colour, fill amount, ...) become its instance data. Also gathers
// the shadow casters by mesh. Library-free, so tests can check what merges without a GPU.

#include <vector>

#include "platform/render/camera_projection.h"
#include "platform/render/render_state.h"

namespace sw {

// Per-instance data of a mesh batch: 8 × vec4 (128 bytes), as the shaders read it.
struct InstanceData {
    Vec4 model[3];   // rows of the affine local-to-world matrix
    Vec4 color;      // "_Color"
    Vec4 p[3];       // the kind's parameters (see shader_layout.h)
    Vec4 extra;      // x: receives shadows, y: mesh bottom (local y), z, w: unused
};

struct BatchKey {
    uint32_t mesh = 0;
    uint32_t submesh = 0;
    ShaderKind kind = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    DepthTest depthTest = DepthTest::LessEqual;
    bool depthWrite = true;
    int queue = 0;
    uint32_t texture0 = 0;
    uint32_t texture1 = 0;
    friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

struct Batch {
    BatchKey key;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
    uint32_t firstIndex = 0;   // the submesh's index range
    uint32_t indexCount = 0;
};

// Model rows of a shadow caster.
struct ShadowInstance {
    Vec4 model[3];
};

struct ShadowBatch {
    uint32_t mesh = 0;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct DrawList {
    std::vector<Batch> batches;            // in draw order: opaque, then special depth tests, then blended
    std::vector<InstanceData> instances;
    int visibleObjects = 0;
    int triangles = 0;                     // of all batches
    void Clear();
};

struct ShadowList {
    std::vector<ShadowBatch> batches;
    std::vector<ShadowInstance> instances;
    int triangles = 0;
    void Clear();
};

class BatchBuilder {
public:
    // Fills out with the batches of the objects visible to viewProjection on layers in cullingMask.
    void Build(RenderState& state, const Mat4& viewProjection, uint32_t cullingMask, DrawList& out);
    // Fills out with the shadow casters inside the light's view-projection, grouped by mesh.
    void BuildShadows(RenderState& state, const Mat4& lightViewProjection, ShadowList& out);
    // Returns the sun's view-projection for the shadow map: a box of the quality preset's shadow
    // distance ahead of the view, looking along sunDirection, snapped to whole texels of mapSize.
    static Mat4 ShadowViewProjection(const Vec3& sunDirection, const CameraProjection& view, float shadowDistance,
                                     int mapSize);

private:
    struct Pending {
        BatchKey key;
        int sortGroup;
        uint32_t objectOrder;
        InstanceData data;
    };
    std::vector<Pending> pending_;
};

}  // namespace sw
