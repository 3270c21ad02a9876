#pragma once
// What a navigation mesh is baked from: triangle geometry (walkable surfaces and obstacles)
// and the agent and voxel settings. Library-free, so that the level loader, the baker and the
// asset checker share one definition and one content hash.
// Used at build time by tools/navbake and by the checker; the game never bakes at run time.
// Limits: areas 0..15 (one bit each in an area mask); vertices are in metres, world space.

#include "platform/scene/math.h"

#include <cstdint>
#include <vector>

namespace sw {

// How a triangle takes part in the bake.
enum class NavSurfaceKind : std::uint8_t {
    Walkable,  // agents may stand on it where its slope allows
    Obstacle,  // solid: blocks and carves, never walked on
};

// Agent and voxel settings of a bake; part of the content hash.
struct NavBakeSettings {
    float agentRadius = 0.5f;    // erosion from walls [m, > 0]
    float agentHeight = 2.0f;    // clearance needed under ceilings [m, > 0]
    float agentClimb = 0.4f;     // highest step an agent walks up [m, >= 0]
    float maxSlope = 45.0f;      // steepest walkable slope [deg, 0..90)
    float cellSize = 0.25f;      // voxel size across [m, > 0]
    float cellHeight = 0.1f;     // voxel size up [m, > 0]
    float minRegionArea = 4.0f;  // islands smaller than this are dropped [m²]
};

// One triangle of bake input; corners index NavGeometry::vertices.
struct NavTriangle {
    std::uint32_t a = 0, b = 0, c = 0;
    NavSurfaceKind surface = NavSurfaceKind::Walkable;
    std::uint8_t area = 0;  // area index of walkable triangles [0..15]
};

// Triangle soup a navigation mesh is baked from.
struct NavGeometry {
    std::vector<Vec3> vertices;
    std::vector<NavTriangle> triangles;

    // Adds one triangle; its walkable side is the one from which a, b, c turn clockwise.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavSurfaceKind surface,
                     std::uint8_t area = 0);
    // Adds the 12 triangles of a box, faces outward; size is the full extent [m].
    void AddBox(const Vec3& center, const Vec3& size, const Quat& rotation, NavSurfaceKind surface,
                std::uint8_t area = 0);
    // Appends all triangles of other.
    void Append(const NavGeometry& other);
};

// Returns the content hash of a bake's input (geometry, settings and data format version):
// baked data whose recorded hash differs from this is stale.
std::uint64_t HashNavBakeInput(const NavGeometry& geometry, const NavBakeSettings& settings);

}  // namespace sw
