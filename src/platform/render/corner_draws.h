#pragma once
// Objects of different meshes in one draw: each mesh range is kept, expanded to its triangle
// corners, in one corner atlas (a GL buffer texture), and the vertex shader fetches an instance's
// corners by its range's first corner and the vertex number. Instances whose ranges have the same
// corner count then share one instanced draw, whatever their meshes: shadow casters always, scene
// batches when they differ in nothing but the mesh. The stress stage's zombie, enemy and prop
// parts draw in a handful of calls. Library-free, so tests can check what merges without a GPU.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/render/batch_builder.h"

namespace sw {

// A caster drawn from the atlas: its model rows and the first corner of its mesh range.
struct CornerInstance {
    Vec4 model[3];
    int32_t firstCorner = 0;
    int32_t unused[3] = {0, 0, 0};
};

// One instanced draw of cornerCount corners per instance.
struct CornerDraw {
    uint32_t cornerCount = 0;
    uint32_t firstInstance = 0;
    uint32_t instanceCount = 0;
};

struct CornerDrawList {
    std::vector<CornerDraw> draws;          // by corner count, smallest first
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

// One draw of the scene pass: from the atlas (pulled: cornerCount corners per instance, the key's
// mesh is the first merged one's) or, for a batch the atlas cannot hold, the batch as it was.
struct MergedBatch {
    BatchKey key;
    bool pulled = true;
    uint32_t cornerCount = 0;
    uint32_t firstInstance = 0;  // pulled: into MergedDrawList::instances
    uint32_t instanceCount = 0;
    size_t source = 0;           // not pulled: the batch of the input
};

struct MergedDrawList {
    std::vector<MergedBatch> batches;  // in draw order
    std::vector<MergedInstance> instances;
    void Clear();
};

// Merges scene batches that differ only in mesh and submesh and have the same corner count. Among
// opaque, depth-writing, less-tested batches of one state the draw order may change (only depth
// ties could tell); any other batch merges only with its neighbours, so its order stays.
void MergeBatchesByCornerCount(const DrawList& in, const std::function<int32_t(const Batch&)>& firstCorner,
                               MergedDrawList& out);

// Regroups the shadow batches by corner count (their index count). firstCorner gives a batch's
// first corner in the atlas, or a negative number when it is not there (the batch is left over).
void MergeByCornerCount(const ShadowList& in, const std::function<int32_t(const ShadowBatch&)>& firstCorner,
                        CornerDrawList& out);

}  // namespace sw
