// Physics benchmarks on the game's heaviest stage (see bench_scene.h for the scene and the
// per-frame work):
//  - Frame/Service:   our BulletPhysics service (bodies, colliders, trigger events, queries);
//  - Frame/RawBullet: the same work on Bullet's own calls (bullet_raw_scene.cpp);
//  - Frame/World:     the same through the scene layer: objects with Rigidbody and collider
//                     components in a World, one World::Step of 0.02 s a frame (trigger
//                     contacts delivered to components), queries through PhysicsSystem.
// Each iteration is one frame, after 100 frames of warm-up, 600 frames a run, so every variant
// sees the same frames. Counters give the milliseconds of each part (step, rays, sweeps) and
// the hits found, to check the variants do the same work. After the runs the ratios
// ours ÷ Bullet's own work are printed (goal: ≤ 1.3).

#include "bench_scene.h"
#include "bullet_raw_scene.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

#include "../support/run_benchmarks.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace sw::bench {
namespace {

// RunFrames uses plans 0 to 99 for warm-up and one more for each timed iteration. Plans() builds
// exactly kWarmup + kFrames of them, so raising either constant stays in step, but an iteration
// count set apart from kFrames would not.
constexpr int kWarmup = 100;
constexpr int kFrames = 600;
// All bits set except bit 7 (value 128), so rays and sweeps skip the 500 trigger volumes, which
// are put on kHelperLayer.
constexpr LayerMask kShotMask = ~(LayerMask(1) << kHelperLayer);

// Built on the first call and then shared, so every variant and every repetition gets the same
// random walls, bodies and volumes.
const SceneSpec& Stage() {
    static const SceneSpec stage = MakeScene();
    return stage;
}
// Holds 700 plans, made on the first call. RunFrames fetches them before its timed loop, which
// keeps random number generation out of the measured time.
const std::vector<FramePlan>& Plans() {
    static const std::vector<FramePlan> plans = [] {
        std::vector<FramePlan> p;
        for (int f = 0; f < kWarmup + kFrames; ++f) p.push_back(MakeFrame(f));
        return p;
    }();
    return plans;
}

// ---- Our service -------------------------------------------------------------------------------

class ServiceScene {
public:
    // Walls and volumes become colliders with no body assigned. Walls set only size and position,
    // so they depend on the default shape in ColliderDesc.
    ServiceScene() {
        for (const WallSpec& w : Stage().walls) {
            ColliderDesc d;
            d.geometry.size = w.size;
            d.pose.position = w.center;
            physics_.AddCollider(d);
        }
        for (const VolumeSpec& v : Stage().volumes) {
            ColliderDesc d;
            d.geometry.shape = v.sphere ? ShapeKind::Sphere : ShapeKind::Box;
            d.geometry.size = v.size;
            d.geometry.radius = v.radius;
            d.pose.position = v.position;
            d.trigger = true;
            d.layer = kHelperLayer;
            physics_.AddCollider(d);
        }
        for (const BodySpec& b : Stage().bodies) {
            BodyDesc bd;
            bd.pose.position = b.position;
            if (b.shape == BodyShape::Capsule) bd.freeze = kFreezeRotation;
            // The body has to exist before its collider, because the collider's descriptor refers
            // to it by id.
            const BodyId body = physics_.AddBody(bd);
            ColliderDesc d;
            d.body = body;
            d.geometry.shape = b.shape == BodyShape::Box ? ShapeKind::Box
                               : b.shape == BodyShape::Ball ? ShapeKind::Sphere
                                                            : ShapeKind::Capsule;
            d.geometry.size = b.size;
            d.geometry.radius = b.radius;
            d.geometry.height = b.height;
            physics_.AddCollider(d);
            // Ids are stored in Stage() order, so Kick::body (0 to 299) can index this vector
            // directly.
            bodies_.push_back(body);
        }
    }
    void ApplyKick(const Kick& k) {
        const BodyId body = bodies_[size_t(k.body)];
        // The kick's own y is 0. Writing it as it stands would stop a falling body in mid-air, so
        // the current vertical speed is read back and kept.
        physics_.SetVelocity(body, {k.velocity.x, physics_.velocity(body).y, k.velocity.z});
    }
    int Step() {
        physics_.Step(kStep);
        int overlapping = 0;
        // An Exit event means the pair no longer overlaps, so it adds 0 and any other phase adds
        // 1: seven events with two exits give 5. This matches the pair count that
        // RawBulletScene::Step returns.
        for (const TriggerEvent& e : physics_.triggerEvents()) overlapping += e.phase != TriggerPhase::Exit;
        return overlapping;
    }
    int Rays(const std::vector<Ray>& rays) {
        int hits = 0;
        // No maximum distance is given, so the query's default applies, unlike the sweeps, which
        // are cut at kSweepLength.
        for (const Ray& r : rays) hits += physics_.RayCast({.origin = r.origin, .direction = r.direction, .mask = kShotMask}).hit;
        return hits;
    }
    int Sweeps(const std::vector<Ray>& sweeps) {
        int hits = 0;
        for (const Ray& r : sweeps) {
            // One list is reused for all sweeps. The count below relies on each call leaving only
            // its own hits in it.
            physics_.SweepSphereAll({.origin = r.origin, .radius = kSweepRadius, .direction = r.direction,
                                     .maxDistance = kSweepLength, .mask = kShotMask},
                                    scratch_);
            hits += int(scratch_.hits.size());
        }
        return hits;
    }

private:
    BulletPhysics physics_;
    std::vector<BodyId> bodies_;
    HitList scratch_;
};

// ---- The scene layer ---------------------------------------------------------------------------

class WorldScene {
public:
    WorldScene() {
        system_ = &PhysicsSystem::Install(world_, std::make_unique<BulletPhysics>(PhysicsSystem::ConfigFor(world_)));
        for (const WallSpec& w : Stage().walls) {
            Object* o = world_.CreateObject("Wall");
            o->transform().SetPosition(w.center);
            o->AddComponent<BoxCollider>()->size = w.size;
        }
        for (const VolumeSpec& v : Stage().volumes) {
            Object* o = world_.CreateObject("Volume");
            o->SetLayer(kHelperLayer);
            o->transform().SetPosition(v.position);
            // Points to whichever collider type is created, so the trigger flag is set in one
            // place for both shapes.
            Collider* c;
            if (v.sphere) {
                auto* s = o->AddComponent<SphereCollider>();
                s->radius = v.radius;
                c = s;
            } else {
                auto* b = o->AddComponent<BoxCollider>();
                b->size = v.size;
                c = b;
            }
            c->isTrigger = true;
        }
        for (const BodySpec& b : Stage().bodies) {
            Object* o = world_.CreateObject("Body");
            o->transform().SetPosition(b.position);
            auto* rb = o->AddComponent<Rigidbody>();
            // Freezing all three axes is the counterpart of kFreezeRotation in ServiceScene; both
            // variants must keep the capsules upright to simulate the same motion.
            if (b.shape == BodyShape::Capsule) rb->freezeRotationX = rb->freezeRotationY = rb->freezeRotationZ = true;
            switch (b.shape) {
                case BodyShape::Box: o->AddComponent<BoxCollider>()->size = b.size; break;
                case BodyShape::Ball: o->AddComponent<SphereCollider>()->radius = b.radius; break;
                case BodyShape::Capsule: {
                    auto* c = o->AddComponent<CapsuleCollider>();
                    c->radius = b.radius;
                    c->height = b.height;
                    break;
                }
            }
            // Same order as Stage().bodies, as Kick::body requires.
            bodies_.push_back(rb);
        }
    }
    void ApplyKick(const Kick& k) {
        Rigidbody* rb = bodies_[size_t(k.body)];
        rb->SetVelocity({k.velocity.x, rb->velocity().y, k.velocity.z});
    }
    // The World variant reports no pair count. Its constant 0 makes RunFrames leave out the
    // trigger_pairs counter.
    int Step() {
        world_.Step(kStep);
        return 0;
    }
    int Rays(const std::vector<Ray>& rays) {
        int hits = 0;
        for (const Ray& r : rays)
            hits += system_->RayCast({.origin = r.origin, .direction = r.direction, .mask = kShotMask}).has_value();
        return hits;
    }
    int Sweeps(const std::vector<Ray>& sweeps) {
        int hits = 0;
        for (const Ray& r : sweeps)
            hits += int(system_->SweepSphereAll({.origin = r.origin, .radius = kSweepRadius, .direction = r.direction,
                                                 .maxDistance = kSweepLength, .mask = kShotMask})
                            .size());
        return hits;
    }

private:
    World world_;
    PhysicsSystem* system_ = nullptr;
    std::vector<Rigidbody*> bodies_;
};

// ---- Running -----------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;
// A floating-point duration keeps fractions of a millisecond: 1,500,000 ns gives 1.5.
double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Scene needs a default constructor plus ApplyKick, Step, Rays and Sweeps. Being a template
// parameter, it is called without virtual dispatch, which would otherwise add to the figures being
// compared.
template <class Scene>
void RunFrames(benchmark::State& state) {
    // A new scene for each run, built outside the timed loop, so repetitions start from the same
    // state.
    Scene scene;
    const auto& plans = Plans();
    // Warm-up applies kicks and steps but runs no queries. Its 100 steps of 0.02 s give the
    // dropped bodies 2 s of simulated time to fall.
    for (int f = 0; f < kWarmup; ++f) {
        for (const Kick& k : plans[size_t(f)].kicks) scene.ApplyKick(k);
        scene.Step();
    }
    int f = kWarmup;
    double step = 0, rays = 0, sweeps = 0;
    double rayHits = 0, sweepHits = 0, pairs = 0;
    for (auto _ : state) {
        // The plan is looked up before t0. With 600 iterations f runs from 100 to 699, the last
        // plan.
        const FramePlan& plan = plans[size_t(f++)];
        const auto t0 = Clock::now();
        // Kicks are timed as part of the step, since setting velocities is also work done by the
        // variant.
        for (const Kick& k : plan.kicks) scene.ApplyKick(k);
        pairs += scene.Step();
        const auto t1 = Clock::now();
        rayHits += scene.Rays(plan.rays);
        const auto t2 = Clock::now();
        sweepHits += scene.Sweeps(plan.sweeps);
        const auto t3 = Clock::now();
        step += Ms(t0, t1);
        rays += Ms(t1, t2);
        sweeps += Ms(t2, t3);
        // SetIterationTime expects seconds, so 4.2 ms is passed as 0.0042. Only the span from t0
        // to t3 counts, leaving the loop's own bookkeeping out.
        state.SetIterationTime(Ms(t0, t3) / 1000.0);
    }
    // The counters hold sums over the run, and this flag divides them by the iterations: 1200 ms
    // over 600 frames is shown as 2.
    const auto avg = benchmark::Counter::kAvgIterations;
    state.counters["step_ms"] = benchmark::Counter(step, avg);
    state.counters["rays_ms"] = benchmark::Counter(rays, avg);
    state.counters["sweeps_ms"] = benchmark::Counter(sweeps, avg);
    state.counters["ray_hits"] = benchmark::Counter(rayHits, avg);
    state.counters["sweep_hits"] = benchmark::Counter(sweepHits, avg);
    if (pairs > 0) state.counters["trigger_pairs"] = benchmark::Counter(pairs, avg);
}

// Bullet alone, on the same stage.
struct RawScene : RawBulletScene {
    // Supplies the stage, because RunFrames creates its scene without arguments.
    RawScene() : RawBulletScene(Stage()) {}
};

}  // namespace

