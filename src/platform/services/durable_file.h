#pragma once
// Files that must survive a crash or a kill: whole writes flushed to the disk, and files
// set aside under names that never replace another one. Every call reports the OS reason
// when it fails, so a caller can tell the player and the log why.

#include <filesystem>
#include <string>

namespace sw {

class DurableFile {
public:
    // The outcome of a call: ok, or why not (the OS reason, e.g. "No space left on device").
    struct Result {
        bool ok = false;
        std::string error;
        std::filesystem::path path;  // the file written or set aside
    };

    // Writes contents to path (replacing it) and flushes it to the disk.
    static Result Write(const std::filesystem::path& path, const std::string& contents);
    // Flushes a folder's entries (a rename or link in it) to the disk.
    static Result SyncFolder(const std::filesystem::path& folder);
    // Moves file to "<file>.<tag>-<yyyyMMdd-HHmmss>-<n>", the first n that is free; never
    // replaces a file. The folder is flushed afterwards.
    static Result MoveAside(const std::filesystem::path& file, const std::string& tag);
    // Writes contents to a new file "<beside>.<tag>-<yyyyMMdd-HHmmss>-<n>" beside the given
    // one, flushed, never replacing a file.
    static Result KeepAside(const std::filesystem::path& beside, const std::string& tag, const std::string& contents);
    // Reads a whole file; false when it cannot be opened.
    static bool Read(const std::filesystem::path& path, std::string& out);
};

}  // namespace sw
