// Navigation benchmarks on the game's heaviest stage: a 100 × 100 m level with walls and 200
// agents chasing a target that runs a loop through it.
//  - Chase/Service/<quality>: our service following a moving target the library's usual way
//    (a new goal when the target has moved 0.5 m since the agent's last one) and one Step,
//    per avoidance quality. Counters report pile-ups.
//  - Chase/RawCrowd: DetourCrowd used directly on the same level, agents and target, with the
//    same rule (a move request when the target has moved 0.5 m) and one dtCrowd::update, so
//    both sides send the same goals at the same frames.
//  - ChaseEveryFrame/Service: every agent re-sent to the target every frame, as the game's
//    zombies do (the service's goal slack keeps that cheap); no raw counterpart.
// After the runs, Service ÷ RawCrowd is printed for Chase and Cross per quality (goal: ≤ 1.3).
//  - Cross/Service and Cross/RawCrowd: the same crowds, each agent sent once to its own far
//    goal, so that both sides do the same library work; the difference is our bookkeeping.
//  - ChaseWorld: the chase through the scene layer, 200 objects with NavAgent components in
//    a World (goals set through the components, one World::Step a frame).
//  - Bake/*: baking the level with Recast; LoadBakedLevel: loading the bake.
// Each iteration is one frame of 1/60 s; chase runs are fixed at 1800 frames (30 s of play),
// cross runs at 600, after 120 frames of warm-up, so every variant sees the same scene.

#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/recast_bake.h"
#include "platform/scene/world.h"

#include <DetourAlloc.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <benchmark/benchmark.h>

#include "../support/run_benchmarks.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <memory>
#include <vector>

namespace {

using namespace sw;

constexpr int kAgents = 200;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmupFrames = 120;
constexpr int kFrames = 1800;
constexpr float kTargetSpeed = 2.5f;    // [m/s], slower than the agents' 3.5
constexpr float kTargetLoopRadius = 44.0f;  // through the doorways at the cross's ends

// Mirrors DetourNavigation's crowd set-up (detour_navigation.cpp), so the raw crowd is the
// same crowd.
constexpr int kMaxAgents = 512;
constexpr float kMaxAgentRadius = 0.6f;
constexpr float kRadius = 0.5f;
struct AvoidancePreset { float velBias; unsigned char divs, rings, depth; };
constexpr AvoidancePreset kAvoidancePresets[4] = {
    {0.5f, 5, 2, 1}, {0.5f, 5, 2, 2}, {0.5f, 7, 2, 3}, {0.5f, 7, 3, 3}};

// The level: a 100 × 100 m floor, a cross of long walls with doorways at its centre and ends,
// and four short walls in each quarter.
NavGeometry WalledLevel(bool walls = true) {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {100, 1, 100}, math::kIdentity, NavSurfaceKind::Walkable);
    if (!walls) return g;
    for (float s : {-1.0f, 1.0f}) {
        // Cross: two 36 m arms each way, leaving a doorway at the centre and at 40 m.
        g.AddBox({s * 21.0f, 1, 0}, {36, 2, 0.5f}, math::kIdentity, NavSurfaceKind::Obstacle);
        g.AddBox({0, 1, s * 21.0f}, {0.5f, 2, 36}, math::kIdentity, NavSurfaceKind::Obstacle);
    }
    const float at[4] = {-35, -15, 15, 35};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const bool alongX = (i + j) % 2 == 0;
            g.AddBox({at[i], 1, at[j]}, alongX ? Vec3{8, 2, 0.5f} : Vec3{0.5f, 2, 8}, math::kIdentity,
                     NavSurfaceKind::Obstacle);
        }
    }
    return g;
}

const NavBakeResult& LevelBake() {
    static const NavBakeResult bake = BakeNavMesh(WalledLevel());
    return bake;
}

Vec3 TargetAt(int frame) {
    const float angle = kTargetSpeed * kDt * static_cast<float>(frame) / kTargetLoopRadius;
    return {kTargetLoopRadius * std::cos(angle), 0, kTargetLoopRadius * std::sin(angle)};
}

