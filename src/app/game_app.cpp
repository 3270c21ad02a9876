/*
 * Builds the world and drives one run from the flags to the exit code. BuildWorld registers the
 * types, sets the layers, creates the backends and installs the systems, in an order that later
 * steps rely on. Run settles the options first because BuildWorld reads them, then prepares the
 * play session, connects input, loads the scene and hands the world to the headless or desktop
 * runner. After the loop it finishes the session, saves a screenshot if asked and sends the quit
 * notice, all while the world still exists.
 */
#include "app/game_app.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/autopilot/play_session.h"
#include "app/backend_factory.h"
#include "app/demo/spinner.h"
#include "game/game_types.h"
#include "core/global_vars.h"
#include "platform/animation/animation_install.h"
#include "platform/animation/ragdoll_registration.h"
#include "platform/app/desktop_runner.h"
#include "platform/app/headless_runner.h"
#include "platform/app/particle_collision_system.h"
#include "platform/app/window_input_bridge.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio.h"
#include "platform/device/analytics.h"
#include "platform/device/application.h"
#include "platform/device/device_system.h"
#include "platform/device/haptics.h"
#include "platform/device/notifications.h"
#include "platform/fracture/fracture_registration.h"
#include "platform/input/autopilot_input.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/navigation/navigation_system.h"
#include "platform/physics/physics_system.h"
#include "platform/render/render_system.h"
#include "platform/ui/ui_rendering.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/layer_table.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/data_directory.h"
#include "platform/services/preferences.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/ui_system.h"

