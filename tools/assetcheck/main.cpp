// Loads every asset under the assets folder the way the game would: templates are
// instantiated, scenes loaded, records read, everything else loaded by its kind.
// Prints one line per broken asset and exits with 1 when any is broken.

#include <cstdio>
#include <string>

#include "app/app_options.h"
#include "app/game_app.h"
#include "platform/assets/asset_database.h"
#include "platform/assets/template_asset.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

int main(int argc, char** argv) {
    sw::AppOptions options;
    if (argc > 1) options.assetsDir = argv[1];
    options.headless = true;  // no window, no sound device, recording device services
    options.dataDir = (std::filesystem::temp_directory_path() / "stormwalk-assetcheck").string();
    sw::log::SetConsoleLevel(2);

    auto probe = sw::GameApp::BuildWorld(options);
    const std::vector<std::string> paths = probe->assets().List();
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
                world->Instantiate(path);
            } else {
                db.Load(path, typeid(void));
            }
            world->Step(1.0 / 60);  // the created and started hooks of what was built
        } catch (const std::exception& e) {
            std::fprintf(stderr, "assetcheck: %s\n", e.what());
            ++broken;
        }
    }
    std::printf("assetcheck: %zu assets, %d broken\n", paths.size(), broken);
    return broken == 0 ? 0 : 1;
}
