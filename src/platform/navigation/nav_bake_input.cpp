/*
 * Builds the triangle soup a bake runs on and reduces it, together with the settings, to one
 * 64-bit hash. Each method that adds shapes notes the vertex count at entry and offsets its
 * triangle indices by it, so shapes can be added one after another. HashNavBakeInput walks the
 * result in stored order, so the same triangles added in another order give another hash.
 */
#include "platform/navigation/nav_bake_input.h"

#include "platform/navigation/nav_data.h"

#include <bit>

namespace sw {

namespace {

// Feeds values into a running FNV-1a hash in a fixed little-endian layout.
class InputHasher {
public:
    void U32(std::uint32_t v) {
        std::uint8_t b[4];
        for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
        hash_ = HashBytes(b, hash_);
    }
    // Negative zero compares equal to 0.0f and is hashed as 0.0f, so the sign of a zero does not
    // change the hash; other values count with their exact bits.
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v == 0.0f ? 0.0f : v)); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

void NavGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, NavSurfaceKind surface,
                              std::uint8_t area) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(a);
    vertices.push_back(b);
    vertices.push_back(c);
    triangles.push_back({base, base + 1, base + 2, surface, area});
}

void NavGeometry::AddBox(const Vec3& center, const Vec3& size, const Quat& rotation,
                         NavSurfaceKind surface, std::uint8_t area) {
    const Vec3 h = size * 0.5f;
    const Vec3 axes[3] = {rotation * Vec3{h.x, 0, 0}, rotation * Vec3{0, h.y, 0},
                          rotation * Vec3{0, 0, h.z}};
    // Each face: normal axis and sign, then tangents u, v with u × v along the outward normal,
    // so that (b − a) × (c − a) of both triangles points outward.
    struct Face { int n; float sign; int u; float us; int v; float vs; };
    static constexpr Face kFaces[6] = {
        {0, +1, 1, +1, 2, +1}, {0, -1, 2, +1, 1, +1}, {1, +1, 2, +1, 0, +1},
        {1, -1, 0, +1, 2, +1}, {2, +1, 0, +1, 1, +1}, {2, -1, 1, +1, 0, +1},
    };
    // Faces share no corners, so a box adds 24 vertices. For size 2 at the origin, unrotated, the
    // top face runs (-1,1,-1), (-1,1,1), (1,1,1), (1,1,-1), and both its triangles face up.
    for (const Face& f : kFaces) {
        const Vec3 c = center + axes[f.n] * f.sign;
        const Vec3 u = axes[f.u] * f.us;
        const Vec3 v = axes[f.v] * f.vs;
        const auto i = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back(c - u - v);
        vertices.push_back(c + u - v);
        vertices.push_back(c + u + v);
        vertices.push_back(c - u + v);
        triangles.push_back({i, i + 1, i + 2, surface, area});
        triangles.push_back({i, i + 2, i + 3, surface, area});
    }
}

void NavGeometry::Append(const NavGeometry& other) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // Works on a copy, so other keeps its indices: with 24 vertices already here, {0, 1, 2}
    // becomes {24, 25, 26}.
    for (NavTriangle t : other.triangles) {
        t.a += base;
        t.b += base;
        t.c += base;
        triangles.push_back(t);
    }
}

std::uint64_t HashNavBakeInput(const NavGeometry& geometry, const NavBakeSettings& settings) {
    InputHasher h;
    h.U32(kNavDataFormatVersion);
    h.F32(settings.agentRadius);
    h.F32(settings.agentHeight);
    h.F32(settings.agentClimb);
    h.F32(settings.maxSlope);
    h.F32(settings.cellSize);
    h.F32(settings.cellHeight);
    h.F32(settings.minRegionArea);
    // The counts go in before the lists, so vertex data cannot pass for triangle data.
    h.U32(static_cast<std::uint32_t>(geometry.vertices.size()));
    for (const Vec3& v : geometry.vertices) {
        h.F32(v.x);
        h.F32(v.y);
        h.F32(v.z);
    }
    h.U32(static_cast<std::uint32_t>(geometry.triangles.size()));
    for (const NavTriangle& t : geometry.triangles) {
        h.U32(t.a);
        h.U32(t.b);
        h.U32(t.c);
        // Kind in the low byte, area above it: an Obstacle with area 3 gives 0x301.
        h.U32(static_cast<std::uint32_t>(t.surface) | (std::uint32_t(t.area) << 8));
    }
    return h.value();
}

}  // namespace sw