void BM_FrameService(benchmark::State& state) { RunFrames<ServiceScene>(state); }
void BM_FrameRawBullet(benchmark::State& state) { RunFrames<RawScene>(state); }
void BM_FrameWorld(benchmark::State& state) { RunFrames<WorldScene>(state); }

}  // namespace sw::bench

namespace {

void Configure(benchmark::internal::Benchmark* b) {
    // The fixed iteration count keeps RunFrames within Plans(). Repetitions are needed for the
    // library to compute the median that RatioReporter looks for, and manual time makes it use the
    // value from SetIterationTime.
    b->Iterations(sw::bench::kFrames)->Repetitions(3)->ReportAggregatesOnly(true)->UseManualTime()->Unit(
        benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(sw::bench::BM_FrameService)->Name("Frame/Service")->Apply(Configure);
BENCHMARK(sw::bench::BM_FrameRawBullet)->Name("Frame/RawBullet")->Apply(Configure);
BENCHMARK(sw::bench::BM_FrameWorld)->Name("Frame/World")->Apply(Configure);

namespace {

// Keeps the median of each benchmark to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double frame = 0, step = 0, rays = 0, sweeps = 0;
    };
    std::map<std::string, Figures> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class still prints the normal table; the loop below only collects figures.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // The repetitions also yield other aggregates, such as mean and standard deviation,
            // which would overwrite the median under the same key.
            if (r.aggregate_name != "median") continue;
            // This is the registered name alone, such as "Frame/Service", without the suffixes for
            // iterations and repeats, so main can look it up by that text.
            const std::string name = r.run_name.function_name;
            auto counter = [&](const char* key) {
                auto it = r.counters.find(key);
                return it == r.counters.end() ? 0.0 : double(it->second);
            };
            // Each figure is a median in its own right, so the parts need not add up to the frame.
            // With steps of 1, 2, 3 and rays of 3, 1, 3, the medians are 2 and 3, but the median
            // of their sums 4, 3, 6 is 4.
            medians[name] = {r.GetAdjustedRealTime(), counter("step_ms"), counter("rays_ms"), counter("sweeps_ms")};
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!sw::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    const auto raw = reporter.medians.find("Frame/RawBullet");
    // Without the raw run, for instance when a filter leaves it out, there is nothing to divide
    // by, so the summary is skipped and the exit code is still 0.
    if (raw == reporter.medians.end()) return 0;
    const auto& r = raw->second;
    std::printf("\nmedian per frame [ms]     frame    step    rays  sweeps\n");
    for (const auto& [name, m] : reporter.medians)
        std::printf("%-22s %8.3f %7.3f %7.3f %7.3f\n", name.c_str(), m.frame, m.step, m.rays, m.sweeps);
    for (const char* ours : {"Frame/Service", "Frame/World"}) {
        const auto it = reporter.medians.find(ours);
        // A variant that was not run is passed over, and the other one still gets its line.
        if (it == reporter.medians.end()) continue;
        const auto& m = it->second;
        // Values above 1 mean slower than raw Bullet: 2.6 ms against 2.0 ms prints 1.30.
        std::printf("%s ÷ Frame/RawBullet: frame %.2f, step %.2f, rays %.2f, sweeps %.2f\n", ours, m.frame / r.frame,
                    m.step / r.step, m.rays / r.rays, m.sweeps / r.sweeps);
    }
    return 0;
}
