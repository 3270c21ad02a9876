// The renderer's cost for the stress-stage shape: 500 objects drawn with 10 mesh-shader pairs,
// each object with its own parameter values (colours, fill amounts, wobble), on a tiled ground
// under a shadow-casting sun, offscreen at 540 x 960. Reports ms a frame and the draw calls
// (goal: at most 30). Set STORMWALK_BENCH_SCREENSHOT=file.png to save the frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl_renderer.h"
#include "platform/render/mesh_builder.h"
#include "platform/render/null_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/recording_renderer.h"
#include "platform/render/sdl_window.h"
#include "platform/scene/random.h"

namespace sw {
namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kObjects = 500;

// Sets up the sun, the camera and the tiled ground.
void BuildStage(Renderer& r) {
    r.SetOutputSize(kWidth, kHeight);
    QualitySettings q;
    q.shadows = ShadowQuality::Hard;
    q.shadowResolution = 1024;
    q.shadowDistance = 40;
    r.SetQuality(q);
    LightId sun = r.CreateLight(LightDesc{});
    r.SetLightPose(sun, {}, math::FromEuler({50, -30, 0}));
    CameraId cam = r.CreateCamera(CameraDesc{});
    r.SetCameraPose(cam, {0, 14, -16}, math::FromEuler({42, 0, 0}));

    MaterialDesc groundDesc;
    groundDesc.kind = ShaderKind::Ground;
    RenderObjectDesc ground;
    ground.mesh = r.CreateMesh(MeshBuilder::Plane({60, 60}));
    ground.materials = {r.CreateMaterial(groundDesc)};
    ground.castShadows = false;
    r.CreateObject(ground);
}

// Fills a renderer with the 500-object scene; returns the objects so frames can move a few.
std::vector<RenderObjectId> BuildScene(Renderer& r) {
    BuildStage(r);

    const MeshId meshes[5] = {r.CreateMesh(MeshBuilder::Box({0.8f, 0.8f, 0.8f})),
                              r.CreateMesh(MeshBuilder::Sphere(0.45f)),
                              r.CreateMesh(MeshBuilder::Capsule(0.3f, 1.6f)),
                              r.CreateMesh(MeshBuilder::Cylinder(0.35f, 1.0f)),
                              r.CreateMesh(MeshBuilder::Cone(0.4f, 1.0f))};
    const ShaderKind kinds[2] = {ShaderKind::Lit, ShaderKind::Fill};
    MaterialId shared[5][2];
    for (int m = 0; m < 5; ++m)
        for (int k = 0; k < 2; ++k) {
            MaterialDesc d;
            d.kind = kinds[k];
            shared[m][k] = r.CreateMaterial(d);
        }
    Random rnd(7);
    std::vector<RenderObjectId> objects;
    for (int i = 0; i < kObjects; ++i) {
        int m = i % 5, k = (i / 5) % 2;
        RenderObjectDesc d;
        d.mesh = meshes[m];
        d.materials = {shared[m][k]};
        float x = (i % 25) * 1.2f - 14.4f, z = (i / 25) * 1.4f - 8.0f;
        d.localToWorld = glm::translate(Mat4{1.0f}, Vec3{x, 0.6f, z});
        RenderObjectId o = r.CreateObject(d);
        MaterialId own = r.InstanceObjectMaterial(o, 0);
        r.SetColor(own, "_Color", {rnd.Range(0.3f, 1.0f), rnd.Range(0.3f, 1.0f), rnd.Range(0.3f, 1.0f), 1});
        if (kinds[k] == ShaderKind::Fill) {
            r.SetFloat(own, "_fillAmount", rnd.Value());
            r.SetFloat(own, "_ySize", 1.6f);
            r.SetColor(own, "_fillColor", {0.45f, 0.3f, 0.15f, 1});
            r.SetFloat(own, "_waveAmount", 0.05f);
        }
        objects.push_back(o);
    }
    return objects;
}

// Moves every tenth object a little, as a frame of play would.
void Animate(Renderer& r, const std::vector<RenderObjectId>& objects, int frame) {
    for (size_t i = 0; i < objects.size(); i += 10) {
        const RenderObjectDesc* d = r.object(objects[i]);
        Mat4 m = d->localToWorld;
        m[3].y = 0.6f + 0.2f * std::sin(frame * 0.1f + float(i));
        r.SetObjectTransform(objects[i], m);
    }
}

struct GlBench {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
};

GlBench& SharedGl() {
    static GlBench bench = [] {
        GlBench b;
        WindowOptions o;
        o.offscreen = true;
        o.width = kWidth;
        o.height = kHeight;
        o.vsync = false;
        WindowResult wr;
        b.window = SdlWindow::Open(o, &wr);
        if (!b.window) {
            b.error = wr.message;
            return b;
        }
        GlRendererResult gr;
        b.renderer = GlRenderer::Create(*b.window, &gr);
        if (!b.renderer) b.error = gr.message;
        return b;
    }();
    return bench;
}

void ReportStats(benchmark::State& state, const FrameStats& s) {
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["shadow_draws"] = s.shadowDrawCalls;
    state.counters["batches"] = s.batches;
    state.counters["triangles"] = s.triangles;
    state.counters["visible"] = s.visibleObjects;
}

// A whole frame on the GL renderer (llvmpipe here): submission plus rasterisation.
void BM_GlFrame500Objects(benchmark::State& state) {
    GlBench& gl = SharedGl();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL context: " + gl.error).c_str());
        return;
    }
    GlRenderer& r = *gl.renderer;
    static std::vector<RenderObjectId> objects = BuildScene(r);
    state.SetLabel(r.deviceDescription());
    int frame = 0;
    FrameStats stats;
    for (auto _ : state) {
        Animate(r, objects, frame++);
        r.Step(1.0f / 60.0f);
        stats = r.Render();
        r.Finish();
    }
    ReportStats(state, stats);
    if (const char* shot = std::getenv("STORMWALK_BENCH_SCREENSHOT")) {
        Image img;
        if (r.Capture(img) == RenderStatus::Ok) SavePng(shot, img);
    }
}
BENCHMARK(BM_GlFrame500Objects)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame's CPU side only: state, culling, batching and what the backend records.
void BM_BatchedFrameCpu500Objects(benchmark::State& state) {
    RecordingRenderer r;
    std::vector<RenderObjectId> objects = BuildScene(r);
    int frame = 0;
    FrameStats stats;
    for (auto _ : state) {
        Animate(r, objects, frame++);
        r.Step(1.0f / 60.0f);
        stats = r.Render();
        r.ClearRecords();
    }
    ReportStats(state, stats);
}
BENCHMARK(BM_BatchedFrameCpu500Objects)->Unit(benchmark::kMillisecond);

