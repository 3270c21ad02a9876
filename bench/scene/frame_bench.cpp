// One headless frame of a busy world: 2,000 active objects with 3 updating components
// each, 500 pending invocations and 500 suspended routines, 50 of each falling due
// every frame.

#include <benchmark/benchmark.h>

#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Mover : Component {
    float speed = 1;
    void OnUpdate() override {
        Vec3 p = transform().localPosition();
        p.x += speed * world().clock().deltaTime();
        // Wrapping keeps positions bounded however long the benchmark runs. At speed 1 the 20
        // units from -10 to 10 take about 1,200 frames.
        if (p.x > 10) p.x = -10;
        transform().SetLocalPosition(p);
    }
    static void Describe(TypeBuilder<Mover>& t) { t.Field("speed", &Mover::speed); }
};

struct Counter : Component {
    int n = 0;
    void OnUpdate() override { ++n; }
    void Tick() { ++n; }
    // Never finishes: each resume counts once and suspends again for another period, so a started
    // routine stays pending for the whole run.
    Routine Loop(float period) {
        for (;;) {
            co_await Wait(period);
            ++n;
        }
    }
    // InvokeRepeating below finds the method by this string, so the two names must match.
    static void Describe(TypeBuilder<Counter>& t) { t.Op("Tick", &Counter::Tick); }
};

struct Idler : Component {
    float t = 0;
    void OnUpdate() override { t += world().clock().deltaTime(); }
    static void Describe(TypeBuilder<Idler>&) {}
};

void BM_BusyFrame(benchmark::State& state) {
    World world;
    RegisterComponent<Mover>(world.types(), "Mover");
    RegisterComponent<Counter>(world.types(), "Counter");
    RegisterComponent<Idler>(world.types(), "Idler");
    std::vector<Counter*> counters;
    for (int i = 0; i < 2000; ++i) {
        Object* o = world.CreateObject("o" + std::to_string(i));
        o->AddComponent<Mover>();
        counters.push_back(o->AddComponent<Counter>());
        o->AddComponent<Idler>();
    }
    const float period = static_cast<float>(10 * kFrame);  // each due every 10th frame
    for (int i = 0; i < 500; ++i) {
        // Spreads the first calls over ten frames: i = 0 is due after one frame, i = 9 after ten,
        // i = 10 after one again. That puts 50 of the 500 on each frame, and the ten-frame period
        // keeps them there.
        float first = static_cast<float>((i % 10 + 1) * kFrame);
        counters[static_cast<size_t>(i)]->InvokeRepeating("Tick", first, period);
    }
    world.Step(kFrame);
    for (int i = 0; i < 500; ++i) {
        // Objects 500 to 999 get the routines and 0 to 499 the invocations, so no Counter carries
        // both. The remaining 1,000 objects only update.
        Counter* c = counters[static_cast<size_t>(500 + i)];
        // Staggered starts: 50 routines begin in each of ten frames.
        if (i % 50 == 0 && i > 0) world.Step(kFrame);
        c->StartRoutine(c->Loop(period));
    }
    // Twenty frames cover two full periods, so the timed loop starts with the staggered load
    // already cycling.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    for (auto _ : state) world.Step(kFrame);
    // Reported so that a reader can check that the load was still there after the timed frames.
    state.counters["invocations"] = static_cast<double>(world.scheduler().pendingInvocations());
    state.counters["routines"] = static_cast<double>(world.scheduler().pendingRoutines());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
