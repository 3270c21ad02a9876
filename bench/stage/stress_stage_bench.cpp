// The stress stage built from the shipped templates (stress_yard.h): a 60 × 60 m yard, zombies
// hunting the player, 20 enemies against 8 sidekicks, 300 projectiles in flight; headless, the
// fixed 1/60 s frame and 0.02 s physics step. Run it on one core (taskset -c N).
//  - StressStage/200: frame mean and p99 [ms] (goals 4 / 6) and the time inside Bullet and
//    Detour in the same frames (timers around the library calls), printing frame ÷ library time
//    and the frame outside the libraries (goal ≤ 3 ms).
//  - StressStage/50 … /800: the same at other zombie counts; the last prints the growth exponent
//    of the mean frame over the counts (goal ≤ 1.1).
//  - StressDrawCalls/200: the GL renderer offscreen on the same stage: draw calls a frame (goal
//    ≤ 60) and of them the shadow pass's.
//  - ShippedAnimators/<template>: the animation stage alone over 100 instances of a shipped
//    character template (Zombie, Enemy, SideKick, Character) standing in the game's world:
//    ms a frame and µs per animator and per animated path (the bindings its controller drives).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include <unistd.h>

#include <filesystem>

#include "app/app_options.h"
#include "app/game_app.h"
#include "characters/zombie_controller.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller_instance.h"
#include "platform/scene/object.h"
#include "platform/log/log.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/render/gl_renderer.h"
#include "platform/render/render_system.h"
#include "stress_yard.h"

