#include "platform/render/corner_draws.h"

#include <algorithm>
#include <numeric>

namespace sw {

void CornerDrawList::Clear() {
    draws.clear();
    instances.clear();
    leftovers.clear();
}

void MergeByCornerCount(const ShadowList& in, const std::function<int32_t(const ShadowBatch&)>& firstCorner,
                        CornerDrawList& out) {
    out.Clear();
    struct Source {
        size_t batch;
        int32_t first;
    };
    std::vector<Source> sources;
    sources.reserve(in.batches.size());
    for (size_t i = 0; i < in.batches.size(); ++i) {
        const ShadowBatch& b = in.batches[i];
        if (b.indexCount == 0 || b.instanceCount == 0) continue;
        const int32_t first = firstCorner(b);
        if (first < 0) out.leftovers.push_back(i);
        else sources.push_back({i, first});
    }
    // Stable, so casters keep the input's order within a draw.
    std::stable_sort(sources.begin(), sources.end(), [&](const Source& a, const Source& b) {
        return in.batches[a.batch].indexCount < in.batches[b.batch].indexCount;
    });
    for (const Source& s : sources) {
        const ShadowBatch& b = in.batches[s.batch];
        if (out.draws.empty() || out.draws.back().cornerCount != b.indexCount)
            out.draws.push_back({b.indexCount, static_cast<uint32_t>(out.instances.size()), 0});
        for (uint32_t k = 0; k < b.instanceCount; ++k) {
            const ShadowInstance& src = in.instances[b.firstInstance + k];
            CornerInstance ci;
            for (int r = 0; r < 3; ++r) ci.model[r] = src.model[r];
            ci.firstCorner = s.first;
            out.instances.push_back(ci);
        }
        out.draws.back().instanceCount += b.instanceCount;
    }
}

}  // namespace sw
