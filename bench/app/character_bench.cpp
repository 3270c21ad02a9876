// Physics and navigation on the game's own characters: the shipped Zombie, Enemy, SideKick
// and Character templates instantiated with their whole hierarchies (bones, ragdoll bodies,
// colliders, the navigation agent), everything but the physics and navigation components
// taken off, in a world with one service. Each iteration is one 1/60 s frame.
//  - Characters/Physics/<zombies>: every frame each character's root walks on a circle and
//    every bone with a body turns a little, as animation leaves them; World::Step syncs,
//    steps Bullet at 0.02 s and writes back.
//  - Characters/Navigation/<zombies>: every agent chases a target running a loop through
//    template Level7's baked mesh, a new goal when the target moved 0.5 m since the agent's
//    last one (as Chase in navigation_bench); World::Step steps the crowd and writes the
//    agents' poses back to the characters.
// The services are wrapped (bench/support/timed_services.h), so the same run gives the time
// spent inside Bullet or Detour (through their backends) and the ratio frame ÷ library
// (goal: at most 1.3), printed after the table. Frames take turns timing the library and
// the frame, so neither figure carries the timers' own cost.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include "app/game_app.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/record_asset.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "../support/timed_services.h"

namespace sw::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWarmup = 60;
constexpr int kFrames = 600;
constexpr int kTurn = 6;  // frames timed one way before the other: 0.1 s, five physics steps
constexpr float kRing = 12.0f;  // [m] radius of the ring the characters start on

using Clock = std::chrono::steady_clock;

struct Cast {
    const char* path;
    int count;
};

enum class Keep { Physics, Navigation };

bool Kept(const Component& c, Keep keep) {
    if (keep == Keep::Navigation) return dynamic_cast<const NavAgent*>(&c);
    return dynamic_cast<const Collider*>(&c) || dynamic_cast<const Rigidbody*>(&c);
}

// The headless game's world (every type, asset kind and backend), with the service under
// test swapped for its timed wrapper before anything uses it.
std::unique_ptr<World> MakeWorld() {
    AppOptions app;
    app.headless = true;
    app.assetsDir = STORMWALK_ASSETS_DIR;
    app.dataDir = (std::filesystem::temp_directory_path() / "sw-character-bench").string();
    return GameApp::BuildWorld(app);
}

// Instantiates the cast under an inactive holder (no hook runs), strips them to their physics
// or navigation components, and lets them in at places on a ring around centre.
std::vector<Object*> Populate(World& world, int zombies, const Vec3& centre, Keep keep) {
    const Cast cast[] = {{"Zombie", zombies}, {"Enemy", 20}, {"SideKick", 8}, {"Character", 1}};
    Object* holder = world.CreateObject("Holder");
    holder->SetActive(false);
    std::vector<Object*> roots;
    for (const Cast& c : cast)
        for (int i = 0; i < c.count; ++i) roots.push_back(world.Instantiate(c.path, &holder->transform()));
    std::vector<Object*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
        Object* o = stack.back();
        stack.pop_back();
        for (const auto& c : o->components())
            if (!Kept(*c, keep)) world.Destroy(c.get());
        for (Transform* child : o->transform().children()) stack.push_back(&child->object());
    }
    world.Step(kFrame);  // the stripped components leave
    for (size_t i = 0; i < roots.size(); ++i) {
        const float a = 6.2831853f * float(i) / float(roots.size());
        const float r = kRing + 2.0f * float(i % 4);
        roots[i]->transform().SetParent(nullptr, false);
        roots[i]->transform().SetPosition(centre + Vec3{r * std::cos(a), 0, r * std::sin(a)});
    }
    world.Destroy(holder);
    world.Step(kFrame);
    return roots;
}

struct Figures {
    double frameMs = 0, libraryMs = 0;
    int objects = 0, bodies = 0, agents = 0;
};
std::map<std::string, Figures>& Results() {
    static std::map<std::string, Figures> results;
    return results;
}

// Per frame [s]: the whole frame, and the time inside the library.
struct FrameTimes {
    double frame = 0, inside = 0;
};

void Report(benchmark::State& state, const std::string& name, FrameTimes t, const World& world, int bodies, int agents) {
    state.counters["frame_ms"] = t.frame * 1000;
    state.counters["library_ms"] = t.inside * 1000;
    state.counters["frame_per_library"] = t.inside > 0 ? t.frame / t.inside : 0;
    state.counters["objects"] = double(world.objectCount());
    Results()[name + "/" + std::to_string(state.range(0))] = {t.frame * 1000, t.inside * 1000, int(world.objectCount()), bodies, agents};
}

