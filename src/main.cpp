// Stormwalk: the executable. See README.md for the flags and docs/architecture.md for
// how the pieces fit.

#include <cstdio>
#include <exception>

#include "app/app_options.h"
#include "app/game_app.h"
#include "platform/assets/asset_error.h"

int main(int argc, char** argv) {
    sw::AppOptions options;
    if (int code = sw::ParseAppOptions(argc, argv, options); code >= 0) return code;
    try {
        return sw::GameApp(options).Run();
    } catch (const sw::AssetError& e) {
        std::fprintf(stderr, "stormwalk: broken asset: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "stormwalk: %s\n", e.what());
        return 1;
    }
}
