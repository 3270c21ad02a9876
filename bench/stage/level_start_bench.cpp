// The level start of the largest level (template Level7, fifth of the order), headless, one core:
//  - Cold/Process: exec of the game to its first frame of play, through the splash (the splash
//    preloads the characters' templates, controllers and clips behind its logo), as a process;
//    the splash's and fader's authored waits are frames of game time, run as fast as they go.
//  - Cold/LevelOnly: the same process started in the level scene (no splash): everything loads at
//    the level start.
//  - Splash/InProcess: in one world, the splash's frames up to the level's activation.
//  - Level/AfterSplash: in the same world, the level start itself (its activation to its first
//    frame of play): the level's own work.
//  - Level/Warm: a later level start of the same process (the level played again).
//  - JsonBaseline: the time to parse the JSON documents the process read up to its first frame of
//    play, printed beside the figures (goal: a level start ≤ 40 ms).
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/app_options.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/reflect/json.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kLevel = 5;  // Level7, the largest, fifth of the order
constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 3000;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

fs::path DataDir(const char* what) {
    return fs::temp_directory_path() / ("stormwalk-levelstart-" + std::to_string(::getpid()) + "-" + what);
}

AppOptions Options(const fs::path& data) {
    AppOptions o;
    o.headless = true;
    o.assetsDir = STORMWALK_ASSETS_DIR;
    o.dataDir = data.string();
    o.level = kLevel;
    return o;
}

// True once the level's gameplay manager has built the level (its start has run).
bool LevelStarted(World& w) {
    if (w.sceneName() != "Level") return false;
    const GamePlayManager* gpm = w.FindObjectOfType<GamePlayManager>();
    return gpm && gpm->_levelManager;
}

// Steps until the level has started, then the first frame of play; returns the frames stepped.
int StepToPlay(World& w) {
    int frames = 0;
    while (!LevelStarted(w) && frames < kMaxFrames) {
        w.Step(kFrame);
        ++frames;
    }
    w.Step(kFrame);
    return frames + 1;
}

// The game's world as the executable makes it, at the splash, the level chosen as --level does.
std::unique_ptr<World> SplashWorld(const fs::path& data) {
    std::unique_ptr<World> w = GameApp::BuildWorld(Options(data));
    GlobalVars::FindOrCreate(*w)->gameData->levelInd = kLevel - 1;
    w->LoadSceneNow("Splash");
    return w;
}

// Frames from the splash to the first frame of play, found once in process.
int FramesToPlay() {
    static const int frames = [] {
        const fs::path data = DataDir("count");
        fs::remove_all(data);
        std::unique_ptr<World> w = SplashWorld(data);
        const int n = StepToPlay(*w);
        w.reset();
        fs::remove_all(data);
        return n;
    }();
    return frames;
}

std::string Executable() { return STORMWALK_EXECUTABLE; }

// Runs the game as a process; returns its wall time [ms], or a negative number when it failed.
double RunProcess(const std::vector<std::string>& args) {
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> argv;
        static std::string exe = Executable();
        argv.push_back(exe.data());
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) ::_exit(126);
        ::execv(exe.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    const double ms = Ms(t0, Clock::now());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

void BM_ColdProcess(benchmark::State& state, bool splash) {
    const fs::path data = DataDir(splash ? "process" : "levelonly");
    const int frames = splash ? FramesToPlay() : 2;
    std::vector<std::string> args = {"--headless", "--level", std::to_string(kLevel), "--frames", std::to_string(frames),
                                     "--data-dir", data.string()};
    if (!splash) args.insert(args.end(), {"--scene", "Level"});
    for (auto _ : state) {
        fs::remove_all(data);
        const double ms = RunProcess(args);
        if (ms < 0) {
            state.SkipWithError("the game did not run");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
    fs::remove_all(data);
    state.counters["frames"] = frames;
}
BENCHMARK_CAPTURE(BM_ColdProcess, Process, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);
BENCHMARK_CAPTURE(BM_ColdProcess, LevelOnly, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(9);

// The splash's frames to the level's activation, then the level start, in one world.
void BM_InProcess(benchmark::State& state) {
    const fs::path data = DataDir("inprocess");
    double splashMs = 0, levelMs = 0, warmMs = 0, parseMs = 0;
    size_t documents = 0, bytes = 0;
    for (auto _ : state) {
        fs::remove_all(data);
        std::unique_ptr<World> w = SplashWorld(data);
        const auto t0 = Clock::now();
        int frames = 0;
        while (w->sceneName() != "Level" && frames < kMaxFrames) {
            w->Step(kFrame);
            ++frames;
        }
        const auto t1 = Clock::now();
        StepToPlay(*w);
        const auto t2 = Clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        splashMs += Ms(t0, t1);
        levelMs += Ms(t1, t2);

        // The baseline: parsing every document read so far again.
        const AssetDatabase& db = w->assets();
        documents = db.parsedDocuments().size();
        bytes = db.parsedBytes();
        std::vector<std::string> texts;
        for (const std::string& path : db.parsedDocuments()) {
            std::ifstream in(db.root() / (path + ".json"), std::ios::binary);
            std::ostringstream ss;
            ss << in.rdbuf();
            texts.push_back(ss.str());
        }
        const auto p0 = Clock::now();
        for (const std::string& t : texts) benchmark::DoNotOptimize(json::Parse(t));
        parseMs += Ms(p0, Clock::now());

        // The same level again in the same process.
        GlobalVars::FindOrCreate(*w)->gameData->levelInd = kLevel - 1;
        const auto w0 = Clock::now();
        w->LoadSceneNow("Level");
        StepToPlay(*w);
        warmMs += Ms(w0, Clock::now());
        w.reset();
    }
    fs::remove_all(data);
    const double n = static_cast<double>(state.iterations());
    state.counters["splash_ms"] = splashMs / n;
    state.counters["level_ms"] = levelMs / n;
    state.counters["warm_ms"] = warmMs / n;
    state.counters["json_parse_ms"] = parseMs / n;
    state.counters["documents"] = static_cast<double>(documents);
    state.counters["json_kb"] = static_cast<double>(bytes) / 1024.0;
    std::printf("level start (Level7): splash %.1f ms, level after the splash %.1f ms, warm %.1f ms; "
                "parsing the %zu documents read (%.0f kB) takes %.1f ms; level / parse %.2f\n",
                splashMs / n, levelMs / n, warmMs / n, documents, static_cast<double>(bytes) / 1024.0, parseMs / n,
                parseMs > 0 ? levelMs / parseMs : 0.0);
}
BENCHMARK(BM_InProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace sw

int main(int argc, char** argv) {
    sw::log::SetConsoleLevel(2);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
