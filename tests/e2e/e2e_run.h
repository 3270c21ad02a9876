#pragma once
// A whole run of the game in process, headless, as the executable makes it: the world with
// every service, the play session (and its autopilot) at the joystick, the splash first.
// The session's result lines are kept in a string.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/autopilot/play_session.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "platform/input/autopilot_input.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"

namespace sw::e2e {

class GameRun {
public:
    // Builds the world on a fresh data folder named name; before (optional) may change the
    // loaded record before the splash starts; drawn: with the OpenGL renderer offscreen (the
    // null renderer where no context opens) instead of the null one.
    GameRun(const std::string& name, PlaySessionOptions options, uint64_t seed = 7,
            const std::function<void(GlobalVars&)>& before = {}, bool drawn = false) {
        dataDir_ = std::filesystem::path(::testing::TempDir()) / ("sw-e2e-" + name);
        std::filesystem::remove_all(dataDir_);
        out_ = ::open_memstream(&buffer_, &size_);
        AppOptions app;
        app.headless = true;
        app.seed = seed;
        app.assetsDir = STORMWALK_ASSETS_DIR;
        app.dataDir = dataDir_.string();
        if (drawn) app.screenshot = (dataDir_ / "frame.png").string();  // asks for the offscreen renderer
        world_ = GameApp::BuildWorld(app);
        session_ = std::make_unique<PlaySession>(std::move(options), out_);
        session_->Prepare(*world_);
        auto& pilot = world_->GetService<InputService>()->AddSource(std::make_unique<AutopilotInput>());
        pilot.SetProvider([this](const PollContext&) { return session_->Poll(*world_); });
        if (before) before(*GlobalVars::FindOrCreate(*world_));
        world_->LoadSceneNow("Splash");
    }
    ~GameRun() {
        if (out_) std::fclose(out_);
        std::free(buffer_);
    }

    // Steps frames until the session is done or maxFrames have run; returns the frames run.
    int64_t RunUntilDone(int64_t maxFrames) {
        int64_t n = 0;
        while (!session_->done() && n < maxFrames) {
            world_->Step(1.0 / 60.0);
            ++n;
        }
        return n;
    }
    // Steps until ready() holds or maxFrames have run; returns whether it held.
    bool RunUntil(const std::function<bool(World&)>& ready, int64_t maxFrames) {
        for (int64_t n = 0; n < maxFrames; ++n) {
            if (ready(*world_)) return true;
            world_->Step(1.0 / 60.0);
        }
        return ready(*world_);
    }

    // The result lines printed so far.
    std::string lines() {
        std::fflush(out_);
        return std::string(buffer_ ? buffer_ : "", size_);
    }
    World& world() { return *world_; }
    PlaySession& session() { return *session_; }
    GlobalVars& globals() { return *GlobalVars::FindOrCreate(*world_); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* out_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<PlaySession> session_;
};

// Options for the autopilot to play level index of the order once.
inline PlaySessionOptions OneLevel(int index, double maxSeconds = 180) {
    PlaySessionOptions o;
    o.autoplay = true;
    o.level = index;
    o.maxSeconds = maxSeconds;
    return o;
}

// Returns the shipped level order.
inline std::vector<int> LevelOrder() {
    GameRun probe("order", PlaySessionOptions{});
    return probe.globals().gameConfig->levelOrder;
}

}  // namespace sw::e2e
