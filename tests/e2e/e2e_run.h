#pragma once
// A whole run of the game in process, headless, as the executable makes it: the world with
// every service, the play session (and its autopilot) at the joystick, the splash first.
// The session's result lines are kept in a string. Hooks run after every frame; in an
// autopilot run one of them projects the player and the run fails its test, when it ends,
// if the player ever left the screen box while the follow camera held the view.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/autopilot/play_session.h"
#include "framing_watch.h"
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
    // null renderer where no context opens) instead of the null one; mixed: sound mixed in
    // memory (the --audio-out backend) instead of none.
    GameRun(const std::string& name, PlaySessionOptions options, uint64_t seed = 7,
            const std::function<void(GlobalVars&)>& before = {}, bool drawn = false, bool mixed = false) {
        // The process id keeps runs of other test processes (ctest -j, other checkouts) apart.
        dataDir_ = std::filesystem::path(::testing::TempDir()) / ("sw-e2e-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dataDir_);
        out_ = ::open_memstream(&buffer_, &size_);
        AppOptions app;
        app.headless = true;
        app.seed = seed;
        app.assetsDir = STORMWALK_ASSETS_DIR;
        app.dataDir = dataDir_.string();
        if (drawn) app.screenshot = (dataDir_ / "frame.png").string();  // asks for the offscreen renderer
        if (mixed) app.audioOut = (dataDir_ / "heard.wav").string();   // asks for the mixing backend
        world_ = GameApp::BuildWorld(app);
        const bool autoplay = options.autoplay;
        session_ = std::make_unique<PlaySession>(std::move(options), out_);
        session_->Prepare(*world_);
        auto& pilot = world_->GetService<InputService>()->AddSource(std::make_unique<AutopilotInput>());
        pilot.SetProvider([this](const PollContext&) { return session_->Poll(*world_); });
        if (before) before(*GlobalVars::FindOrCreate(*world_));
        if (autoplay) {
            framing_ = std::make_unique<FramingWatch>();
            OnFrame([this](World& w) { framing_->Frame(w); });
        }
        world_->LoadSceneNow("Splash");
    }
    ~GameRun() {
        if (framing_) {
            EXPECT_EQ(framing_->outside(), 0) << framing_->Report();
        }
        if (out_) std::fclose(out_);
        std::free(buffer_);
        world_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
    }

    // Steps frames until the session is done or maxFrames have run; returns the frames run.
    int64_t RunUntilDone(int64_t maxFrames) {
        int64_t n = 0;
        while (!session_->done() && n < maxFrames) {
            Step();
            ++n;
        }
        return n;
    }
    // Steps until ready() holds or maxFrames have run; returns whether it held.
    bool RunUntil(const std::function<bool(World&)>& ready, int64_t maxFrames) {
        for (int64_t n = 0; n < maxFrames; ++n) {
            if (ready(*world_)) return true;
            Step();
        }
        return ready(*world_);
    }

    // Steps n frames (the hooks run after each).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    // Calls hook after every frame this run steps from now on.
    void OnFrame(std::function<void(World&)> hook) { hooks_.push_back(std::move(hook)); }
    // Returns the framing watch of an autopilot run (null otherwise).
    const FramingWatch* framing() const { return framing_.get(); }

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
    void Step() {
        world_->Step(1.0 / 60.0);
        for (auto& hook : hooks_) hook(*world_);
    }

    std::filesystem::path dataDir_;
    char* buffer_ = nullptr;
    size_t size_ = 0;
    std::FILE* out_ = nullptr;
    std::unique_ptr<World> world_;
    std::unique_ptr<PlaySession> session_;
    std::vector<std::function<void(World&)>> hooks_;
    std::unique_ptr<FramingWatch> framing_;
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

// Returns the place (1-based) of a level template in the shipped order, 0 when it is not in it.
inline int PlaceOf(int levelTemplate) {
    const std::vector<int> order = LevelOrder();
    const auto it = std::find(order.begin(), order.end(), levelTemplate);
    return it == order.end() ? 0 : static_cast<int>(it - order.begin()) + 1;
}

}  // namespace sw::e2e
