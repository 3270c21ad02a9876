#pragma once
// The container of baked navigation data, as written by tools/navbake and read by the level
// loader: a small header (magic, format version, content hash of the bake input, payload size
// and checksum) followed by the backend's mesh bytes. Library-free: the asset checker reads it
// to tell missing, unreadable and stale data apart without linking any navigation library.
// A level template's bake lives beside it: "Levels/Level3" has "<assets>/Levels/Level3.nav".
// Byte order: little-endian, as every target of the game.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace sw {

// Version of the container and payload layout; a bake with another version must be redone.
inline constexpr std::uint32_t kNavDataFormatVersion = 1;

// Outcome of reading a container.
enum class NavDataStatus {
    Ok,
    Empty,         // no bytes at all (missing file)
    BadMagic,      // not navigation data
    WrongVersion,  // baked by another format version
    Truncated,     // shorter than its header says
    Corrupt,       // payload checksum does not match
};

// What a container holds; payload points into the bytes that were read.
struct NavDataView {
    NavDataStatus status = NavDataStatus::Empty;
    std::uint32_t formatVersion = 0;
    std::uint64_t contentHash = 0;
    std::span<const std::uint8_t> payload;
    bool ok() const { return status == NavDataStatus::Ok; }
};

// Whether baked data matches the input it is supposed to be baked from.
enum class NavDataFreshness {
    Fresh,
    Missing,     // no data
    Unreadable,  // bad magic, wrong version, truncated or corrupt
    Stale,       // readable, but baked from other input
};

// Wraps a backend payload into a container recording the input's content hash.
std::vector<std::uint8_t> WriteNavData(std::uint64_t contentHash,
                                       std::span<const std::uint8_t> payload);
// Reads a container's header and checks its payload; never throws.
NavDataView ReadNavData(std::span<const std::uint8_t> bytes);
// Compares data against the content hash of the current input (see HashNavBakeInput).
NavDataFreshness CheckNavData(std::span<const std::uint8_t> bytes, std::uint64_t expectedHash);
// Returns a short English name of a status, for logs and errors.
const char* ToString(NavDataStatus status);
const char* ToString(NavDataFreshness freshness);

// ---- Files ------------------------------------------------------------------------------

// Returns where the bake of a level template lives: "<assetsRoot>/<resourcePath>.nav".
std::filesystem::path LevelNavFile(const std::filesystem::path& assetsRoot, const std::string& resourcePath);
// Returns the resource paths of every .nav file under an assets folder, sorted
// ("Levels/Level3" for "<assetsRoot>/Levels/Level3.nav").
std::vector<std::string> ListNavFiles(const std::filesystem::path& assetsRoot);
// Reads a file's bytes; empty when it is missing or unreadable (so CheckNavData says Missing).
std::vector<std::uint8_t> ReadNavFile(const std::filesystem::path& file);
// Writes bytes through a temporary file beside it, so that a failed write never leaves half
// a mesh behind; false when the file could not be written.
bool WriteNavFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// Returns the 64-bit FNV-1a hash of bytes, continuing from seed.
std::uint64_t HashBytes(std::span<const std::uint8_t> bytes,
                        std::uint64_t seed = 0xcbf29ce484222325ull);

}  // namespace sw
