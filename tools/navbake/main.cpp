// navbake: bakes navigation meshes, from the level templates of an assets folder (their
// NavSurface colliders) or from a geometry description (see nav_bake_json.h), and checks
// that baked data is fresh.
//   navbake --assets DIR --all              bake every level whose .nav is missing or stale,
//                                           delete .nav files with no level (--force: rebake all)
//   navbake --assets DIR --all --check      exit 1 when any level's .nav is missing, unreadable
//                                           or stale, or a .nav has no level
//   navbake --assets DIR --level Levels/Level3 [-o OUT.nav]   bake one level (beside it by default)
//   navbake --assets DIR --level Levels/Level3 --check [DATA.nav]
//   navbake INPUT.json -o OUT.nav           bake a description; prints sizes and the time taken
//   navbake INPUT.json --check DATA.nav     exit 0 when fresh, 1 when missing, unreadable or stale
// Exit code 2: a level or description cannot be read or baked.

#include "level_baker.h"
#include "nav_bake_json.h"
#include "platform/cli/command_line.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/recast_bake.h"


#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

std::optional<std::string> ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

int RunDescription(const std::string& input, const std::string& output, const std::string& check) {
    const std::optional<std::string> text = ReadText(input);
    if (!text) {
        std::fprintf(stderr, "%s: cannot read\n", input.c_str());
        return 2;
    }
    const sw::NavBakeDescription d = sw::ParseNavBakeDescription(*text);
    if (!d.ok()) {
        std::fprintf(stderr, "%s: %s: %s\n", input.c_str(), d.errorPointer.empty() ? "/" : d.errorPointer.c_str(),
                     d.error.c_str());
        return 2;
    }
    const std::uint64_t hash = sw::HashNavBakeInput(d.geometry, d.settings);

    if (!check.empty()) {
        const sw::NavDataFreshness f = sw::CheckNavData(sw::ReadNavFile(check), hash);
        if (f == sw::NavDataFreshness::Fresh) return 0;
        std::fprintf(stderr, "%s: %s for %s (run navbake %s -o %s)\n", check.c_str(), sw::ToString(f),
                     input.c_str(), input.c_str(), check.c_str());
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const sw::NavBakeResult r = sw::BakeNavMesh(d.geometry, d.settings);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!r.ok()) {
        std::fprintf(stderr, "%s: %s: %s\n", input.c_str(), sw::ToString(r.status), r.message.c_str());
        return 2;
    }
    if (!sw::WriteNavFile(output, r.data)) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return 2;
    }
    std::printf("%s: %d polygons, %d vertices, grid %d x %d, %zu bytes, baked in %.1f ms\n", output.c_str(),
                r.stats.polygons, r.stats.vertices, r.stats.gridWidth, r.stats.gridDepth, r.data.size(), ms);
    return 0;
}

// Prints reports (good ones on stdout, the others on stderr) and returns the exit code.
int Report(const std::vector<sw::LevelBakeReport>& reports, const std::string& assets) {
    int code = 0;
    for (const sw::LevelBakeReport& r : reports) {
        const bool good = sw::IsGood(r.outcome);
        std::string line = r.file.string() + ": " + sw::ToString(r.outcome);
        if (!r.message.empty()) line += " (" + r.message + ")";
        if (r.outcome == sw::LevelBakeOutcome::Outdated || r.outcome == sw::LevelBakeOutcome::Orphaned)
            line += "; run navbake --assets " + assets + " --all";
        std::fprintf(good ? stdout : stderr, "%s\n", line.c_str());
        if (r.outcome == sw::LevelBakeOutcome::Failed) code = 2;
        else if (!good && code == 0) code = 1;
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    sw::CommandLine cli("navbake", "Bakes navigation meshes and checks baked data is fresh");
    std::string input, output, check, assets, level;
    bool all = false, force = false;
    cli.Positional("input", input, "Geometry description (JSON)")
        .Option("--assets", assets, "Assets folder holding the level templates")
        .Option("--level", level, "Resource path of one level template (Levels/Level3)")
        .Flag("--all", all, "Every level template of the assets folder")
        .Option("-o,--output", output, "Where to write the baked data")
        .OptionalValue("--check", check, "Check instead of baking (the data to check, for a description)")
        .Flag("--force", force, "With --all: rebake fresh levels too")
        .Excludes("--level", "--all")
        .Excludes("-o", "--check")
        .Excludes("-o", "--all");
    if (int code = cli.Parse(argc, argv); code >= 0) return code;
    const bool checking = cli.Given("--check");

    if (!input.empty()) {
        if (!assets.empty() || !level.empty() || all) {
            std::fprintf(stderr, "navbake: a description takes no --assets, --level or --all\n");
            return 2;
        }
        if (output.empty() && check.empty()) {
            std::fprintf(stderr, "navbake: give -o OUT or --check DATA\n");
            return 2;
        }
        return RunDescription(input, output, check);
    }
    if (assets.empty() || (level.empty() && !all)) {
        std::fprintf(stderr, "navbake: give a description, or --assets DIR with --level PATH or --all\n");
        return 2;
    }
    if (!std::filesystem::is_directory(assets)) {
        std::fprintf(stderr, "%s: not a directory\n", assets.c_str());
        return 2;
    }
    sw::log::SetConsoleLevel(2);  // the worlds' start-up chatter
    const sw::LevelBaker baker(assets);
    if (all) return Report(baker.BakeAll(checking, force), assets);
    const sw::LevelBakeReport r = checking ? baker.Check(level, check) : baker.Bake(level, output);
    if (r.outcome == sw::LevelBakeOutcome::NotALevel) {
        std::fprintf(stderr, "%s: %s: %s\n", level.c_str(), sw::ToString(r.outcome), r.message.c_str());
        return 2;
    }
    return Report({r}, assets);
}