namespace sw {
namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kSettleFrames = 120;

StressAssets& Assets() {
    static StressAssets assets;
    return assets;
}

std::map<int, double>& MeanByZombies() {
    static std::map<int, double> means;
    return means;
}

BulletPhysics* Bullet(World& w) {
    PhysicsSystem* p = w.GetSystem<PhysicsSystem>();
    return p ? dynamic_cast<BulletPhysics*>(p->service()) : nullptr;
}

DetourNavigation* Detour(World& w) {
    NavigationSystem* n = w.GetSystem<NavigationSystem>();
    return n ? dynamic_cast<DetourNavigation*>(n->service()) : nullptr;
}

// The least-squares slope of log(mean) over log(zombies).
double GrowthExponent(const std::map<int, double>& means) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const double n = static_cast<double>(means.size());
    for (const auto& [zombies, mean] : means) {
        const double x = std::log(static_cast<double>(zombies)), y = std::log(mean);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void BM_StressStage(benchmark::State& state) {
    StressCounts counts;
    counts.zombies = static_cast<int>(state.range(0));
    StressStage stage(Assets(), counts);
    if (!stage.ok()) {
        state.SkipWithError("the stress stage did not start");
        return;
    }
    stage.Settle(kSettleFrames);
    BulletPhysics* bullet = Bullet(stage.world());
    DetourNavigation* detour = Detour(stage.world());
    if (bullet) bullet->SetLibraryTiming(true);
    if (detour) detour->SetLibraryTiming(true);
    std::vector<double> frames;
    double library = 0;
    for (auto _ : state) {
        const double before = (bullet ? bullet->libraryTime() : 0) + (detour ? detour->libraryTime() : 0);
        const auto t0 = Clock::now();
        stage.Step();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        state.SetIterationTime(ms / 1000);
        frames.push_back(ms);
        library += ((bullet ? bullet->libraryTime() : 0) + (detour ? detour->libraryTime() : 0) - before) * 1000;
        stage.TopUp();
    }
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double f : frames) mean += f;
    mean /= static_cast<double>(frames.size());
    const double p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(sorted.size())))];
    const double libMean = library / static_cast<double>(frames.size());
    state.counters["mean_ms"] = mean;
    state.counters["p99_ms"] = p99;
    state.counters["library_ms"] = libMean;
    state.counters["outside_ms"] = mean - libMean;
    state.counters["frame_per_library"] = libMean > 0 ? mean / libMean : 0;
    state.counters["in_flight"] = stage.Flying();
    state.counters["hunting"] = stage.Hunting();
    MeanByZombies()[counts.zombies] = mean;
    if (MeanByZombies().size() >= 5) state.counters["growth_exponent"] = GrowthExponent(MeanByZombies());
    std::printf("stress stage, %d zombies: frame %.2f ms mean, %.2f ms p99; Bullet + Detour %.2f ms; frame / library %.1f; "
                "outside the libraries %.2f ms\n",
                counts.zombies, mean, p99, libMean, libMean > 0 ? mean / libMean : 0.0, mean - libMean);
    if (MeanByZombies().size() >= 5)
        std::printf("growth exponent of the frame over %zu zombie counts: %.2f\n", MeanByZombies().size(),
                    GrowthExponent(MeanByZombies()));
}
BENCHMARK(BM_StressStage)
    ->Arg(200)
    ->Arg(50)
    ->Arg(100)
    ->Arg(400)
    ->Arg(800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

void BM_StressDrawCalls(benchmark::State& state) {
    StressCounts counts;
    counts.zombies = static_cast<int>(state.range(0));
    StressStage stage(Assets(), counts, true);
    RenderSystem* render = stage.ok() ? RenderSystem::Of(stage.world()) : nullptr;
    if (!render || !dynamic_cast<GlRenderer*>(&render->renderer())) {
        state.SkipWithError("no offscreen GL renderer on this machine");
        return;
    }
    stage.Settle(30);
    FrameStats stats;
    for (auto _ : state) {
        stage.Step();
        stats = render->lastFrameStats();
        stage.TopUp();
    }
    // The same frame with every mesh drawn from its own buffers, for comparison.
    auto* gl = dynamic_cast<GlRenderer*>(&render->renderer());
    gl->SetMeshMerging(false);
    stage.Step();
    const FrameStats apart = render->lastFrameStats();
    gl->SetMeshMerging(true);
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["shadow_draws"] = stats.shadowDrawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["visible"] = stats.visibleObjects;
    state.counters["draw_calls_unmerged"] = apart.drawCalls;
    std::printf("stress stage, %d zombies: %d draw calls (%d of them shadows), %d visible objects; "
                "each mesh on its own: %d (%d shadows)\n",
                counts.zombies, stats.drawCalls, stats.shadowDrawCalls, stats.visibleObjects, apart.drawCalls,
                apart.shadowDrawCalls);
}
BENCHMARK(BM_StressDrawCalls)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ShippedAnimators(benchmark::State& state, const char* templ) {
    constexpr int kCount = 100;
    const fs::path data = fs::temp_directory_path() / ("stormwalk-anim-" + std::to_string(::getpid()));
    fs::remove_all(data);
    AppOptions o;
    o.headless = true;
    o.assetsDir = STORMWALK_ASSETS_DIR;
    o.dataDir = data.string();
    {
        std::unique_ptr<World> w = GameApp::BuildWorld(o);
        for (int i = 0; i < kCount; ++i) {
            Object* c = w->Instantiate(templ);
            c->transform().SetPosition(Vec3{float(i % 10) * 2.0f, 0, float(i / 10) * 2.0f});
        }
        w->Step(1.0 / 60.0);
        // In motion: each walks or runs (the locomotion parameters mid-range, the wake trigger).
        int k = 0;
        for (Animator* a : w->FindObjectsOfType<Animator>()) {
            a->SetTrigger("Active");
            for (const char* f : {"Speed", "X", "Y"}) a->SetFloat(f, 0.4f + 0.1f * float(k++ % 6));
        }
        for (int i = 0; i < 30; ++i) w->Step(1.0 / 60.0);
        AnimationSystem* anim = AnimationSystem::Of(*w);
        int animators = 0, paths = 0;
        for (Animator* a : w->FindObjectsOfType<Animator>()) {
            if (!a->instance()) continue;
            ++animators;
            paths += a->instance()->bindings().size();
        }
        const auto t0 = Clock::now();
        for (auto _ : state) anim->AnimationStep(1.0f / 60.0f, 1.0f / 60.0f);
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
                          static_cast<double>(std::max<int64_t>(1, state.iterations()));
        state.counters["animators"] = animators;
        state.counters["paths"] = paths;
        state.counters["us_per_animator"] = animators ? us / animators : 0;
        state.counters["ns_per_path"] = paths ? 1000 * us / paths : 0;
    }
    fs::remove_all(data);
}
BENCHMARK_CAPTURE(BM_ShippedAnimators, Zombie, "Zombie")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedAnimators, Enemy, "Enemy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedAnimators, SideKick, "SideKick")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShippedAnimators, Character, "Character")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw

int main(int argc, char** argv) {
    sw::log::SetConsoleLevel(2);  // the characters' own diagnostics would drown the figures
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
