#pragma once
// A test fixture on the shipped game's world for tests that reach it as `world` and its
// options as `options`: headless on the shipped assets with a data folder of the running
// test's own, built in SetUp and removed in TearDown. A fixture that changes options does so
// before it calls GameWorldFixture::SetUp. Base is the gtest base (::testing::Test, or
// ::testing::TestWithParam<Case> for a table of cases).

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/game_app.h"
#include "level/game_play_manager.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world.h"
#include "support/world_runner.h"

namespace sw::testing {

template <class Base = ::testing::Test>
class GameWorldFixture : public Base {
protected:
    // Names the data folder by prefix (and the running test).
    explicit GameWorldFixture(const std::string& prefix) : options(GameOptions(prefix)) {}

    void SetUp() override { world = GameApp::BuildWorld(options); }
    void TearDown() override {
        world.reset();
        std::filesystem::remove_all(options.dataDir);
    }

    // Adds a scripted stick and keys to the world's input, kept as script.
    ScriptedInput& AddScript() {
        script = &world->GetService<InputService>()->AddSource(std::make_unique<ScriptedInput>());
        return *script;
    }

    // Loads the scene, runs frames of its start and keeps its gameplay manager and player as
    // gpm and player (the test fails when either is missing).
    void StartScene(const std::string& scene, int frames = 2) {
        world->LoadSceneNow(scene);
        RunFrames(*world, frames);
        FindPlay();
    }
    // Starts the level scene at level index levelInd, as StartScene.
    void StartLevel(int levelInd, int frames = 2) {
        LoadLevel(*world, levelInd, frames);
        FindPlay();
    }

    // Keeps the loaded scene's gameplay manager and player as gpm and player (the test fails
    // when either is missing).
    void FindPlay() {
        gpm = world->FindObjectOfType<GamePlayManager>();
        ASSERT_NE(gpm, nullptr);
        player = dynamic_cast<PlayerController*>(gpm->_playerController.get());
        ASSERT_NE(player, nullptr);
    }

    AppOptions options;
    std::unique_ptr<World> world;
    ScriptedInput* script = nullptr;
    GamePlayManager* gpm = nullptr;
    PlayerController* player = nullptr;
};

}  // namespace sw::testing