// Agents start on a 15 × 14 grid spread over the level (snapped to the mesh by the crowd).
std::vector<Vec3> StartPositions() {
    std::vector<Vec3> out;
    for (int i = 0; out.size() < kAgents; ++i)
        out.push_back({-42.0f + 6.0f * static_cast<float>(i % 15) + 0.3f, 0,
                       -42.0f + 6.0f * static_cast<float>(i / 15) + 0.7f});
    return out;
}

// Pile-up measure: pairs of agents closer than 75% of their combined radii (overlapping by a
// quarter of a body or more).
int OverlappingPairs(const std::vector<Vec3>& p) {
    int n = 0;
    const float limit = 0.75f * 2.0f * kRadius;
    for (std::size_t i = 0; i < p.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) {
            const float dx = p[i].x - p[j].x, dz = p[i].z - p[j].z;
            if (dx * dx + dz * dz < limit * limit) ++n;
        }
    return n;
}

// ---- Our service ---------------------------------------------------------------------------

struct ServiceScene {
    std::unique_ptr<DetourNavigation> nav;
    std::vector<NavAgentHandle> agents;

    explicit ServiceScene(NavAvoidanceQuality quality) {
        nav = std::make_unique<DetourNavigation>(NavigationConfig{
            .maxAgents = kMaxAgents, .maxAgentRadius = kMaxAgentRadius, .avoidance = quality});
        nav->LoadNavMesh(LevelBake().data);
        NavAgentParams params;
        params.radius = kRadius;
        for (const Vec3& p : StartPositions()) agents.push_back(nav->CreateAgent({.position = p, .params = params}));
    }
    std::vector<Vec3> requested;  // goal of each agent's last request (Chase)
    bool everyFrame = false;      // re-send every goal every frame (ChaseEveryFrame)

    void Chase(int frame) {
        const NavSampleResult t = nav->FindNearestPoint({.position = TargetAt(frame), .maxDistance = 2});
        if (t.found()) {
            requested.resize(agents.size(), Vec3(1e9f));
            for (std::size_t i = 0; i < agents.size(); ++i) {
                if (!everyFrame && math::Distance(requested[i], t.position) < 0.5f) continue;
                nav->SetAgentGoal(agents[i], t.position);
                requested[i] = t.position;
            }
        }
        nav->Step(kDt);
    }
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (NavAgentHandle a : agents) out.push_back(nav->agentState(a).position);
        return out;
    }
};

// Per-frame times, for the worst frames (the mean is Google Benchmark's own figure).
class FrameTimes {
public:
    void Start() { start_ = std::chrono::steady_clock::now(); }
    void Stop() {
        times_.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count());
    }
    void Report(benchmark::State& state) {
        if (times_.empty()) return;
        std::sort(times_.begin(), times_.end());
        state.counters["frame_p99_ms"] = times_[times_.size() * 99 / 100];
        state.counters["frame_max_ms"] = times_.back();
    }

private:
    std::chrono::steady_clock::time_point start_;
    std::vector<double> times_;
};

// Mean distance to the target at the end, and how many agents are within 10 m of it.
void ReportFinal(benchmark::State& state, const std::vector<Vec3>& p, const Vec3& target) {
    double d = 0;
    int near = 0;
    for (const Vec3& q : p) {
        d += math::Distance(q, target);
        near += math::Distance(q, target) < 10.0f ? 1 : 0;
    }
    state.counters["dist_to_target_end"] = d / static_cast<double>(p.size());
    state.counters["within_10m_end"] = near;
}

void ReportCrowd(benchmark::State& state, int maxOverlaps, double overlapSum, int samples, int offMesh,
                 double targetDistanceSum) {
    state.counters["overlaps_max"] = maxOverlaps;
    state.counters["overlaps_mean"] = samples ? overlapSum / samples : 0;
    state.counters["off_mesh"] = offMesh;
    state.counters["dist_to_target_mean"] = samples ? targetDistanceSum / samples : 0;
}

