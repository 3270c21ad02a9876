#pragma once
// Bakes a navigation mesh from triangle geometry with Recast, into container bytes
// (nav_data.h) that DetourNavigation loads. Run at build time by tools/navbake; a plain
// 100 × 100 m level takes tens of milliseconds, too long for a level start.
// Library-free header: Recast and Detour appear only in recast_bake.cpp.
// Limits: one tile, so at most 65535 polygon-mesh vertices; levels of a few hundred metres.

#include "platform/navigation/nav_bake_input.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace sw {

// Outcome of a bake.
enum class NavBakeStatus {
    Ok,
    EmptyInput,     // no triangles
    BadSettings,    // a setting out of its range
    NoWalkableArea, // nothing left to walk on after erosion and filtering
    BuildFailed,    // a build stage failed (message says which)
};

// Sizes of a bake, for reports.
struct NavBakeStats {
    int gridWidth = 0, gridDepth = 0;  // voxel grid [cells]
    int polygons = 0;
    int vertices = 0;
    std::size_t payloadBytes = 0;
};

// A bake's data and what went wrong, if anything.
struct NavBakeResult {
    NavBakeStatus status = NavBakeStatus::BuildFailed;
    std::string message;             // empty when Ok
    std::vector<std::uint8_t> data;  // container bytes (nav_data.h), empty unless Ok
    std::uint64_t contentHash = 0;   // HashNavBakeInput of the input
    NavBakeStats stats;
    bool ok() const { return status == NavBakeStatus::Ok; }
};

// Bakes geometry into navigation data; never throws.
NavBakeResult BakeNavMesh(const NavGeometry& geometry, const NavBakeSettings& settings = {});
// Returns a short English name of a status.
const char* ToString(NavBakeStatus status);

}  // namespace sw
