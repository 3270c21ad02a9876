// The game as the headless autopilot plays it: each level of the order from the splash to its
// result, in process, with the backends of `--headless` (Bullet, Detour, the null renderer and
// null audio), the fixed 1/60 s frame and the 0.02 s physics step. Each iteration is one whole
// run of one level (seed 1, a fresh data folder). Counters: the game time played, the wall
// time, and their ratio (goal: at least 300 game seconds per wall second on one core), once
// for the whole run and once for the play alone: from the first frame after the level was
// built to the result (the splash, its preloading and the level start are the cold start's,
// measured by bench/stage's level_start_bench). Run under `taskset -c <core>`.

#include <benchmark/benchmark.h>

#include "../support/run_benchmarks.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <memory>

#include "app/autopilot/play_session.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "platform/input/autopilot_input.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/scene/world.h"
#include "play/level_services.h"

namespace sw::bench {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int64_t kMaxFrames = 300 * 60;

using Clock = std::chrono::steady_clock;

struct RunFigures {
    double gameSeconds = 0;
    double wallSeconds = 0;
    double playGameSeconds = 0;  // from the first frame after the level start
    double playWallSeconds = 0;
    double startWallSeconds = 0;  // [s] before that frame: splash, preloading, level start
    bool won = false;
};

RunFigures PlayLevel(int index) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("sw-autopilot-bench-" + std::to_string(index));
    std::filesystem::remove_all(dataDir);
    AppOptions app;
    app.headless = true;
    app.autoplay = true;
    app.assetsDir = STORMWALK_ASSETS_DIR;
    app.dataDir = dataDir.string();
    std::unique_ptr<World> world = GameApp::BuildWorld(app);
    PlaySessionOptions options;
    options.autoplay = true;
    options.level = index;
    std::FILE* sink = std::fopen("/dev/null", "w");
    PlaySession session(options, sink);
    session.Prepare(*world);
    auto& pilot = world->GetService<InputService>()->AddSource(std::make_unique<AutopilotInput>());
    pilot.SetProvider([&](const PollContext&) { return session.Poll(*world); });

    RunFigures f;
    const auto start = Clock::now();
    world->LoadSceneNow("Splash");
    int64_t frames = 0;
    bool playing = false;
    double playStartGame = 0;
    Clock::time_point playStart;
    while (!session.done() && frames < kMaxFrames) {
        world->Step(kFrame);
        ++frames;
        if (!playing) {
            const LevelServices* level = LevelServices::Of(*world);
            if (level && level->started()) {
                playing = true;
                playStart = Clock::now();
                playStartGame = world->clock().time();
            }
        }
    }
    const auto end = Clock::now();
    f.wallSeconds = std::chrono::duration<double>(end - start).count();
    f.gameSeconds = world->clock().time();
    if (playing) {
        f.playWallSeconds = std::chrono::duration<double>(end - playStart).count();
        f.playGameSeconds = f.gameSeconds - playStartGame;
        f.startWallSeconds = std::chrono::duration<double>(playStart - start).count();
    }
    f.won = session.exitCode() == 0;
    session.Finish(*world);
    world.reset();
    std::fclose(sink);
    std::filesystem::remove_all(dataDir);
    return f;
}

void BM_Autopilot(benchmark::State& state) {
    const int index = static_cast<int>(state.range(0));
    RunFigures f;
    for (auto _ : state) {
        f = PlayLevel(index);
        state.SetIterationTime(f.wallSeconds);
    }
    state.counters["game_s"] = f.gameSeconds;
    state.counters["ratio"] = f.gameSeconds / f.wallSeconds;
    state.counters["ratio_play"] = f.playWallSeconds > 0 ? f.playGameSeconds / f.playWallSeconds : 0;
    state.counters["start_ms"] = f.startWallSeconds * 1000;
    if (!f.won) state.SkipWithError("the autopilot did not win the level");
}

// The length of the shipped level order, 0 when it cannot be read.
int LevelsInOrder() {
    std::ifstream in(std::filesystem::path(STORMWALK_ASSETS_DIR) / "Config/GameConfig.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const json::ParseResult r = json::Parse(text.str());
    const Value* config = r.value ? r.value->Find("value") : nullptr;
    const Value* order = config ? config->Find("levelOrder") : nullptr;
    return order && order->isArray() ? static_cast<int>(order->array().size()) : 0;
}

// Keeps the medians to print the ratios after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    struct Figures {
        double ratio = 0, play = 0, game = 0, start = 0;
    };
    std::map<int, Figures> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.aggregate_name != "median") continue;
            const int level = std::atoi(r.run_name.args.c_str());
            auto counter = [&](const char* key) {
                auto it = r.counters.find(key);
                return it == r.counters.end() ? 0.0 : double(it->second);
            };
            medians[level] = {counter("ratio"), counter("ratio_play"), counter("game_s"), counter("start_ms")};
        }
    }
};

}  // namespace
}  // namespace sw::bench

int main(int argc, char** argv) {
    sw::log::SetConsoleLevel(3);  // the game's chatter would time the terminal
    // Every level of the order, as many as the configuration lists.
    const int levels = sw::bench::LevelsInOrder();
    if (levels <= 0) {
        std::fprintf(stderr, "no level order in %s/Config/GameConfig.json\n", STORMWALK_ASSETS_DIR);
        return 1;
    }
    benchmark::RegisterBenchmark("Autopilot/Level", sw::bench::BM_Autopilot)
    ->DenseRange(1, levels)
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
    sw::bench::RatioReporter reporter;
    if (!sw::bench::RunBenchmarks(argc, argv, reporter)) return 1;
    std::printf("\nmedian game time ÷ wall time (goal >= 300)\n");
    std::printf("level  game [s]   whole run   play alone   (wall time before the play [ms])\n");
    for (const auto& [level, m] : reporter.medians)
        std::printf("%5d  %8.1f  %10.0f  %10.0f   (%.1f)\n", level, m.game, m.ratio, m.play, m.start);
    return 0;
}
