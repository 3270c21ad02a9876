// Loads every asset under the assets folder the way the game would: templates are
// instantiated, scenes loaded, records read, everything else loaded by its kind. Every world
// is built with the folder's layer table (Config/Layers), so a broken one is reported first.
// Level templates (with a walkable NavSurface) must have a fresh bake beside them, their
// NavSurfaces must be bakeable, and every .nav file must belong to such a level.
// Every level the configuration's order names must exist with loadable navigation.
// Prints one line per broken asset and exits with 1 when any is broken, 64 when the folder
// named does not exist.

#include <cstdio>
#include <exception>
#include <memory>
#include <set>
#include <string>

#include "app/app_options.h"
#include "app/game_app.h"
#include "platform/assets/asset_database.h"
#include "platform/cli/command_line.h"
#include "core/game_config.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/nav_surface_geometry.h"
#include "platform/navigation/navigation_system.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_image.h"

namespace {

// Checks what a template yields for navigation; returns what is wrong, or "". Levels go
// into levels. The geometry is read right after instantiation, as navbake reads it.
std::string CheckNavigation(sw::AssetDatabase& db, const std::string& path, sw::Object& tree,
                            std::set<std::string>& levels) {
    const sw::NavSurfaceGeometry nav = sw::GatherNavGeometry(tree);
    if (nav.isLevel()) levels.insert(path);
    std::string wrong;
    for (const std::string& problem : nav.problems) wrong += (wrong.empty() ? "" : "; ") + problem;
    if (!wrong.empty()) return sw::AssetError(db.FileOf(path), "", wrong).what();
    if (!nav.isLevel()) return "";
    const std::filesystem::path file = sw::LevelNavFile(db.root(), path);
    const sw::NavDataFreshness f =
        sw::CheckNavData(sw::ReadNavFile(file), sw::HashNavBakeInput(nav.geometry, sw::NavBakeSettings{}));
    if (f == sw::NavDataFreshness::Fresh) return "";
    return file.string() + ": " + sw::ToString(f) + " navigation data for " + path + " (run navbake --assets " +
           db.root().string() + " --all)";
}

}  // namespace

// Sounds and sprites are named by resource path in plain string fields: each named one
// must exist (sounds in the assets or the generated sound bank).
int CheckFilesNamed(sw::World& world, const std::string& file) {
    int missing = 0;
    const sw::ClipLibrary* clips = world.GetService<sw::ClipLibrary>();
    for (sw::Object* root : world.Roots()) {
        for (sw::AudioSource* a : root->GetComponentsInChildren<sw::AudioSource>(true)) {
            if (a->clip().empty() || (clips && !clips->FileOf(a->clip()).empty())) continue;
            std::fprintf(stderr, "assetcheck: %s: %s plays a missing sound \"%s\"\n", file.c_str(),
                         a->object().name().c_str(), a->clip().c_str());
            ++missing;
        }
        for (sw::UiImage* image : root->GetComponentsInChildren<sw::UiImage>(true)) {
            if (image->sprite.empty() || world.assets().Exists(image->sprite)) continue;
            std::fprintf(stderr, "assetcheck: %s: %s shows a missing sprite \"%s\"\n", file.c_str(),
                         image->object().name().c_str(), image->sprite.c_str());
            ++missing;
        }
    }
    return missing;
}