void ChaseService(benchmark::State& state, bool everyFrame) {
    ServiceScene scene(static_cast<NavAvoidanceQuality>(state.range(0)));
    scene.everyFrame = everyFrame;
    int frame = 0;
    for (; frame < kWarmupFrames; ++frame) scene.Chase(frame);
    int maxOverlaps = 0, samples = 0;
    double overlapSum = 0, distanceSum = 0, pendingSum = 0;
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        scene.Chase(frame++);
        times.Stop();
        if (frame % 30 == 0) {
            state.PauseTiming();
            const std::vector<Vec3> p = scene.Positions();
            const int o = OverlappingPairs(p);
            maxOverlaps = std::max(maxOverlaps, o);
            overlapSum += o;
            double d = 0;
            for (const Vec3& q : p) d += math::Distance(q, TargetAt(frame));
            distanceSum += d / static_cast<double>(p.size());
            ++samples;
            for (NavAgentHandle a : scene.agents) pendingSum += scene.nav->agentState(a).pathPending ? 1 : 0;
            state.ResumeTiming();
        }
    }
    state.counters["pending_mean"] = samples ? pendingSum / samples : 0;
    int offMesh = 0;
    for (NavAgentHandle a : scene.agents) {
        const NavAgentState s = scene.nav->agentState(a);
        if (!s.onMesh || !scene.nav->FindNearestPoint({.position = s.position, .maxDistance = 0.05f}).found()) ++offMesh;
    }
    ReportCrowd(state, maxOverlaps, overlapSum, samples, offMesh, distanceSum);
    ReportFinal(state, scene.Positions(), TargetAt(frame));
    times.Report(state);
}

void BM_ChaseService(benchmark::State& state) { ChaseService(state, false); }
void BM_ChaseEveryFrameService(benchmark::State& state) { ChaseService(state, true); }

// ---- DetourCrowd alone -----------------------------------------------------------------------

struct RawScene {
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    dtQueryFilter filter;
    std::vector<int> agents;
    std::vector<Vec3> requested;  // goal of each agent's last move request

    explicit RawScene(NavAvoidanceQuality quality) {
        const NavDataView view = ReadNavData(LevelBake().data);
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(view.payload.size()), DT_ALLOC_PERM));
        std::memcpy(data, view.payload.data(), view.payload.size());
        mesh = dtAllocNavMesh();
        mesh->init(data, static_cast<int>(view.payload.size()), DT_TILE_FREE_DATA);
        query = dtAllocNavMeshQuery();
        query->init(mesh, 8192);
        crowd = dtAllocCrowd();
        crowd->init(kMaxAgents, kMaxAgentRadius, mesh);
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams p = *crowd->getObstacleAvoidanceParams(i);
            p.velBias = kAvoidancePresets[i].velBias;
            p.adaptiveDivs = kAvoidancePresets[i].divs;
            p.adaptiveRings = kAvoidancePresets[i].rings;
            p.adaptiveDepth = kAvoidancePresets[i].depth;
            crowd->setObstacleAvoidanceParams(i, &p);
        }
        dtCrowdAgentParams ap{};
        ap.radius = kRadius;
        ap.height = 2.0f;
        ap.maxAcceleration = 8.0f;
        ap.maxSpeed = 3.5f;
        ap.collisionQueryRange = kRadius * 4.0f;
        ap.pathOptimizationRange = kRadius * 30.0f;
        ap.separationWeight = 2.0f;
        ap.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (quality != NavAvoidanceQuality::None) {
            ap.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            ap.obstacleAvoidanceType = static_cast<unsigned char>(static_cast<int>(quality) - 1);
        }
        for (const Vec3& p : StartPositions()) {
            const float pos[3] = {p.x, p.y, p.z};
            agents.push_back(crowd->addAgent(pos, &ap));
            requested.push_back(Vec3(1e9f));
        }
    }
    ~RawScene() {
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
    }
    bool Snap(const Vec3& p, dtPolyRef& ref, float* out) const {
        const float center[3] = {p.x, p.y, p.z};
        const float extents[3] = {2, 4, 2};
        return dtStatusSucceed(query->findNearestPoly(center, extents, &filter, &ref, out)) && ref;
    }
    void Chase(int frame) {
        dtPolyRef ref = 0;
        float target[3];
        if (Snap(TargetAt(frame), ref, target)) {
            const Vec3 t{target[0], target[1], target[2]};
            for (std::size_t i = 0; i < agents.size(); ++i) {
                if (math::Distance(requested[i], t) < 0.5f) continue;
                crowd->requestMoveTarget(agents[i], ref, target);
                requested[i] = t;
            }
        }
        crowd->update(kDt, nullptr);
    }
    std::vector<Vec3> Positions() const {
        std::vector<Vec3> out;
        for (int i : agents) {
            const dtCrowdAgent* a = crowd->getAgent(i);
            out.push_back({a->npos[0], a->npos[1], a->npos[2]});
        }
        return out;
    }
};

