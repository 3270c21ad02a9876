// navbake: bakes a navigation mesh from a geometry description (see nav_bake_json.h), or
// checks that baked data is fresh for its description.
//   navbake INPUT.json -o OUT.nav        bake; prints sizes and the time taken
//   navbake INPUT.json --check DATA.nav  exit 0 when fresh, 1 when missing, unreadable or stale
// Exit code 2: the description cannot be read or baked.

#include "nav_bake_json.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/recast_bake.h"

#include <CLI/CLI.hpp>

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

std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Writes to a temporary file first, so a failed write never leaves half a mesh behind.
bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Bakes navigation meshes and checks baked data is fresh"};
    std::string input, output, check;
    app.add_option("input", input, "Geometry description (JSON)")->required();
    auto* out = app.add_option("-o,--output", output, "Where to write the baked data");
    auto* chk = app.add_option("--check", check, "Baked data to check against the description");
    out->excludes(chk);
    CLI11_PARSE(app, argc, argv);
    if (output.empty() && check.empty()) {
        std::fprintf(stderr, "navbake: give -o OUT or --check DATA\n");
        return 2;
    }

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
        const sw::NavDataFreshness f = sw::CheckNavData(ReadBytes(check), hash);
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
    if (!WriteBytes(output, r.data)) {
        std::fprintf(stderr, "%s: cannot write\n", output.c_str());
        return 2;
    }
    std::printf("%s: %d polygons, %d vertices, grid %d x %d, %zu bytes, baked in %.1f ms\n", output.c_str(),
                r.stats.polygons, r.stats.vertices, r.stats.gridWidth, r.stats.gridDepth, r.data.size(), ms);
    return 0;
}
