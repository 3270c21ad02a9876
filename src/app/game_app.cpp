#include "app/game_app.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/demo/spinner.h"
#include "core/game_types.h"
#include "platform/animation/animation_install.h"
#include "platform/app/headless_runner.h"
#include "platform/audio/audio_factory.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/audio.h"
#include "platform/device/analytics.h"
#include "platform/device/application.h"
#include "platform/device/device_system.h"
#include "platform/device/haptics.h"
#include "platform/device/notifications.h"
#include "platform/input/input_system.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/navigation_system.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/data_directory.h"
#include "platform/services/preferences.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/ui_system.h"

namespace sw {

namespace {

constexpr const char* kStartScene = "Demo";

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

// The generated sound bank: next to the assets when installed, else in the build tree.
std::vector<std::filesystem::path> SoundFolders(const std::filesystem::path& assetsRoot) {
    std::vector<std::filesystem::path> folders{assetsRoot};
    const auto installed = ExecutableDir() / ".." / "share" / "stormwalk" / "generated_assets";
    if (std::filesystem::is_directory(installed)) folders.push_back(installed);
#ifdef STORMWALK_SOUND_BANK_DIR
    folders.emplace_back(STORMWALK_SOUND_BANK_DIR);
#endif
    return folders;
}

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

void RegisterAllTypes(TypeRegistry& types) {
    RegisterUiTypes(types);
    NavigationSystem::RegisterTypes(types);
    RegisterGameTypes(types);
    RegisterComponent<Spinner>(types, "Spinner");
}

std::unique_ptr<World> GameApp::BuildWorld(const AppOptions& options) {
    WorldOptions wo;
    wo.assetsRoot = AssetDatabase::FindRoot(options.assetsDir, ExecutableDir());
    wo.seed = options.seed;
    auto world = std::make_unique<World>(wo);
    RegisterAllTypes(world->types());
    const std::filesystem::path dataDir = DataDirectory::Resolve(options.dataDir);
    world->SetService(std::make_unique<Preferences>(dataDir));
    world->SetService<Calendar>(std::make_unique<SystemCalendar>());

    InputSystem::Install(*world);
    UiSystem::Install(*world);  // after input: its poll reads this frame's pointer
    NavigationSystem::Install(*world, std::make_unique<DetourNavigation>());
    InstallAnimation(*world);
    // Headless runs make no sound and touch no device.
    AudioOptions audio;
    audio.backend = options.headless ? AudioBackendChoice::Null : AudioBackendChoice::Device;
    AudioSystem::Install(*world, CreateAudioService(audio).audio, SoundFolders(wo.assetsRoot));
    DeviceSystem::Install(*world, options.headless ? DeviceServices::Recording() : DeviceServices::Desktop(dataDir));
    return world;
}

int GameApp::Run() {
    bool headless = options_.headless;
    if (!headless && !HasDisplay()) {
        headless = true;
        options_.autoplay = true;
        log::Info("no display: running headless with the autopilot");
    }
    if (!headless) {
        // The window and renderer are not part of this build yet.
        log::Info("this build has no renderer yet: running the world headless");
        headless = true;
    }
    if (!options_.screenshot.empty()) log::Warn("--screenshot needs the renderer, which this build lacks");

    std::unique_ptr<World> world = BuildWorld(options_);
    const std::string scene = options_.scene.empty() ? kStartScene : options_.scene;
    world->LoadSceneNow(scene);
    log::Info("scene " + scene + " loaded from " + world->assets().root().string());

    HeadlessRun run;
    run.frames = options_.frames;
    const int64_t frames = HeadlessRunner::Run(*world, run);
    world->SendApplicationQuit();
    log::Info("ran " + std::to_string(frames) + " frames (" + std::to_string(world->clock().time()) +
              " s of game time) headless");
    return 0;
}

}  // namespace sw