// Every level the configuration's order names must exist as a template, with navigation
// the game can load (the same load the level start makes).
int CheckLevelOrder(sw::World& world, const std::string& path) {
    sw::AssetDatabase& db = world.assets();
    const sw::Value* type = db.Document(path).Find("type");
    if (!type || !type->isString() || type->asString() != "GameConfig") return 0;
    auto config = db.Load<sw::GameConfig>(path);
    int missing = 0;
    for (size_t i = 0; i < config->levelOrder.size(); ++i) {
        const std::string level = "Levels/Level" + std::to_string(config->levelOrder[i]);
        const std::string at = db.FileOf(path) + " at " + sw::GameConfig::LevelOrderPointer(i);
        if (!db.Exists(level) || db.KindOf(level) != "template") {
            std::fprintf(stderr, "assetcheck: %s: no level template \"%s\"\n", at.c_str(), level.c_str());
            ++missing;
            continue;
        }
        sw::NavigationSystem* nav = world.GetSystem<sw::NavigationSystem>();
        const sw::NavLoadResult loaded =
            nav ? nav->LoadLevelNavMesh(level) : sw::NavLoadResult{sw::NavLoadStatus::Unreadable, "no navigation service"};
        if (loaded.ok()) continue;
        std::fprintf(stderr, "assetcheck: %s: no usable navigation for \"%s\": %s\n", at.c_str(), level.c_str(),
                     loaded.message.c_str());
        ++missing;
    }
    return missing;
}

int main(int argc, char** argv) {
    sw::AppOptions options;
    sw::CommandLine cli("assetcheck", "Loads every asset of the assets folder as the game would and reports the broken ones.");
    cli.Positional("assets", options.assetsDir, "The assets folder (default: the game's)")
        .Footer("Exit codes: 0 nothing broken, 1 an asset is broken (one line each on standard error), 64 a usage error.");
    if (int code = cli.Parse(argc, argv); code >= 0) return code;
    if (std::error_code ec; !options.assetsDir.empty() && !std::filesystem::is_directory(options.assetsDir, ec))
        return cli.UsageError("no assets folder \"" + options.assetsDir + "\"");
    options.headless = true;  // no window, no sound device, recording device services
    options.dataDir = (std::filesystem::temp_directory_path() / "stormwalk-assetcheck").string();
    sw::log::SetConsoleLevel(2);

    std::unique_ptr<sw::World> probe;
    try {
        probe = sw::GameApp::BuildWorld(options);
    } catch (const std::exception& e) {
        // Every world is built with the layer table: when it is broken, nothing else can load.
        std::fprintf(stderr, "assetcheck: %s\n", e.what());
        std::printf("assetcheck: no asset checked, 1 broken\n");
        return 1;
    }
    const std::vector<std::string> paths = probe->assets().List();
    std::set<std::string> navLevels;  // levels, and broken assets that may be levels
    int broken = 0;
    for (const std::string& path : paths) {
        try {
            // A fresh world each time: one asset's objects never hide another's errors.
            auto world = sw::GameApp::BuildWorld(options);
            sw::AssetDatabase& db = world->assets();
            const std::string kind = db.FileOf(path).ends_with(".json") ? db.KindOf(path) : "";
            if (kind == "scene") {
                if (path.rfind("Scenes/", 0) != 0) throw sw::AssetError(db.FileOf(path), "", "scenes live under Scenes/");
                world->LoadSceneNow(path.substr(7));
            } else if (kind == "template") {
                sw::Object* tree = world->Instantiate(path);
                if (const std::string nav = CheckNavigation(db, path, *tree, navLevels); !nav.empty()) {
                    std::fprintf(stderr, "assetcheck: %s\n", nav.c_str());
                    ++broken;
                }
            } else {
                db.Load(path, typeid(void));
                if (kind == "record") broken += CheckLevelOrder(*world, path);
            }
            world->Step(1.0 / 60);  // the created and started hooks of what was built
            broken += CheckFilesNamed(*world, db.FileOf(path));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetcheck: %s\n", e.what());
            ++broken;
            navLevels.insert(path);  // its .nav, if any, is not reported a second time
        }
    }
    for (const std::string& path : sw::ListNavFiles(probe->assets().root())) {
        if (navLevels.count(path)) continue;
        std::fprintf(stderr, "assetcheck: %s: navigation data without a level template with a walkable NavSurface\n",
                     sw::LevelNavFile(probe->assets().root(), path).string().c_str());
        ++broken;
    }
    std::printf("assetcheck: %zu assets, %d broken\n", paths.size(), broken);
    return broken == 0 ? 0 : 1;
}
