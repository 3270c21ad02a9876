#pragma once
// Objects of different meshes in one draw. The GL backend keeps a vertex atlas (a buffer
// texture): each mesh range's vertices are written there once, and its index list, taken
// relative to the range's first vertex, is kept once per distinct list (a shape: every box has
// the same one, whatever its size). The vertex shader fetches an instance's vertex by the range's
// first vertex plus the index, so instances of every mesh with the same shape share one indexed,
// instanced draw: shadow casters always, scene batches when they differ in nothing but the mesh.
// The stress stage's zombie, enemy, prop and city parts draw in a few dozen calls.
// Library-free, so tests can check what merges without a GPU.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/batch_builder.h"

namespace sw {

// Where a mesh range is in the atlas: its first vertex and its shape (the offset of its index
// list in the atlas's index buffer). first < 0: not in the atlas.
struct AtlasRange {
    int32_t first = -1;
    uint32_t shape = 0;
};

// A caster drawn from the atlas: its model rows and the first vertex of its mesh range.
struct CornerInstance {
    Vec4 model[3];
    int32_t firstCorner = 0;
    int32_t unused[3] = {0, 0, 0};
};

// One instanced draw of a shape's indexCount indices per instance.
struct CornerDraw {
    uint32_t shape = 0;
    uint32_t indexCount = 0;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct CornerDrawList {
    std::vector<CornerDraw> draws;          // by shape
    std::vector<CornerInstance> instances;
    std::vector<size_t> leftovers;          // batches of the input not in the atlas, drawn as they were
    void Clear();
};

// A scene instance drawn from the atlas.
struct MergedInstance {
    InstanceData data;
    int32_t firstCorner = 0;
    int32_t unused[3] = {0, 0, 0};
};

// One draw of the scene pass: from the atlas (pulled: a shape's indexCount indices per instance,
// the key's mesh is the first merged one's) or, for a batch the atlas cannot hold, the batch as
// it was.
struct MergedBatch {
    BatchKey key;
    bool pulled = true;
    uint32_t shape = 0;
    uint32_t indexCount = 0;
    uint32_t firstInstance = 0;  // pulled: into MergedDrawList::instances
    uint32_t instanceCount = 0;
    size_t source = 0;           // not pulled: the batch of the input
};

struct MergedDrawList {
    std::vector<MergedBatch> batches;  // in draw order
    std::vector<MergedInstance> instances;
    void Clear();
};

// Merges scene batches that differ only in mesh and submesh and have the same shape. Among
// opaque, depth-writing, less-tested batches of one state the draw order may change (only depth
// ties could tell); any other batch merges only with its neighbours, so its order stays.
void MergeBatchesByShape(const DrawList& in, const std::function<AtlasRange(const Batch&)>& range, MergedDrawList& out);

// Regroups the shadow batches by shape; a batch whose range is not in the atlas is left over.
void MergeShadowsByShape(const ShadowList& in, const std::function<AtlasRange(const ShadowBatch&)>& range,
                         CornerDrawList& out);

}  // namespace sw
