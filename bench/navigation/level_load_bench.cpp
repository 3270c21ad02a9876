// Level start, navigation included: in a fresh world with physics (Bullet) and navigation
// (Detour), instantiate a level template, load its bake with
// NavigationSystem::LoadLevelNavMesh, and run the first frame. The goal is 50 ms for the
// largest level.
//  - LevelStart/Yard: the fixture level tests/fixtures/navlevel/Levels/Yard and its committed bake.
//  - LevelStart/Heaviest: the game's heaviest stage as one template, written and baked into a
//    scratch assets folder before timing: a 100 × 100 m floor with 24 walls (NavSurfaces), 200
//    walkers (NavAgent, capsule), 300 crates (dynamic bodies) and 500 trigger volumes, each a
//    nested template.
//  - NavLoad/*: LoadLevelNavMesh alone, on a world that already holds the level.
// Counters give the parts of a level start [ms]: instantiate, navLoad, firstFrame. World
// construction and destruction are not timed (manual time).

#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/nav_surface_geometry.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/recast_bake.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/world.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

using namespace sw;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Level names are given without an extension; WriteHeaviest adds ".json" when it writes the
// template.
constexpr const char* kYard = "Levels/Yard";
constexpr const char* kHeaviest = "Levels/Heaviest";
const fs::path kFixture = fs::path(STORMWALK_FIXTURES_DIR) / "navlevel";
// The process id in the name keeps two runs at the same time from writing into, or deleting, each
// other's folder.
const fs::path kScratch = fs::temp_directory_path() / ("stormwalk-level-bench-" + std::to_string(::getpid()));

double Ms(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// A world rooted at one assets folder. The initializer list builds the world before the body runs,
// because both installs and the physics configuration need it; nav then points at the system that
// Install returned.
struct LevelWorld {
    explicit LevelWorld(const fs::path& root) : world(WorldOptions{root}) {
        PhysicsSystem::Install(world, std::make_unique<BulletPhysics>(PhysicsSystem::ConfigFor(world)));
        NavigationSystem::RegisterTypes(world.types());
        nav = &NavigationSystem::Install(world, std::make_unique<DetourNavigation>());
    }
    World world;
    NavigationSystem* nav = nullptr;
};

// ---- The heaviest stage as a template --------------------------------------------------------

void Write(const fs::path& file, const std::string& text) {
    // Creates Parts and Levels on first use. The temporary stream closes at the end of the
    // statement, so the text is on disk before the bake reads it.
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Formats a JSON array with the stream's default precision of six digits: the first walker's place
// comes out as [-44.7, 0, -44.7].
std::string Vec(float x, float y, float z) {
    std::ostringstream s;
    s << "[" << x << ", " << y << ", " << z << "]";
    return s.str();
}

// A wall 2 m high centred at y = 1, so it stands on the floor, whose top is at y = 0. The name
// goes into the JSON as it is and must need no escaping.
std::string Wall(const std::string& name, float x, float z, float sx, float sz) {
    return R"({ "name": ")" + name + R"(", "position": )" + Vec(x, 1, z) +
           R"(, "components": [ { "type": "BoxCollider", "size": )" + Vec(sx, 2, sz) +
           R"( }, { "type": "NavSurface", "kind": "Obstacle" } ] })";
}

// Writes the level and its parts into root, and bakes the level beside its template.
void WriteHeaviest(const fs::path& root) {
    Write(root / "Parts/Walker.json", R"({ "kind": "template", "root": { "name": "Walker", "components": [
        { "type": "CapsuleCollider", "center": [0, 1, 0], "radius": 0.5, "height": 2 },
        { "type": "NavAgent", "radius": 0.5 } ] } })");
    Write(root / "Parts/Crate.json", R"({ "kind": "template", "root": { "name": "Crate", "components": [
        { "type": "Rigidbody", "mass": 2 }, { "type": "BoxCollider", "size": [0.6, 0.6, 0.6] } ] } })");
    Write(root / "Parts/Volume.json", R"({ "kind": "template", "root": { "name": "Volume", "components": [
        { "type": "BoxCollider", "isTrigger": true, "size": [2, 2, 2] } ] } })");

    // The walls fill a list of their own, so the first has no comma before it. The numbering runs
    // from Wall0 to Wall23: 8 from the cross and perimeter, 16 from the grid.
    std::string walls;
    int n = 0;
    auto add = [&](float x, float z, float sx, float sz) {
        walls += (walls.empty() ? "" : ",\n") + Wall("Wall" + std::to_string(n++), x, z, sx, sz);
    };
    for (float s : {-1.0f, 1.0f}) {
        // An arm 36 m long centred at 21 spans 3 to 39. That leaves a 6 m gap between opposite
        // arms, and another from 39 to the perimeter's inner face at 49.75.
        add(s * 21.0f, 0, 36, 0.5f);  // a cross with doorways at the centre and at 40 m
        add(0, s * 21.0f, 0.5f, 36);
        add(s * 50.0f, 0, 0.5f, 100);  // the perimeter
        add(0, s * 50.0f, 100, 0.5f);
    }
    const float at[4] = {-35, -15, 15, 35};
    // Walls alternate like a chessboard: an even i + j gives 8 m along x, an odd one 8 m along z.
    // The wall at (-35, -35) has i + j = 0 and spans x from -39 to -31.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) add(at[i], at[j], (i + j) % 2 ? 0.5f : 8.0f, (i + j) % 2 ? 8.0f : 0.5f);

    // Lays the parts out row by row from the corner at -45. Walker 16, with 15 columns 6 m apart
    // and offset 0.3, lands in column 1 of row 1, at x = z = -38.7. Every entry starts with a
    // comma, since it follows the Walls object or another part.
    auto place = [](const char* part, int count, int columns, float spacing, float y, float offset) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            const float x = -45.0f + offset + spacing * static_cast<float>(i % columns);
            const float z = -45.0f + offset + spacing * static_cast<float>(i / columns);
            out += std::string(",\n") + R"({ "template": ")" + part + R"(", "position": )" + Vec(x, y, z) + " }";
        }
        return out;
    };
    // The counts, columns and spacings keep all three grids on the 100 m floor: the farthest
    // column is the volumes' at x = 41.9. The heights 0.3 and 1 are half the crate's and the
    // volume's size, so both rest on the floor.
    const std::string level = R"({ "kind": "template", "root": { "name": "Heaviest", "children": [
      { "name": "Floor", "components": [
        { "type": "LevelGeometry", "boxes": [ { "center": [0, -0.5, 0], "size": [100, 1, 100] } ] },
        { "type": "NavSurface" } ] },
      { "name": "Walls", "children": [
)" + walls + "\n      ] }" +
                              place("Parts/Walker", 200, 15, 6.0f, 0, 0.3f) +
                              place("Parts/Crate", 300, 20, 4.5f, 0.3f, 1.1f) +
                              place("Parts/Volume", 500, 25, 3.6f, 1, 0.5f) + "\n    ] } }\n";
    Write(root / (std::string(kHeaviest) + ".json"), level);

    // The geometry is taken from the template, so this has to come after the writes above. The
    // world serves the bake alone; the benchmarks build their own.
    LevelWorld w(root);
    const NavSurfaceGeometry g = NavGeometryFromTemplate(w.world, kHeaviest);
    const NavBakeResult bake = BakeNavMesh(g.geometry);
    // The bake is written only if both the geometry and the bake succeeded. A failure prints a
    // message and the run goes on.
    if (!g.ok() || !bake.ok() || !WriteNavFile(LevelNavFile(root, kHeaviest), bake.data))
        std::fprintf(stderr, "level_load_bench: the heaviest level did not bake\n");
}

