#include "app/app_options.h"

#include <CLI/CLI.hpp>

namespace sw {

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App cli{"Stormwalk: a storm walks through the zombie city."};
    cli.add_flag("--headless", out.headless, "Run without a window (no rendering cost)");
    cli.add_flag("--autoplay", out.autoplay, "Let the autopilot steer the player");
    cli.add_option("--level", out.level, "Play level N of the level order (this run only; the saved progress is kept)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--levels", out.levels, "With --autoplay: stop after K level results")->check(CLI::PositiveNumber);
    cli.add_option("--max-seconds", out.maxSeconds, "With --autoplay: game seconds a level may take (default 300)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--seed", out.seed, "Seed of the game's random numbers");
    cli.add_option("--frames", out.frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", out.dataDir, "Folder for saves (default: $XDG_DATA_HOME/stormwalk)");
    cli.add_option("--assets", out.assetsDir, "Folder of the game's assets")->check(CLI::ExistingDirectory);
    cli.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE");
    cli.add_option("--scene", out.scene, "Start in scene NAME");
    cli.add_option("--width", out.width, "Window or picture width in pixels (default 540)")->check(CLI::Range(64, 8192));
    cli.add_option("--height", out.height, "Window or picture height in pixels (default 960)")->check(CLI::Range(64, 8192));
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    return -1;
}

}  // namespace sw
