#pragma once
// The shipped game's world for tests: headless, the shipped assets, a data folder of its own
// (named after the running test, removed afterwards), and the level scene loaded on request.

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw::testing {

// Returns a data folder for the running test under the temporary folder, named by prefix
// (a case of a table, "Name/3", gets "Name_3": one folder, removed whole).
inline std::string TestDataDir(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? info->name() : "none";
    std::replace(name.begin(), name.end(), '/', '_');
    return (std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name)).string();
}

// Headless options on the shipped assets with a fresh data folder.
inline AppOptions GameOptions(const std::string& prefix) {
    AppOptions options;
    options.headless = true;
    options.assetsDir = STORMWALK_ASSETS_DIR;
    options.dataDir = TestDataDir(prefix);
    std::filesystem::remove_all(options.dataDir);
    return options;
}

// Returns the place (levelInd, from 1) of level template number in the world's level order, or
// 0 when the order lacks it: tests name levels by template, so a level added to the order
// does not move them.
inline int PlaceOf(World& world, int number) {
    const GlobalVars* g = GlobalVars::FindOrCreate(world);
    if (!g || !g->gameConfig) return 0;
    const auto& order = g->gameConfig->levelOrder;
    const auto it = std::find(order.begin(), order.end(), number);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

// Loads the level scene at level index levelInd, runs its start, returns its manager.
inline GamePlayManager* LoadLevel(World& world, int levelInd, int frames = 2) {
    GlobalVars::FindOrCreate(world)->gameData->levelInd = levelInd;
    world.LoadSceneNow("Level");
    RunFrames(world, frames);
    return world.FindObjectOfType<GamePlayManager>();
}

class GameWorld {
public:
    explicit GameWorld(AppOptions options) : dataDir_(options.dataDir), world_(GameApp::BuildWorld(options)) {}
    explicit GameWorld(const std::string& prefix) : GameWorld(GameOptions(prefix)) {}
    ~GameWorld() {
        world_.reset();
        std::filesystem::remove_all(dataDir_);
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    World& world() { return *world_; }
    World* operator->() { return world_.get(); }
    GlobalVars& globals() { return *GlobalVars::FindOrCreate(*world_); }

        // Loads the level scene at level index levelInd, runs its start, returns its manager.
    GamePlayManager* LoadLevel(int levelInd, int frames = 2) { return testing::LoadLevel(*world_, levelInd, frames); }

private:
    std::string dataDir_;
    std::unique_ptr<World> world_;
};

}  // namespace sw::testing