// Compares the text, not the pointers. Any name other than kYard resolves to the scratch folder.
fs::path RootOf(const char* level) { return level == std::string(kYard) ? kFixture : kScratch; }

// ---- Benchmarks --------------------------------------------------------------------------------

void BM_LevelStart(benchmark::State& state, const char* level) {
    double instantiate = 0, navLoad = 0, firstFrame = 0;
    bool ok = true;
    for (auto _ : state) {
        // A new world per iteration, so no iteration finds the level already instantiated. It is
        // destroyed at the end of the loop body, after the last clock reading.
        auto w = std::make_unique<LevelWorld>(RootOf(level));
        const auto t0 = Clock::now();
        Object* root = w->world.Instantiate(level);
        const auto t1 = Clock::now();
        // After one failed load, && skips the call in later iterations; the whole run is then
        // reported as an error.
        ok = ok && w->nav->LoadLevelNavMesh(level).ok();
        const auto t2 = Clock::now();
        w->world.Step(1.0 / 60);
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(root);
        state.SetIterationTime(std::chrono::duration<double>(t3 - t0).count());
        instantiate += Ms(t0, t1);
        navLoad += Ms(t1, t2);
        firstFrame += Ms(t2, t3);
    }
    if (!ok) state.SkipWithError("the level's bake did not load");
    // The sums become means per iteration, so the three parts add up to the mean iteration time.
    const double n = static_cast<double>(state.iterations());
    state.counters["instantiate"] = instantiate / n;
    state.counters["navLoad"] = navLoad / n;
    state.counters["firstFrame"] = firstFrame / n;
}

// The level is instantiated once, outside the timing, and the same world serves all iterations:
// from the second on, the load runs where one has already taken place.
void BM_NavLoad(benchmark::State& state, const char* level) {
    LevelWorld w(RootOf(level));
    w.world.Instantiate(level);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool ok = w.nav->LoadLevelNavMesh(level).ok();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
        if (!ok) state.SkipWithError("the level's bake did not load");
    }
    state.counters["polygons"] = w.nav->service()->navMeshInfo().polygons;
}

// Without UseManualTime the library would use its own clock, which also counts building and
// destroying the worlds.
BENCHMARK_CAPTURE(BM_LevelStart, Yard, kYard)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelStart, Heaviest, kHeaviest)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavLoad, Yard, kYard)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NavLoad, Heaviest, kHeaviest)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Comes after the argument check, so a mistyped option leaves nothing on disk, and before the
    // runs, which load the level from there.
    WriteHeaviest(kScratch);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    // The error_code overload does not throw, so a folder that cannot be removed leaves the exit
    // code at 0.
    fs::remove_all(kScratch, ec);
    return 0;
}