void BM_ChaseRawCrowd(benchmark::State& state) {
    RawScene scene(static_cast<NavAvoidanceQuality>(state.range(0)));
    int frame = 0;
    for (; frame < kWarmupFrames; ++frame) scene.Chase(frame);
    int maxOverlaps = 0, samples = 0;
    double overlapSum = 0, distanceSum = 0, pendingSum = 0;
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        scene.Chase(frame++);
        times.Stop();
        if (frame % 30 == 0) {
            state.PauseTiming();
            const std::vector<Vec3> p = scene.Positions();
            const int o = OverlappingPairs(p);
            maxOverlaps = std::max(maxOverlaps, o);
            overlapSum += o;
            double d = 0;
            for (const Vec3& q : p) d += math::Distance(q, TargetAt(frame));
            distanceSum += d / static_cast<double>(p.size());
            ++samples;
            for (int i : scene.agents) {
                const unsigned char t = scene.crowd->getAgent(i)->targetState;
                pendingSum += (t == DT_CROWDAGENT_TARGET_REQUESTING || t == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                               t == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) ? 1 : 0;
            }
            state.ResumeTiming();
        }
    }
    state.counters["pending_mean"] = samples ? pendingSum / samples : 0;
    int offMesh = 0;
    for (int i : scene.agents)
        if (scene.crowd->getAgent(i)->state != DT_CROWDAGENT_STATE_WALKING) ++offMesh;
    ReportCrowd(state, maxOverlaps, overlapSum, samples, offMesh, distanceSum);
    ReportFinal(state, scene.Positions(), TargetAt(frame));
    times.Report(state);
}

// ---- Through the scene layer ------------------------------------------------------------------

void BM_ChaseWorld(benchmark::State& state) {
    World world;
    NavigationSystem& system = NavigationSystem::Install(
        world, std::make_unique<DetourNavigation>(NavigationConfig{.maxAgents = kMaxAgents, .maxAgentRadius = kMaxAgentRadius}));
    system.LoadNavMesh(LevelBake().data);
    std::vector<NavAgent*> agents;
    for (const Vec3& p : StartPositions()) {
        Object* o = world.CreateObject("Zombie");
        o->transform().SetPosition(p);
        auto* agent = o->AddComponent<NavAgent>();
        agent->radius = kRadius;
        agent->updateRotation = false;  // as the game's zombies
        agents.push_back(agent);
    }
    NavigationService& nav = *world.GetService<NavigationService>();
    int frame = 0;
    auto chase = [&] {
        const NavSampleResult t = nav.FindNearestPoint({.position = TargetAt(frame), .maxDistance = 2});
        if (t.found())
            for (NavAgent* a : agents) a->SetGoal(t.position);
        world.Step(kDt);
        ++frame;
    };
    for (int i = 0; i < kWarmupFrames; ++i) chase();
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        chase();
        times.Stop();
    }
    times.Report(state);
}

// ---- Same library work: each agent to its own goal ----------------------------------------

// Each agent walks to its start point mirrored through the level's centre: distinct goals, so
// no gathering; over the timed 10 s few have arrived, so both sides make the same library
// calls and the difference is our bookkeeping.
Vec3 Mirrored(const Vec3& p) { return {-p.x, p.y, -p.z}; }