// The game's stress stage in shape: 200 zombies (fill body, clothes, see-through pass), 20 enemies,
// 8 sidekicks, 300 projectiles with trails, 20 kinds of furniture, rain and a burst of sparks, and
// a few lines of interface text. Reports the draw calls the GL renderer issues (goal: about 60).
void BuildStressStage(Renderer& r) {
    BuildStage(r);
    MeshBuilder zb;
    zb.Add(MeshBuilder::Capsule(0.3f, 1.6f), glm::translate(Mat4{1.0f}, Vec3{0, 0.8f, 0}));
    zb.Add(MeshBuilder::Sphere(0.25f), glm::translate(Mat4{1.0f}, Vec3{0, 1.85f, 0}));
    MeshId zombie = r.CreateMesh(zb.Build());
    MeshId enemy = r.CreateMesh(MeshBuilder::Capsule(0.35f, 1.8f));
    MeshId sidekick = r.CreateMesh(MeshBuilder::Capsule(0.3f, 1.5f));
    MeshId bullet = r.CreateMesh(MeshBuilder::Sphere(0.08f, 6, 4));
    auto material = [&](ShaderKind k, BlendMode b = BlendMode::Opaque) {
        MaterialDesc d;
        d.kind = k;
        d.blend = b;
        d.depthWrite = b == BlendMode::Opaque;
        return r.CreateMaterial(d);
    };
    MaterialId fill = material(ShaderKind::Fill), lit = material(ShaderKind::Lit), unlit = material(ShaderKind::Unlit);
    MaterialId ghost = material(ShaderKind::SeeThrough, BlendMode::Alpha);
    r.SetInt(ghost, "_ZTest", 5);
    Random rnd(3);
    auto place = [&](MeshId mesh, std::vector<MaterialId> mats, bool shadows) {
        RenderObjectDesc d;
        d.mesh = mesh;
        d.materials = std::move(mats);
        d.castShadows = shadows;
        d.localToWorld = glm::translate(Mat4{1.0f}, Vec3{rnd.Range(-12.0f, 12.0f), 0, rnd.Range(-6.0f, 18.0f)});
        return r.CreateObject(d);
    };
    for (int i = 0; i < 200; ++i) {
        RenderObjectId z = place(zombie, {fill, lit, ghost}, true);
        r.SetFloat(r.InstanceObjectMaterial(z, 0), "_fillAmount", rnd.Value());
    }
    for (int i = 0; i < 20; ++i) place(enemy, {lit, ghost}, true);
    for (int i = 0; i < 8; ++i) place(sidekick, {lit}, true);
    TrailSettings ts;
    ts.time = 0.3f;
    ts.startWidth = 0.1f;
    for (int i = 0; i < 300; ++i) {
        RenderObjectId b = place(bullet, {unlit}, false);
        TrailId t = r.CreateTrail(ts);
        Vec3 p{r.object(b)->localToWorld[3]};
        r.SetTrailHead(t, p);
        r.SetTrailHead(t, p + Vec3{0.5f, 0.3f, 0.5f});
    }
    for (int k = 0; k < 20; ++k) {
        MeshId prop = r.CreateMesh(MeshBuilder::Box({0.5f + k * 0.1f, 1.0f, 0.8f}));
        for (int i = 0; i < 6; ++i) place(prop, {lit}, true);
    }
    ParticleSettings rain;
    rain.rateOverTime = 300;
    rain.startLifetime = 1.0f;
    rain.startSize = 0.05f;
    rain.shape = EmitterShape::Box;
    rain.shapeBox = {30, 1, 30};
    ParticleSystemId rainId = r.CreateParticles(rain);
    r.SetParticlePose(rainId, glm::translate(Mat4{1.0f}, Vec3{0, 12, 6}));
    r.PlayParticles(rainId);
}

