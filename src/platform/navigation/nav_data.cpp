/*
 * Packs a payload behind a 32-byte header, checks such a container when it is read back, and moves
 * it to and from disk. WriteNavData and ReadNavData must agree on the field offsets 4, 8, 16 and
 * 24, and a change of layout needs a new kNavDataFormatVersion. CheckNavData builds on ReadNavData
 * and then compares the recorded hash with that of the current input. A file that cannot be opened
 * comes back from ReadNavFile as no bytes, which ends up as Missing.
 */
#include "platform/navigation/nav_data.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace sw {

namespace {

constexpr std::uint8_t kMagic[4] = {'S', 'W', 'N', 'V'};
// magic, version, payload size, content hash, payload checksum; payload starts 8-aligned.
constexpr std::size_t kHeaderSize = 4 + 4 + 8 + 8 + 8;

void PutU32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

void PutU64(std::uint8_t* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= std::uint32_t(p[i]) << (8 * i);
    return v;
}

std::uint64_t GetU64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    // Each byte is widened before the shift; a promoted int could not be shifted by 32 bits or
    // more.
    for (int i = 0; i < 8; ++i) v |= std::uint64_t(p[i]) << (8 * i);
    return v;
}

}  // namespace

// The result can serve as the next seed: hashing "a" and then "b" from that result equals hashing
// "ab" in one call. InputHasher relies on this.
std::uint64_t HashBytes(std::span<const std::uint8_t> bytes, std::uint64_t seed) {
    std::uint64_t h = seed;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 0x100000001b3ull;
    }
    return h;
}

std::vector<std::uint8_t> WriteNavData(std::uint64_t contentHash,
                                       std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out(kHeaderSize + payload.size());
    std::memcpy(out.data(), kMagic, 4);
    PutU32(out.data() + 4, kNavDataFormatVersion);
    PutU64(out.data() + 8, payload.size());
    PutU64(out.data() + 16, contentHash);
    PutU64(out.data() + 24, HashBytes(payload));
    if (!payload.empty()) std::memcpy(out.data() + kHeaderSize, payload.data(), payload.size());
    return out;
}

NavDataView ReadNavData(std::span<const std::uint8_t> bytes) {
    NavDataView view;
    if (bytes.empty()) return view;  // Empty
    // Eight bytes cover the magic and the version, all that is read before the full header length
    // is checked.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), kMagic, 4) != 0) {
        view.status = NavDataStatus::BadMagic;
        return view;
    }
    view.formatVersion = GetU32(bytes.data() + 4);
    // Tested before the header length, so data of another version is reported as such even if its
    // header is shorter.
    if (view.formatVersion != kNavDataFormatVersion) {
        view.status = NavDataStatus::WrongVersion;
        return view;
    }
    if (bytes.size() < kHeaderSize) {
        view.status = NavDataStatus::Truncated;
        return view;
    }
    const std::uint64_t size = GetU64(bytes.data() + 8);
    view.contentHash = GetU64(bytes.data() + 16);
    const std::uint64_t checksum = GetU64(bytes.data() + 24);
    // The size must match exactly, so surplus bytes count as Truncated too. A payload of 100 bytes
    // needs 132 in all; with 131 present, 100 is compared with 99. The subtraction cannot wrap
    // after the length check above.
    if (size != bytes.size() - kHeaderSize) {
        view.status = NavDataStatus::Truncated;
        return view;
    }
    auto payload = bytes.subspan(kHeaderSize);
    if (HashBytes(payload) != checksum) {
        view.status = NavDataStatus::Corrupt;
        return view;
    }
    // Set only once everything has passed; with any other status the payload stays empty.
    view.payload = payload;
    view.status = NavDataStatus::Ok;
    return view;
}

NavDataFreshness CheckNavData(std::span<const std::uint8_t> bytes, std::uint64_t expectedHash) {
    const NavDataView view = ReadNavData(bytes);
    switch (view.status) {
        case NavDataStatus::Empty: return NavDataFreshness::Missing;
        case NavDataStatus::Ok:
            return view.contentHash == expectedHash ? NavDataFreshness::Fresh
                                                    : NavDataFreshness::Stale;
        default: return NavDataFreshness::Unreadable;
    }
}

std::filesystem::path LevelNavFile(const std::filesystem::path& assetsRoot, const std::string& resourcePath) {
    // Appends to the name instead of replacing an extension, so "Levels/A.b" becomes
    // "Levels/A.b.nav"; ListNavFiles strips just the last extension and gets "Levels/A.b" back.
    return assetsRoot / (resourcePath + ".nav");
}

std::vector<std::string> ListNavFiles(const std::filesystem::path& assetsRoot) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(assetsRoot, ec)) return out;
    // An error while opening or advancing the walk ends it, and the files found so far are
    // returned.
    for (auto it = fs::recursive_directory_iterator(assetsRoot, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".nav") continue;
        out.push_back(fs::relative(it->path(), assetsRoot).replace_extension().generic_string());
    }
    // Directory order is unspecified; sorting makes the list repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<std::uint8_t> ReadNavFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    // The stream buffer iterator takes raw bytes; a formatted one would skip those that look like
    // white space.
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool WriteNavFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::filesystem::path tmp = file;
    // Staying in the target's folder lets the rename work within one file system. The name ends in
    // ".nav.tmp", so ListNavFiles passes over it.
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    // The stream has been closed by the end of its scope, so the rename does not act on an open
    // file.
    std::filesystem::rename(tmp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(tmp, ec);
    return false;
}

const char* ToString(NavDataStatus status) {
    switch (status) {
        case NavDataStatus::Ok: return "ok";
        case NavDataStatus::Empty: return "empty";
        case NavDataStatus::BadMagic: return "not navigation data";
        case NavDataStatus::WrongVersion: return "baked by another format version";
        case NavDataStatus::Truncated: return "truncated";
        case NavDataStatus::Corrupt: return "checksum mismatch";
    }
    return "?";
}

const char* ToString(NavDataFreshness freshness) {
    switch (freshness) {
        case NavDataFreshness::Fresh: return "fresh";
        case NavDataFreshness::Missing: return "missing";
        case NavDataFreshness::Unreadable: return "unreadable";
        case NavDataFreshness::Stale: return "stale";
    }
    return "?";
}

}  // namespace sw
