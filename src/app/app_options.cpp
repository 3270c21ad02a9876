/*
 * Turns argv into an AppOptions and decides whether the program goes on or leaves at once. Each
 * option is bound to a field of the struct, so a field keeps its default unless its option is
 * given. Parsing comes first and the range checks after it, stopping at the first bad value. The
 * level's upper bound depends on the assets, so a separate function reports that error once the
 * length of the order is known.
 */
#include "app/app_options.h"

#include <filesystem>

#include "platform/cli/command_line.h"
#include "platform/log/log.h"

namespace sw {

namespace {

// The delimiter "help" is needed: the text itself holds a parenthesis followed by a quote, after
// "not saved", which would end a plain raw string there.
constexpr const char* kFooter = R"help(Scenes (--scene NAME):
  Splash          the start: the publisher's logo, then the level the saved record has reached
  Level           the level scene (the level the record or --level names)
  Menu            the main menu
  Weapons         forwards to the level, keeping the run state
  Demo            the engine's demo scene
  Sandbox, ArmedSandbox           development yards outside the level order
  HyperSandbox                    the reduced Hyper runner switching two stages on in turn
  SuccessPreview, FailurePreview  a level reported won or lost after a second (end-panel pictures)
  IndicatorPreview                zombies held just off screen (off-screen arrow pictures)
  DamagePreview                   the Sandbox yard, zombies hit in front of the camera: an arm off, a blow-up, a ragdoll

--level N plays level N of the configuration's level order for this run; N must be
between 1 and the length of that order. The saved progress is not set to N, but a win
moves it on as in play: the record's level becomes N + 1 when it was lower.

Standard output carries only the result lines (and --help, --version); the log goes to
standard error (--log-level debug|info|warn|error|off, default info).

Exit codes:
  0   every level played was won (or the run ended without a result)
  1   a level was lost
  2   a broken asset (one line names the file and the JSON pointer)
  3   a level ran out of time (--max-seconds)
  4   a result could not be saved (its line ends in "(not saved)")
  64  a usage error on the command line)help";

}  // namespace

int ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CommandLine cli("stormwalk", "Stormwalk: a storm walks through the zombie city.");
    // The defaults and limits quoted in these texts are written by hand. The defaults live in
    // AppOptions and the size limits in the checks below, so change them together.
    cli.Flag("--headless", out.headless, "Run without a window (no rendering cost)")
        .Flag("--autoplay", out.autoplay, "Let the autopilot steer the player")
        .Option("--level", out.level, "Play level N of the level order this run (see below)")
        .Option("--levels", out.levels, "With --autoplay: stop after K level results")
        .Option("--max-seconds", out.maxSeconds, "With --autoplay: game seconds a level may take (default 300)")
        .Option("--seed", out.seed, "Seed of the game's random numbers")
        .Option("--frames", out.frames, "Stop after N frames")
        .Option("--data-dir", out.dataDir, "Folder for saves (default: $XDG_DATA_HOME/stormwalk, else ~/.local/share/stormwalk)")
        .Option("--assets", out.assetsDir, "Folder of the game's assets")
        .Option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE")
        .Option("--audio-out", out.audioOut, "With --headless: write what is heard to FILE (WAV)")
        .Option("--scene", out.scene, "Start in scene NAME (see below)")
        .Option("--width", out.width, "Window or picture width in pixels (default 540, 64 to 8192)")
        .Option("--height", out.height, "Window or picture height in pixels (default 960, 64 to 8192)")
        .Option("--log-level", out.logLevel, "Log to standard error from this level on: debug, info, warn, error, off")
        .Version(STORMWALK_VERSION)
        .Footer(kFooter);
    // Zero counts as a reason to leave too, since help and version end with it; only a negative
    // code goes on to the checks.
    if (int code = cli.Parse(argc, argv); code >= 0) return code;
    // --level's range is the level order's, checked once the assets are read; -1 marks a
    // level below it (0 means no --level).
    if (cli.Given("--level") && out.level < 1) out.level = -1;
    // The default 0 means no limit, so only a typed value is tested; without Given, every run
    // lacking the option would be refused.
    if (cli.Given("--levels") && out.levels < 1) return cli.UsageError("--levels must be 1 or more");
    // Written as a negation so that NaN is refused as well; "<= 0" would let it through.
    if (!(out.maxSeconds > 0)) return cli.UsageError("--max-seconds must be more than 0");
    if (cli.Given("--frames") && out.frames < 0) return cli.UsageError("--frames must be 0 or more");
    if (out.width < 64 || out.width > 8192) return cli.UsageError("--width must be between 64 and 8192");
    if (out.height < 64 || out.height > 8192) return cli.UsageError("--height must be between 64 and 8192");
    // With the error_code overload, a path that cannot be examined gives false instead of
    // throwing, and ends in the same usage error.
    if (std::error_code ec; !out.assetsDir.empty() && !std::filesystem::is_directory(out.assetsDir, ec))
        return cli.UsageError("--assets: no folder \"" + out.assetsDir + "\"");
    // This call both checks the name and applies it, for the default "info" too, so it comes after
    // the other checks have passed.
    if (!log::SetConsoleLevel(out.logLevel))
        return cli.UsageError("--log-level must be one of debug, info, warn, error, off (not \"" + out.logLevel + "\")");
    return -1;
}

// Compares nothing itself: the caller decides that the level is out of range. With levels = 5 the
// message reads "--level must be between 1 and 5".
int LevelOutOfRange(int levels) {
    CommandLine cli("stormwalk", "");
    return cli.UsageError("--level must be between 1 and " + std::to_string(levels));
}

}  // namespace sw
