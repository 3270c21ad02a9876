/*
 * Turns per-mesh instanced batches into fewer draws by placing instances of equal index shape next
 * to each other. A range callback tells where a batch's mesh range lies in the atlas; a negative
 * first vertex keeps that batch out of the merging. The scene path collects runs of batches with
 * equal state and emits a run when the state changes, while the shadow path sorts its whole list
 * at once. Both copy the instance data into the output and stamp each copy with its mesh's first
 * vertex.
 */
#include "platform/render/corner_draws.h"

#include <algorithm>

namespace sw {

void CornerDrawList::Clear() {
    draws.clear();
    instances.clear();
    leftovers.clear();
}

void MergedDrawList::Clear() {
    batches.clear();
    instances.clear();
}

namespace {

// Overwrites mesh and submesh in a copy, so the defaulted comparison covers all other key fields,
// including one added to BatchKey later.
bool SameState(const BatchKey& a, const BatchKey& b) {
    BatchKey x = a;
    x.mesh = b.mesh;
    x.submesh = b.submesh;
    return x == b;
}

}  // namespace

void MergeBatchesByShape(const DrawList& in, const std::function<AtlasRange(const Batch&)>& range, MergedDrawList& out) {
    out.Clear();
    struct Member {
        size_t batch;
        AtlasRange at;
    };
    std::vector<Member> run;
    auto flush = [&]() {
        if (run.empty()) return;
        const BatchKey& k = in.batches[run.front().batch].key;
        // Only where the nearest surface wins whatever the order (up to depth ties).
        const bool reorder = k.blend == BlendMode::Opaque && k.depthWrite &&
                             (k.depthTest == DepthTest::Less || k.depthTest == DepthTest::LessEqual);
        // With shapes 0, 36, 0 in a run, the sort brings both 0s together and gives two draws; a
        // blended run keeps its order and gives three.
        if (reorder)  // left-over batches first, then the pulled ones by shape
            std::stable_sort(run.begin(), run.end(), [](const Member& a, const Member& b) {
                const bool pa = a.at.first >= 0, pb = b.at.first >= 0;
                if (pa != pb) return !pa;
                return a.at.shape < b.at.shape;
            });
        for (const Member& m : run) {
            const Batch& b = in.batches[m.batch];
            if (m.at.first < 0) {
                MergedBatch mb;
                mb.key = b.key;
                mb.pulled = false;
                mb.indexCount = b.indexCount;
                mb.instanceCount = b.instanceCount;
                mb.source = m.batch;
                out.batches.push_back(mb);
                continue;
            }
            MergedBatch* last = out.batches.empty() ? nullptr : &out.batches.back();
            // Only the latest output batch may grow: its instances are the tail of out.instances,
            // so one firstInstance and a count still describe them. A left-over batch in between
            // ends the merge.
            if (!last || !last->pulled || last->shape != m.at.shape || !SameState(last->key, b.key)) {
                MergedBatch mb;
                mb.key = b.key;
                mb.shape = m.at.shape;
                mb.indexCount = b.indexCount;
                mb.firstInstance = static_cast<uint32_t>(out.instances.size());
                out.batches.push_back(mb);
                last = &out.batches.back();
            }
            for (uint32_t k = 0; k < b.instanceCount; ++k) {
                MergedInstance mi;
                mi.data = in.instances[b.firstInstance + k];
                mi.firstCorner = m.at.first;
                out.instances.push_back(mi);
            }
            last->instanceCount += b.instanceCount;
        }
        run.clear();
    };
    for (size_t i = 0; i < in.batches.size(); ++i) {
        const Batch& b = in.batches[i];
        if (b.indexCount == 0 || b.instanceCount == 0) continue;
        if (!run.empty() && !SameState(in.batches[run.front().batch].key, b.key)) flush();
        run.push_back({i, range(b)});
    }
    // The loop flushes only on a state change, so the last run is still waiting here.
    flush();
}

void MergeShadowsByShape(const ShadowList& in, const std::function<AtlasRange(const ShadowBatch&)>& range,
                         CornerDrawList& out) {
    out.Clear();
    struct Source {
        size_t batch;
        AtlasRange at;
    };
    std::vector<Source> sources;
    sources.reserve(in.batches.size());
    for (size_t i = 0; i < in.batches.size(); ++i) {
        const ShadowBatch& b = in.batches[i];
        if (b.indexCount == 0 || b.instanceCount == 0) continue;
        const AtlasRange at = range(b);
        if (at.first < 0) out.leftovers.push_back(i);
        else sources.push_back({i, at});
    }
    // Stable, so casters keep the input's order within a draw.
    std::stable_sort(sources.begin(), sources.end(), [](const Source& a, const Source& b) { return a.at.shape < b.at.shape; });
    for (const Source& s : sources) {
        const ShadowBatch& b = in.batches[s.batch];
        // A new draw starts with no instances and grows below. Its index count comes from its
        // first caster, which relies on equal shapes meaning equal index lists.
        if (out.draws.empty() || out.draws.back().shape != s.at.shape)
            out.draws.push_back({s.at.shape, b.indexCount, static_cast<uint32_t>(out.instances.size()), 0});
        for (uint32_t k = 0; k < b.instanceCount; ++k) {
            const ShadowInstance& src = in.instances[b.firstInstance + k];
            CornerInstance ci;
            for (int r = 0; r < 3; ++r) ci.model[r] = src.model[r];
            ci.firstCorner = s.at.first;
            out.instances.push_back(ci);
        }
        out.draws.back().instanceCount += b.instanceCount;
    }
}

}  // namespace sw