void BM_CrossService(benchmark::State& state) {
    ServiceScene scene(static_cast<NavAvoidanceQuality>(state.range(0)));
    const std::vector<Vec3> starts = StartPositions();
    for (std::size_t i = 0; i < scene.agents.size(); ++i) scene.nav->SetAgentGoal(scene.agents[i], Mirrored(starts[i]));
    for (int i = 0; i < kWarmupFrames; ++i) scene.nav->Step(kDt);
    for (auto _ : state) scene.nav->Step(kDt);
}

void BM_CrossRawCrowd(benchmark::State& state) {
    RawScene scene(static_cast<NavAvoidanceQuality>(state.range(0)));
    const std::vector<Vec3> starts = StartPositions();
    for (std::size_t i = 0; i < scene.agents.size(); ++i) {
        dtPolyRef ref = 0;
        float goal[3];
        if (scene.Snap(Mirrored(starts[i]), ref, goal)) scene.crowd->requestMoveTarget(scene.agents[i], ref, goal);
    }
    for (int i = 0; i < kWarmupFrames; ++i) scene.crowd->update(kDt, nullptr);
    for (auto _ : state) scene.crowd->update(kDt, nullptr);
}

// ---- Baking -------------------------------------------------------------------------------------

void BM_Bake(benchmark::State& state) {
    const NavGeometry g = WalledLevel(state.range(0) != 0);
    std::size_t polygons = 0;
    for (auto _ : state) {
        const NavBakeResult r = BakeNavMesh(g);
        polygons = static_cast<std::size_t>(r.stats.polygons);
        benchmark::DoNotOptimize(r.data.data());
    }
    state.counters["polygons"] = static_cast<double>(polygons);
}

void BM_LoadBakedLevel(benchmark::State& state) {
    for (auto _ : state) {
        DetourNavigation nav;
        benchmark::DoNotOptimize(nav.LoadNavMesh(LevelBake().data).ok());
    }
}

void Qualities(benchmark::internal::Benchmark* b) {
    b->ArgName("quality");  // 0 none, 1 low, 2 medium, 3 good, 4 high
    for (int q = 0; q <= 4; ++q) b->Arg(q);
    b->Iterations(kFrames)->Unit(benchmark::kMillisecond);
}

void CrossQualities(benchmark::internal::Benchmark* b) {
    b->ArgName("quality");
    for (int q = 0; q <= 4; ++q) b->Arg(q);
    b->Iterations(600)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_ChaseService)->Name("Chase/Service")->Apply(Qualities);
BENCHMARK(BM_ChaseRawCrowd)->Name("Chase/RawCrowd")->Apply(Qualities);
BENCHMARK(BM_ChaseEveryFrameService)->Name("ChaseEveryFrame/Service")->Apply(Qualities);
BENCHMARK(BM_ChaseWorld)->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CrossService)->Name("Cross/Service")->Apply(CrossQualities);
BENCHMARK(BM_CrossRawCrowd)->Name("Cross/RawCrowd")->Apply(CrossQualities);
BENCHMARK(BM_Bake)->ArgName("walls")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadBakedLevel)->Unit(benchmark::kMillisecond);

namespace {

// Keeps each run's time per frame to print Service ÷ RawCrowd after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> ms;  // "Chase/Service/quality:2" → ms per frame
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            std::string name = r.benchmark_name();
            name = name.substr(0, name.find("/iterations"));
            ms[name] = r.GetAdjustedRealTime();
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    if (!sw::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("\nService ÷ RawCrowd, same goals at the same frames (goal <= 1.3)\n");
    for (const char* pair : {"Chase", "Cross"})
        for (int q = 0; q <= 4; ++q) {
            const std::string tail = "/quality:" + std::to_string(q);
            const auto ours = reporter.ms.find(std::string(pair) + "/Service" + tail);
            const auto raw = reporter.ms.find(std::string(pair) + "/RawCrowd" + tail);
            if (ours == reporter.ms.end() || raw == reporter.ms.end() || raw->second <= 0) continue;
            std::printf("%s%s: %.3f ms ÷ %.3f ms = %.2f\n", pair, tail.c_str(), ours->second, raw->second,
                        ours->second / raw->second);
        }
    return 0;
}
