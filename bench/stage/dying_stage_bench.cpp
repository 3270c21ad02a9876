// Zombies dying on the stress stage (stress_yard.h): the 200 hunting zombies are shot dead one
// after another, each death throwing a ragdoll that makes its bodies for as long as it moves,
// while the enemies, sidekicks and 300 projectiles go on. Headless, 1/60 s frames, one core
// (taskset -c N).
//  - DyingStage/200/<frames between deaths>: every frame of the run timed, from the first shot
//    to 2 s after the last death: frame mean and p99 [ms] (goals 4 / 6), the most ragdolls
//    showing at once and the frames' Bullet time. 3 frames between deaths is a zombie every
//    0.05 s (the whole horde in 10 s); 1 is one every frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "characters/zombie_controller.h"
#include "characters/zombie_damage_controller.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/object.h"
#include "stress_yard.h"

namespace sw {
namespace {

using DyingClock = std::chrono::steady_clock;

StressAssets& DyingAssets() {
    static StressAssets assets;
    return assets;
}

void BM_DyingStage(benchmark::State& state) {
    StressCounts counts;
    counts.zombies = static_cast<int>(state.range(0));
    const int between = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        StressStage stage(DyingAssets(), counts);
        if (!stage.ok()) {
            state.SkipWithError("the stress stage did not start");
            return;
        }
        stage.Settle(120);
        std::vector<ZombieController*> zombies = stage.world().FindObjectsOfType<ZombieController>();
        PhysicsSystem* ps = stage.world().GetSystem<PhysicsSystem>();
        auto* bullet = ps ? dynamic_cast<BulletPhysics*>(ps->service()) : nullptr;
        if (bullet) bullet->SetLibraryTiming(true);
        const double bulletBefore = bullet ? bullet->libraryTime() : 0;
        std::vector<double> frames;
        size_t next = 0;
        int showing = 0, most = 0;
        const int total = static_cast<int>(zombies.size()) * between + 120;
        for (int frame = 0; frame < total; ++frame) {
            if (frame % between == 0 && next < zombies.size()) {
                ZombieController* z = zombies[next++];
                // A projectile's hit: a head shot through the new damage path kills outright.
                z->GetHit(true, 0, Vec3(0), 50, false, false, true, TargetBodyPart::Head, true);
            }
            const auto t0 = DyingClock::now();
            stage.Step();
            frames.push_back(std::chrono::duration<double, std::milli>(DyingClock::now() - t0).count());
            stage.TopUp();
            if (frame % 10 == 0) {
                showing = 0;
                for (size_t i = 0; i < next; ++i)
                    if (ZombieDamageController* dc = zombies[i]->_damageController.get())
                        if (RagdollPuppet* p = dc->ragdoll.get(); p && p->bodiesLive() && p->object().activeInHierarchy())
                            ++showing;
                most = std::max(most, showing);
            }
        }
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        double mean = 0;
        for (double f : frames) mean += f;
        mean /= static_cast<double>(frames.size());
        const double p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(0.99 * double(sorted.size())))];
        const double bulletMs = bullet ? (bullet->libraryTime() - bulletBefore) * 1000 / double(frames.size()) : 0;
        state.SetIterationTime(mean / 1000);
        state.counters["mean_ms"] = mean;
        state.counters["p99_ms"] = p99;
        state.counters["bullet_ms"] = bulletMs;
        state.counters["ragdolls_at_once"] = most;
        std::printf("dying stage, %d zombies, a death every %d frames: frame %.2f ms mean, %.2f ms p99; Bullet %.2f ms; "
                    "at most %d ragdolls with bodies at once\n",
                    counts.zombies, between, mean, p99, bulletMs, most);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DyingStage)->Args({200, 3})->Args({200, 1})->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace sw
