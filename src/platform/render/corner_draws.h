#pragma once
// Shadow casters of different meshes in one draw: each mesh range is kept, expanded to its
// triangle corners, in one corner atlas (a GL buffer texture), and the vertex shader fetches a
// caster's corners by its range's first corner and the vertex number. Casters whose ranges have
// the same corner count then share one instanced draw, whatever their meshes: the stress stage's
// zombie, enemy and prop parts cast in a handful of draws. Library-free, so tests can check what
// merges without a GPU.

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

// Regroups the shadow batches by corner count (their index count). firstCorner gives a batch's
// first corner in the atlas, or a negative number when it is not there (the batch is left over).
void MergeByCornerCount(const ShadowList& in, const std::function<int32_t(const ShadowBatch&)>& firstCorner,
                        CornerDrawList& out);

}  // namespace sw
