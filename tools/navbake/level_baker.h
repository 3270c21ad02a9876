#pragma once
// LevelBaker: bakes the navigation data of level templates in an assets folder, and checks
// it. A navigation level is a template ("kind": "template") whose tree holds at least one
// walkable NavSurface; its bake is committed beside it (LevelNavFile). Each template is
// instantiated in a fresh world with every engine and game type, as the asset checker does,
// so both see the same geometry and the same content hash.

#include "platform/navigation/nav_data.h"
#include "platform/navigation/nav_surface_geometry.h"

#include <filesystem>
#include <string>
#include <vector>

namespace sw {

// What happened to one level (or one stray .nav file).
enum class LevelBakeOutcome {
    Fresh,     // the data matches the template: nothing to do
    Baked,     // (re)baked and written
    Outdated,  // check only: missing, unreadable or stale (message says which)
    Orphaned,  // a .nav with no navigation level beside it
    Removed,   // such a .nav, deleted by BakeAll
    NotALevel, // the template has no walkable NavSurface
    Failed,    // the template cannot be read or baked (message says why)
};

struct LevelBakeReport {
    std::string path;  // resource path of the level
    std::filesystem::path file;  // its .nav
    LevelBakeOutcome outcome = LevelBakeOutcome::Failed;
    std::string message;  // sizes and time of a bake, or what is wrong
};

class LevelBaker {
public:
    // Works on the assets folder at root [an existing directory].
    explicit LevelBaker(std::filesystem::path root);

    // Returns the geometry of a template as the asset checker sees it; throws AssetError.
    NavSurfaceGeometry Geometry(const std::string& path) const;
    // Bakes one level to file (its LevelNavFile when empty); force rebakes fresh data.
    LevelBakeReport Bake(const std::string& path, std::filesystem::path file = {}, bool force = true) const;
    // Checks one level's data in file (its LevelNavFile when empty).
    LevelBakeReport Check(const std::string& path, std::filesystem::path file = {}) const;
    // Bakes every level whose data is missing or stale (all with force) and deletes stray
    // .nav files; with checkOnly, changes nothing and reports them as Outdated / Orphaned.
    std::vector<LevelBakeReport> BakeAll(bool checkOnly, bool force) const;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Returns a short English name of an outcome.
const char* ToString(LevelBakeOutcome outcome);
// Tells whether an outcome leaves the folder in a state that may ship.
bool IsGood(LevelBakeOutcome outcome);

}  // namespace sw
