#pragma once
// The executable's command line.

#include <cstdint>
#include <string>

namespace sw {

struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    int level = 0;             // > 0: play this level of the order (this run only); 0: the saved progress decides; -1: given below 1
    int levels = 0;            // > 0: with the autopilot, stop after this many level results
    double maxSeconds = 300;   // [s, game time] a level may take under the autopilot
    uint64_t seed = 1;
    int64_t frames = -1;       // < 0: run until quit
    std::string dataDir;
    std::string assetsDir;
    std::string screenshot;    // PNG written after the last frame
    std::string scene;         // start scene; empty: the game's first scene
    int width = 540;           // [px] the window's (or the offscreen picture's) size
    int height = 960;
    std::string logLevel = "info";  // the console log's level (debug, info, warn, error, off)
};

// Parses argv and sets the log level; returns the exit code to leave with (0 after
// printing help or the version, 64 after a usage error), or -1 to go on.
int ParseAppOptions(int argc, char** argv, AppOptions& out);
// Reports --level past the level order (levels long) as a usage error; returns 64.
int LevelOutOfRange(int levels);

}  // namespace sw
