#pragma once
// Where the game keeps its saves: $XDG_DATA_HOME/stormwalk, else ~/.local/share/stormwalk,
// unless --data-dir names another folder.

#include <filesystem>
#include <string>

namespace sw {

class DataDirectory {
public:
    // Returns the data folder (created if missing); overrideDir wins when not empty.
    static std::filesystem::path Resolve(const std::string& overrideDir);
};

}  // namespace sw