// Runs the warm-up frames, then one frame per iteration: untimed() (the game's part), then
// frame() timed. Runs of kTurn frames take turns: in one the service times its calls (the
// library's time, less the timers' own), in the next it only forwards them and the frames are
// timed, so the frame holds no timer (a frame makes a few hundred calls; their clock reads
// would weigh in a frame of a tenth of a millisecond). A run is 0.1 s of game time, five
// physics steps, so both sides do the same work.
template <class Service, class Untimed, class Frame>
FrameTimes TimeFrames(benchmark::State& state, Service& service, Untimed untimed, Frame frame) {
    for (int i = 0; i < kWarmup; ++i) {
        untimed();
        frame();
    }
    double frameSeconds = 0;
    int timedFrames = 0, libraryFrames = 0;
    service.Reset();
    bool library = true;
    int inTurn = 0;
    for (auto _ : state) {
        untimed();
        service.SetTiming(library);
        const auto t0 = Clock::now();
        frame();
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        if (library) {
            ++libraryFrames;
        } else {
            frameSeconds += seconds;
            ++timedFrames;
        }
        state.SetIterationTime(seconds);
        if (++inTurn == kTurn) {
            library = !library;
            inTurn = 0;
        }
    }
    service.SetTiming(true);
    return {timedFrames ? frameSeconds / timedFrames : 0, libraryFrames ? service.inside() / libraryFrames : 0};
}

void BM_CharactersPhysics(benchmark::State& state) {
    std::unique_ptr<World> world = MakeWorld();
    auto timed = std::make_unique<TimedPhysics>(std::make_unique<BulletPhysics>(PhysicsSystem::ConfigFor(*world)));
    TimedPhysics& physics = *timed;
    world->SetService<PhysicsService>(std::move(timed));
    PhysicsSystem& system = *world->GetSystem<PhysicsSystem>();
    std::vector<Object*> roots = Populate(*world, int(state.range(0)), {0, 0, 0}, Keep::Physics);
    std::vector<Transform*> bones;
    for (Rigidbody* rb : system.bodies())
        if (rb->transform().parent()) bones.push_back(&rb->transform());
    int frame = 0;
    auto move = [&] {
        const float t = float(frame++ * kFrame);
        for (size_t i = 0; i < roots.size(); ++i) {
            Transform& r = roots[i]->transform();
            const Vec3 p = r.position();
            const float a = 0.3f * t + float(i);
            r.SetPositionAndRotation(p + Vec3{std::cos(a), 0, std::sin(a)} * float(1.5 * kFrame),
                                     math::AngleAxis(a * 57.29578f, math::kUp));
        }
        for (size_t i = 0; i < bones.size(); ++i)
            bones[i]->SetLocalRotation(math::AngleAxis(10.0f * std::sin(t * 4.0f + float(i)), math::kRight));
    };
    const FrameTimes times = TimeFrames(state, physics, move, [&] { world->Step(kFrame); });
    Report(state, "Physics", times, *world, int(system.bodies().size()), 0);
    state.counters["bodies"] = double(system.bodies().size());
    state.counters["colliders"] = double(system.colliders().size());
}

void BM_CharactersNavigation(benchmark::State& state) {
    std::unique_ptr<World> world = MakeWorld();
    auto timed = std::make_unique<TimedNavigation>(std::make_unique<DetourNavigation>());
    TimedNavigation& nav = *timed;
    world->SetService<NavigationService>(std::move(timed));
    NavigationSystem& system = *world->GetSystem<NavigationSystem>();
    if (!system.LoadLevelNavMesh("Levels/Level7").ok()) {
        state.SkipWithError("no navigation mesh for Levels/Level7");
        return;
    }
    // The centre of the ring: the mesh point nearest the level's origin.
    const NavSampleResult centre = nav.FindNearestPoint({.position = {0, 0, 0}, .maxDistance = 50});
    Populate(*world, int(state.range(0)), centre.found() ? centre.position : Vec3{0, 0, 0}, Keep::Navigation);
    std::vector<NavAgent*> agents = world->FindObjectsOfType<NavAgent>();
    std::vector<Vec3> requested(agents.size(), Vec3(1e9f));
    int frame = 0;
    auto chase = [&] {
        const float a = float(frame++ * kFrame) * 0.2f;
        const NavSampleResult t = nav.FindNearestPoint(
            {.position = centre.position + Vec3{8 * std::cos(a), 0, 8 * std::sin(a)}, .maxDistance = 4});
        if (!t.found()) return;
        for (size_t i = 0; i < agents.size(); ++i) {
            if (math::Distance(requested[i], t.position) < 0.5f) continue;
            agents[i]->SetGoal(t.position);
            requested[i] = t.position;
        }
    };
    const FrameTimes times = TimeFrames(state, nav, [] {}, [&] {
        chase();
        world->Step(kFrame);
    });
    Report(state, "Navigation", times, *world, 0, int(agents.size()));
    state.counters["agents"] = double(agents.size());
}

}  // namespace
}  // namespace sw::bench

BENCHMARK(sw::bench::BM_CharactersPhysics)
    ->Name("Characters/Physics")
    ->ArgName("zombies")
    ->Arg(50)
    ->Arg(200)
    ->Iterations(sw::bench::kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(sw::bench::BM_CharactersNavigation)
    ->Name("Characters/Navigation")
    ->ArgName("zombies")
    ->Arg(50)
    ->Arg(200)
    ->Iterations(sw::bench::kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("\nper frame                          frame [ms]  library [ms]  frame ÷ library (goal <= 1.3)\n");
    for (const auto& [name, f] : sw::bench::Results())
        std::printf("%-34s %10.3f  %12.3f  %6.2f   (%d objects)\n", name.c_str(), f.frameMs, f.libraryMs,
                    f.libraryMs > 0 ? f.frameMs / f.libraryMs : 0.0, f.objects);
    return 0;
}
