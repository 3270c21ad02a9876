/*
 * Turns the render state into a record of one frame instead of drawing it, counting draws and
 * triangles along the way. DrawFrame sorts the enabled cameras, picks the sun, then for each
 * camera has BatchBuilder group the objects and copies the result into a RecordedCamera. Screen
 * items are counted once, after the cameras. Finished frames pile up in frames_ until
 * ClearRecords, and lastFrame reads the newest.
 */
#include "platform/render/recording_renderer.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "platform/render/batch_builder.h"
#include "platform/render/render_state.h"

namespace sw {

RenderStatus RecordingRenderer::Capture(Image& out) {
    out = Image{};
    return RenderStatus::Unsupported;
}

// A reference into frames_ holds only until the next frame is recorded or the records are cleared.
const RecordedFrame& RecordingRenderer::lastFrame() const {
    static const RecordedFrame empty;
    return frames_.empty() ? empty : frames_.back();
}

FrameStats RecordingRenderer::DrawFrame(RenderState& state) {
    state.releasedMeshes.clear();
    state.releasedTextures.clear();
    RecordedFrame frame;
    std::vector<std::pair<int, std::pair<uint32_t, const CameraRecord*>>> cams;
    state.cameras.ForEach([&](uint32_t h, const CameraRecord& c) {
        if (c.desc.enabled) cams.push_back({c.desc.depth, {h, &c}});
    });
    // Lower depth draws first, and the stable sort keeps cameras of equal depth in pool order:
    // depths 1, 0, 1 come out as second, first, third.
    std::stable_sort(cams.begin(), cams.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    bool sun = false, sunShadows = false;
    Vec3 sunDirection{0, -1, 0};
    // The first enabled directional light with intensity above zero becomes the sun; later ones
    // are ignored, even if only they cast shadows.
    state.lights.ForEach([&](uint32_t, const LightRecord& l) {
        if (!sun && l.desc.enabled && l.desc.intensity > 0 && l.desc.kind == LightKind::Directional) {
            sun = true;
            sunShadows = l.desc.castShadows;
            sunDirection = l.direction();
        }
    });

    BatchBuilder builder;
    DrawList list;
    FrameStats& stats = frame.stats;
    for (size_t i = 0; i < cams.size(); ++i) {
        const CameraRecord& cam = *cams[i].second.second;
        RecordedCamera rc;
        rc.camera.value = cams[i].second.first;
        rc.projection = CameraProjection::Make(cam.desc, cam.position, cam.rotation, Vec2{state.outputSize});
        // Shadows are built once a frame, fitted to the camera that draws first, so further
        // cameras add no shadow draws.
        if (i == 0 && sunShadows && state.quality.shadows != ShadowQuality::Off) {
            // The same casters and grouping as the GL shadow pass.
            Mat4 light = BatchBuilder::ShadowViewProjection(sunDirection, rc.projection, state.quality.shadowDistance,
                                                            state.quality.shadowResolution);
            ShadowList shadows;
            builder.BuildShadows(state, light, shadows);
            frame.shadowBatches = static_cast<int>(shadows.batches.size());
            stats.drawCalls += frame.shadowBatches;
            stats.shadowDrawCalls += frame.shadowBatches;
            stats.triangles += shadows.triangles;
        }
        if (cam.desc.clear == CameraClear::Sky) {
            ++stats.drawCalls;
            ++stats.triangles;
        }
        builder.Build(state, rc.projection.ViewProjection(), cam.desc.cullingMask, list);
        for (const Batch& b : list.batches) {
            RecordedBatch rb;
            rb.mesh.value = b.key.mesh;
            rb.kind = b.key.kind;
            rb.blend = b.key.blend;
            rb.depthTest = b.key.depthTest;
            rb.instances = static_cast<int>(b.instanceCount);
            for (uint32_t k = 0; k < b.instanceCount; ++k) {
                const InstanceData& d = list.instances[b.firstInstance + k];
                rb.colors.push_back({d.color.x, d.color.y, d.color.z, d.color.w});
                rb.params.push_back(d.p[0]);
                // The model matrix is stored by rows, so the translation sits in the w of each
                // row.
                rb.positions.push_back({d.model[0].w, d.model[1].w, d.model[2].w});
            }
            rc.batches.push_back(std::move(rb));
        }
        rc.visibleObjects = list.visibleObjects;
        stats.drawCalls += static_cast<int>(list.batches.size());
        stats.batches += static_cast<int>(list.batches.size());
        stats.triangles += list.triangles;
        stats.visibleObjects += list.visibleObjects;

        std::set<std::pair<uint32_t, int>> particleKeys;
        state.particles.ForEach([&](uint32_t, ParticleRecord& p) {
            if (!p.visible || p.sim.particles().empty()) return;
            rc.particles += static_cast<int>(p.sim.particles().size());
            MaterialRecord* m = state.Material(p.sim.settings().material);
            uint32_t tex = 0;
            int blend = int(BlendMode::Additive);
            if (m) {
                tex = m->Pack().texture0.value;
                // Opaque particles are grouped as Alpha, so an opaque and an alpha system with the
                // same texture share one run. A system without a material counts as additive with
                // texture 0.
                blend = int(m->desc.blend == BlendMode::Opaque ? BlendMode::Alpha : m->desc.blend);
            }
            particleKeys.insert({tex, blend});
        });
        rc.particleRuns = static_cast<int>(particleKeys.size());
        stats.drawCalls += rc.particleRuns;
        stats.particles += rc.particles;
        stats.triangles += 2 * rc.particles;

        state.trails.ForEach([&](uint32_t, const TrailRecord& t) {
            if (t.visible && t.path.points().size() + (t.path.hasHead() ? 1 : 0) >= 2) ++rc.trails;
        });
        state.labels.ForEach([&](uint32_t, const LabelRecord& l) {
            if (l.desc.visible && !l.desc.text.empty()) ++rc.labels;
        });
        // Trails, labels and world items go out as sprite runs; count one run per kind present.
        stats.drawCalls += (rc.trails > 0 ? 1 : 0) + (rc.labels > 0 ? 1 : 0) +
                           static_cast<int>(state.worldOverlay.runs.size());
        frame.cameras.push_back(std::move(rc));
    }
    // Screen items count once a frame, while world runs were added once per camera: with two
    // cameras, three world runs add six draws and three screen runs add three.
    frame.screenTriangles = static_cast<int>(state.overlay.vertices.size() / 3);
    frame.screenRuns = static_cast<int>(state.overlay.runs.size());
    frame.worldTriangles = static_cast<int>(state.worldOverlay.vertices.size() / 3);
    stats.drawCalls += frame.screenRuns;
    frames_.push_back(std::move(frame));
    // stats refers to the local frame that was just moved from, so the numbers are read from the
    // stored one.
    return frames_.back().stats;
}

}  // namespace sw