void BM_GlStressStage(benchmark::State& state) {
    GlBench& gl = SharedGl();
    if (!gl.renderer) {
        state.SkipWithError(("no offscreen GL context: " + gl.error).c_str());
        return;
    }
    // A renderer of its own, on the same context, so the 500-object scene stays untouched.
    GlRendererResult gr;
    std::unique_ptr<GlRenderer> r = GlRenderer::Create(*gl.window, &gr);
    if (!r) {
        state.SkipWithError(gr.message.c_str());
        return;
    }
    BuildStressStage(*r);
    FrameStats stats;
    for (auto _ : state) {
        r->Step(1.0f / 60.0f);
        r->DrawScreenText(ScreenText{"Wave 5   Zombies 200", {20, 920}, 32, {1, 1, 1, 1}, TextAlign::Left, {}});
        r->DrawScreenText(ScreenText{"1200", {520, 920}, 32, {1, 0.9f, 0.3f, 1}, TextAlign::Right, {}});
        stats = r->Render();
        r->Finish();
    }
    ReportStats(state, stats);
    state.counters["particles"] = stats.particles;
}
BENCHMARK(BM_GlStressStage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Headless: the null renderer's frame (particles and trails would still step).
void BM_NullFrame500Objects(benchmark::State& state) {
    NullRenderer r;
    std::vector<RenderObjectId> objects = BuildScene(r);
    int frame = 0;
    for (auto _ : state) {
        Animate(r, objects, frame++);
        r.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(r.Render());
    }
}
BENCHMARK(BM_NullFrame500Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