namespace sw {

namespace {

constexpr const char* kStartScene = "Splash";
constexpr const char* kLayerTable = "Config/Layers";

// Follows the link to the running binary, so the result does not depend on the folder the program
// was started from. The error code overload turns a failed read into a fallback to the working
// directory instead of an exception.
std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

// The generated sound bank: next to the assets when installed, else in the build tree.
std::vector<std::filesystem::path> SoundFolders(const std::filesystem::path& assetsRoot) {
    // The assets root comes first in the list; the installed bank joins it only if its folder
    // exists, and the build tree's whenever the macro is defined, so one to three folders come
    // back.
    std::vector<std::filesystem::path> folders{assetsRoot};
    const auto installed = ExecutableDir() / ".." / "share" / "stormwalk" / "generated_assets";
    if (std::filesystem::is_directory(installed)) folders.push_back(installed);
#ifdef STORMWALK_SOUND_BANK_DIR
    folders.emplace_back(STORMWALK_SOUND_BANK_DIR);
#endif
    return folders;
}

// The game's layer table. An assets folder without one (a test fixture) leaves the layers
// unnamed; a broken one throws AssetError.
LayerTable LoadLayers(AssetDatabase& assets) {
    if (!assets.Exists(kLayerTable)) {
        std::string line = "no layer table (";
        line.append(kLayerTable).append(") in ").append(assets.root().string()).append(": layers are numbers only");
        log::Info(line);
        return {};
    }
    // Dereferencing copies the table, so the caller gets its own rather than a reference into the
    // loaded asset.
    return *assets.Load<LayerTable>(kLayerTable);
}

// Reads only the environment and opens no connection. A variable that is set but empty counts as
// absent, and either X11 or Wayland is enough.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

void RegisterAllTypes(TypeRegistry& types) {
    RegisterUiTypes(types);
    NavigationSystem::RegisterTypes(types);
    RenderSystem::RegisterTypes(types);
    RegisterFractureTypes(types);
    RegisterRagdollTypes(types);
    RegisterGameTypes(types);
    RegisterComponent<Spinner>(types, "Spinner");
}

std::unique_ptr<World> GameApp::BuildWorld(const AppOptions& options) {
    WorldOptions wo;
    wo.assetsRoot = AssetDatabase::FindRoot(options.assetsDir, ExecutableDir());
    wo.seed = options.seed;
    auto world = std::make_unique<World>(wo);
    RegisterAllTypes(world->types());
    world->SetLayers(LoadLayers(world->assets()));  // before the physics backend takes its layers
    // Resolved once, so that the preferences and the desktop device services work in the same
    // folder.
    const std::filesystem::path dataDir = DataDirectory::Resolve(options.dataDir);
    Backends backends = CreateBackends(options, world->layers(), dataDir);
    world->SetService(std::make_unique<Preferences>(dataDir));
    world->SetService<Calendar>(std::make_unique<SystemCalendar>());

    InputSystem::Install(*world);
    PhysicsSystem::Install(*world, std::move(backends.physics));
    ParticleCollisionSystem::Install(*world);  // after physics: its steps test the poses just simulated
    UiSystem::Install(*world);  // after input: its poll reads this frame's pointer
    NavigationSystem::Install(*world, std::move(backends.navigation));
    InstallAnimation(*world);
    RenderSystem::Install(*world, std::move(backends.renderer), std::move(backends.window));
    InstallUiRendering(*world);  // after the interface and render systems
    AudioSystem::Install(*world, std::move(backends.audio), SoundFolders(wo.assetsRoot));
    DeviceSystem::Install(*world, std::move(backends.device));
    return world;
}

int GameApp::Run() {
    // The fallback edits options_ itself, before BuildWorld, so the backends, the session and the
    // choice of runner agree. With level 0 and levels 0 it sets levels to 3; with level 5 and
    // levels 0 both stay as given.
    if (!options_.headless && !HasDisplay()) {
        options_.headless = true;
        options_.autoplay = true;
        // Nobody is watching: the autopilot plays the first three levels unless told otherwise.
        if (options_.level == 0 && options_.levels == 0) options_.levels = 3;
        log::Info("no display: running headless with the autopilot");
    }
    std::unique_ptr<World> world = BuildWorld(options_);
    WindowInputBridge::Connect(*world);

    PlaySessionOptions play;
    play.autoplay = options_.autoplay;
    play.level = options_.level;
    play.levels = options_.levels;
    play.maxSeconds = options_.maxSeconds;
    PlaySession session(play);
    // A positive result ends the run with the code from LevelOutOfRange, before any input source
    // is added or scene loaded.
    if (const int levels = session.Prepare(*world); levels > 0) return LevelOutOfRange(levels);
    if (const Preferences* store = world->GetService<Preferences>())
        log::Info("progress is saved in " + store->file().parent_path().string());
    // The session looks at every frame before the game does; with --autoplay its pilot holds the joystick.
    if (InputService* input = world->GetService<InputService>()) {
        auto& pilot = input->AddSource(std::make_unique<AutopilotInput>());
        // The callback holds the session by reference and the world by bare pointer, so it may be
        // called only while both locals of Run are alive.
        pilot.SetProvider([&session, w = world.get()](const PollContext&) { return session.Poll(*w); });
    }

    // A scene named in the options replaces the default start scene.
    const std::string scene = options_.scene.empty() ? kStartScene : options_.scene;
    world->LoadSceneNow(scene);
    log::Info("scene " + scene + " loaded from " + world->assets().root().string());

    int64_t frames = 0;
    if (options_.headless) {
        HeadlessRun run;
        run.frames = options_.frames;
        frames = HeadlessRunner::Run(*world, run);
    } else {
        frames = DesktopRunner::Run(*world, options_.frames);
    }
    // Finish runs before the exit code is read. A screenshot that fails further down overrides
    // that code with 1, whatever the session reported.
    session.Finish(*world);
    int code = session.exitCode();
    if (!options_.screenshot.empty()) {
        // Saved after the last frame and before the quit notice. A world with no render system
        // takes the same error path as a failed save.
        RenderSystem* render = RenderSystem::Of(*world);
        if (render && render->SaveScreenshot(options_.screenshot) == RenderStatus::Ok) {
            log::Info("screenshot written to " + options_.screenshot);
        } else {
            log::Error("the screenshot could not be written to " + options_.screenshot);
            code = 1;
        }
    }
    world->SendApplicationQuit();
    log::Info("ran " + std::to_string(frames) + " frames (" + std::to_string(world->clock().time()) + " s of game time)" +
              (options_.headless ? " headless" : ""));
    return code;
}

}  // namespace sw
