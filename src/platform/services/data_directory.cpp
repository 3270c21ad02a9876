/*
 * Picks the first usable candidate: the override, an absolute XDG_DATA_HOME, HOME, then the
 * current directory. Empty variables count as unset.
 */
#include "platform/services/data_directory.h"

#include <cstdlib>

namespace sw {

std::filesystem::path DataDirectory::Resolve(const std::string& overrideDir) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (!overrideDir.empty()) {
        dir = overrideDir;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute()) {
        dir = fs::path(xdg) / "stormwalk";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        dir = fs::path(home) / ".local" / "share" / "stormwalk";
    } else {
        dir = fs::current_path() / "stormwalk-data";
    }
    // With ec a failed creation does not throw; the path is returned either way.
    std::error_code ec;
    fs::create_directories(dir, ec);
    return dir;
}

}  // namespace sw
