/*
 * Turns level templates into navigation data files and judges whether existing files still match.
 * Bake and Check both go through ReadLevel, which has the template instantiated in a throwaway
 * world and takes its geometry; a hash of that geometry and the bake settings then decides whether
 * the stored data is fresh. BakeAll runs one of the two over the JSON templates of the assets
 * folder and afterwards deals with navigation files that no level claimed. Bake and Check start
 * their report as Failed, so an early return needs no further marking.
 */
#include "level_baker.h"

#include "app/app_options.h"
#include "app/game_app.h"
#include "platform/assets/asset_database.h"
#include "platform/navigation/recast_bake.h"
#include "platform/scene/world.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <system_error>

namespace sw {

namespace {

// A world like the asset checker's: every type, headless services, a scratch data folder.
std::unique_ptr<World> ScratchWorld(const std::filesystem::path& root) {
    AppOptions options;
    options.assetsDir = root.string();
    options.headless = true;
    options.dataDir = (std::filesystem::temp_directory_path() / "stormwalk-navbake").string();
    return GameApp::BuildWorld(options);
}

// Puts "; " between lines but not before the first: "a" and "b" give "a; b", and an empty list
// gives "".
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "; ") + l;
    return out;
}

// Reads a level's geometry into report; false (report filled in) when there is nothing to
// bake or check.
bool ReadLevel(const LevelBaker& baker, LevelBakeReport& report, NavSurfaceGeometry& geometry) {
    // Geometry throws for a template it cannot read. Turning that into a report here keeps one bad
    // level from ending BakeAll's loop.
    try {
        geometry = baker.Geometry(report.path);
    } catch (const std::exception& e) {
        report.outcome = LevelBakeOutcome::Failed;
        report.message = e.what();
        return false;
    }
    // Has to come before the isLevel test. A template with problems must count as Failed, because
    // BakeAll drops a NotALevel result without claiming its path and would then delete the .nav
    // beside it.
    if (!geometry.ok()) {
        report.outcome = LevelBakeOutcome::Failed;
        report.message = Join(geometry.problems);
        return false;
    }
    if (!geometry.isLevel()) {
        report.outcome = LevelBakeOutcome::NotALevel;
        report.message = "no walkable NavSurface";
        return false;
    }
    return true;
}

}  // namespace

LevelBaker::LevelBaker(std::filesystem::path root) : root_(std::move(root)) {}

// Each call builds its own world, so templates cannot affect one another. That world is gone on
// return, so the result must not point into it.
NavSurfaceGeometry LevelBaker::Geometry(const std::string& path) const {
    auto world = ScratchWorld(root_);
    return NavGeometryFromTemplate(*world, path);
}

LevelBakeReport LevelBaker::Bake(const std::string& path, std::filesystem::path file, bool force) const {
    LevelBakeReport report{path, file.empty() ? LevelNavFile(root_, path) : std::move(file), LevelBakeOutcome::Failed, {}};
    NavSurfaceGeometry level;
    if (!ReadLevel(*this, report, level)) return report;
    const NavBakeSettings settings;
    // Check hashes with default settings too. If the settings here ever differ from those, both
    // places have to change together, or Check would judge freshly baked data against another
    // input.
    if (!force && CheckNavData(ReadNavFile(report.file), HashNavBakeInput(level.geometry, settings)) ==
                      NavDataFreshness::Fresh) {
        report.outcome = LevelBakeOutcome::Fresh;
        return report;
    }
    // Times the bake alone, without loading the template or writing the file.
    const auto start = std::chrono::steady_clock::now();
    const NavBakeResult r = BakeNavMesh(level.geometry, settings);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    report.outcome = LevelBakeOutcome::Failed;
    if (!r.ok()) {
        report.message = std::string(ToString(r.status)) + (r.message.empty() ? "" : ": " + r.message);
        return report;
    }
    if (!WriteNavFile(report.file, r.data)) {
        report.message = "cannot write " + report.file.string();
        return report;
    }
    char line[160];
    std::snprintf(line, sizeof line, "%d polygons, %d vertices, grid %d x %d, %zu bytes, baked in %.1f ms",
                  r.stats.polygons, r.stats.vertices, r.stats.gridWidth, r.stats.gridDepth, r.data.size(), ms);
    report.outcome = LevelBakeOutcome::Baked;
    report.message = line;
    return report;
}

LevelBakeReport LevelBaker::Check(const std::string& path, std::filesystem::path file) const {
    LevelBakeReport report{path, file.empty() ? LevelNavFile(root_, path) : std::move(file), LevelBakeOutcome::Failed, {}};
    NavSurfaceGeometry level;
    if (!ReadLevel(*this, report, level)) return report;
    const NavDataFreshness f =
        CheckNavData(ReadNavFile(report.file), HashNavBakeInput(level.geometry, NavBakeSettings{}));
    report.outcome = f == NavDataFreshness::Fresh ? LevelBakeOutcome::Fresh : LevelBakeOutcome::Outdated;
    if (f != NavDataFreshness::Fresh) report.message = ToString(f);
    return report;
}

std::vector<LevelBakeReport> LevelBaker::BakeAll(bool checkOnly, bool force) const {
    std::vector<LevelBakeReport> reports;
    std::set<std::string> claimed;  // templates that are (or may be) levels
    // Used for listing and for asking about kinds; Bake and Check create further worlds of their
    // own.
    auto probe = ScratchWorld(root_);
    for (const std::string& path : probe->assets().List()) {
        AssetDatabase& db = probe->assets();
        try {
            if (!db.FileOf(path).ends_with(".json") || db.KindOf(path) != "template") continue;
        } catch (const std::exception&) {
            continue;  // not a readable template: the asset checker reports it
        }
        LevelBakeReport r = checkOnly ? Check(path) : Bake(path, {}, force);
        // The path stays unclaimed, so a .nav left from when this template was a level is picked
        // up by the second loop.
        if (r.outcome == LevelBakeOutcome::NotALevel) continue;
        // Failed levels are claimed as well, which keeps their existing .nav from being deleted.
        claimed.insert(path);
        reports.push_back(std::move(r));
    }
    for (const std::string& path : ListNavFiles(root_)) {
        if (claimed.count(path)) continue;
        LevelBakeReport r{path, LevelNavFile(root_, path), LevelBakeOutcome::Orphaned,
                          "no level template with a walkable NavSurface beside it"};
        // The error_code form reports failure by returning false instead of throwing, so a file
        // that cannot be deleted stays Orphaned and the loop goes on.
        std::error_code ec;
        if (!checkOnly && std::filesystem::remove(r.file, ec)) r.outcome = LevelBakeOutcome::Removed;
        reports.push_back(std::move(r));
    }
    return reports;
}

const char* ToString(LevelBakeOutcome outcome) {
    switch (outcome) {
        case LevelBakeOutcome::Fresh: return "fresh";
        case LevelBakeOutcome::Baked: return "baked";
        case LevelBakeOutcome::Outdated: return "out of date";
        case LevelBakeOutcome::Orphaned: return "orphaned";
        case LevelBakeOutcome::Removed: return "removed";
        case LevelBakeOutcome::NotALevel: return "not a navigation level";
        case LevelBakeOutcome::Failed: return "failed";
    }
    // Reached just for a value outside the enum. Without a default case, compilers can warn when a
    // new outcome has no name.
    return "?";
}

bool IsGood(LevelBakeOutcome outcome) {
    return outcome == LevelBakeOutcome::Fresh || outcome == LevelBakeOutcome::Baked ||
           outcome == LevelBakeOutcome::Removed || outcome == LevelBakeOutcome::NotALevel;
}

}  // namespace sw
