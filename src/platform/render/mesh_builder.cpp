/*
 * Builds triangle meshes from single corners, from other meshes and from formulas for boxes, round
 * solids, planes and quads. The shape functions each fill a local MeshBuilder, through AddBand and
 * AddDisc for the round ones, and return its Build(). Triangles and quads come with a normal that
 * says which side faces out, and the corner order is changed to agree with it, so callers need not
 * track winding. Indices collect in one growing list, which NextSubMesh cuts into runs; Build
 * closes the last run and computes the bounds on a copy.
 */
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// A triangle with almost no area has no usable cross product, so it gets straight up instead of a
// division by zero.
Vec3 FaceNormal(Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    float l = glm::length(n);
    return l > 1e-12f ? n / l : Vec3{0, 1, 0};
}

// How a band's corners get their normals: the analytic normal of the curved surface it
// approximates, so that neighbouring faces share it at their common edge (smooth shading).
struct Surface {
    enum class Kind { Centre, Axis, Slant };
    Kind kind = Kind::Centre;
    Vec3 centre{0, 0, 0};  // Centre: a sphere or a capsule's cap around this point
    float slope = 0.0f;    // Slant: a cone's side, the normal's rise per unit outward (radius / height)

    // The angle runs round the y axis from +z towards +x. Axis and Slant use it alone, so a cone's
    // tip gets a normal although its position has no outward direction. For Slant, radius 1 and
    // height 2 give slope 0.5: at angle 0 the normal lies along (0, 0.5, 1), at right angles to
    // the side's direction (0, 2, -1).
    Vec3 NormalAt(Vec3 p, float angle) const {
        Vec3 out{std::sin(angle), 0, std::cos(angle)};
        switch (kind) {
            case Kind::Centre: {
                Vec3 d = p - centre;
                float l = glm::length(d);
                return l > 1e-9f ? d / l : out;
            }
            case Kind::Axis: return out;
            case Kind::Slant: return glm::normalize(out + Vec3{0, slope, 0});
        }
        return out;
    }
};

// Adds a ring band or cap between two latitude circles, outward from centre, with the
// surface's normals at its corners.
void AddBand(MeshBuilder& b, float r0, float y0, float r1, float y1, int segments, Vec3 centre,
             const Surface& surface) {
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * math::kPi * s / segments, t1 = 2 * math::kPi * (s + 1) / segments;
        float tm = 0.5f * (t0 + t1);
        Vec3 a{r0 * std::sin(t0), y0, r0 * std::cos(t0)};
        Vec3 bb{r0 * std::sin(t1), y0, r0 * std::cos(t1)};
        Vec3 c{r1 * std::sin(t1), y1, r1 * std::cos(t1)};
        Vec3 d{r1 * std::sin(t0), y1, r1 * std::cos(t0)};
        float u0 = float(s) / segments, u1 = float(s + 1) / segments;
        Vec3 mid = (a + bb + c + d) * 0.25f;
        // A quad with a collapsed edge would have one half without area, and with a == bb
        // FaceNormal would fall back to up. The test is a threshold because the sine of pi at a
        // sphere's lower pole is not exactly 0 in floating point.
        if (r0 < 1e-6f || r1 < 1e-6f) {
            // One edge is a point (pole or tip): a triangle; the point takes the face's middle angle.
            bool pointFirst = r0 < 1e-6f;
            Vec3 p = a, q0 = pointFirst ? c : bb, q1 = pointFirst ? d : c;
            float tp = pointFirst ? tm : t0, tq0 = t1, tq1 = pointFirst ? t0 : tm;
            Vec3 n = FaceNormal(p, q0, q1);
            // Turning the normal away from centre lets callers pass the two circles in either
            // order; AddTriangle then takes the winding from it.
            if (glm::dot(n, (p + q0 + q1) / 3.0f - centre) < 0) n = -n;
            b.AddTriangle(p, q0, q1, n, {surface.NormalAt(p, tp), surface.NormalAt(q0, tq0), surface.NormalAt(q1, tq1)},
                          {1, 1, 1, 1}, {u0, 0}, {u1, 1}, {u0, 1});
            continue;
        }
        Vec3 n = FaceNormal(a, bb, c);
        if (glm::dot(n, mid - centre) < 0) n = -n;
        b.AddQuad(a, bb, c, d, n,
                  {surface.NormalAt(a, t0), surface.NormalAt(bb, t1), surface.NormalAt(c, t1), surface.NormalAt(d, t0)},
                  {1, 1, 1, 1}, {u0, 0}, {u1, 0}, {u1, 1}, {u0, 1});
    }
}

// Fans triangles round the centre point. The texture coordinates put the rim on a circle inscribed
// in the unit square: angle 0 maps to (0.5, 1). One corner order serves both faces of a solid,
// since AddTriangle reverses it for a downward normal.
void AddDisc(MeshBuilder& b, float r, float y, int segments, Vec3 normal) {
    Vec3 centre{0, y, 0};
    for (int s = 0; s < segments; ++s) {
        float t0 = 2 * math::kPi * s / segments, t1 = 2 * math::kPi * (s + 1) / segments;
        Vec3 p0{r * std::sin(t0), y, r * std::cos(t0)}, p1{r * std::sin(t1), y, r * std::cos(t1)};
        b.AddTriangle(centre, p0, p1, normal, {1, 1, 1, 1}, {0.5f, 0.5f},
                      {0.5f + 0.5f * std::sin(t0), 0.5f + 0.5f * std::cos(t0)},
                      {0.5f + 0.5f * std::sin(t1), 0.5f + 0.5f * std::cos(t1)});
    }
}

}  // namespace

void MeshData::RecomputeBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    bounds.min = bounds.max = vertices[0].position;
    for (const auto& v : vertices) {
        bounds.min = glm::min(bounds.min, v.position);
        bounds.max = glm::max(bounds.max, v.position);
    }
}

MeshBuilder& MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Color color, Vec2 uvA, Vec2 uvB,
                                      Vec2 uvC) {
    return AddTriangle(a, b, c, normal, {normal, normal, normal}, color, uvA, uvB, uvC);
}

MeshBuilder& MeshBuilder::AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 faceNormal, const CornerNormals<3>& normals,
                                      Color color, Vec2 uvA, Vec2 uvB, Vec2 uvC) {
    CornerNormals<3> n = normals;
    // Swapping two corners reverses the winding; texture coordinates and normals must move with
    // their positions.
    if (glm::dot(glm::cross(b - a, c - a), faceNormal) < 0) {
        std::swap(b, c);
        std::swap(uvB, uvC);
        std::swap(n[1], n[2]);
    }
    // Corners get new vertices even where faces touch, so an edge looks smooth only if both faces
    // pass equal normals there.
    uint32_t base = static_cast<uint32_t>(data_.vertices.size());
    data_.vertices.push_back({a, n[0], uvA, color});
    data_.vertices.push_back({b, n[1], uvB, color});
    data_.vertices.push_back({c, n[2], uvC, color});
    data_.indices.insert(data_.indices.end(), {base, base + 1, base + 2});
    return *this;
}

MeshBuilder& MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color color, Vec2 uvA, Vec2 uvB,
                                  Vec2 uvC, Vec2 uvD) {
    return AddQuad(a, b, c, d, normal, {normal, normal, normal, normal}, color, uvA, uvB, uvC, uvD);
}

MeshBuilder& MeshBuilder::AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 faceNormal, const CornerNormals<4>& normals,
                                  Color color, Vec2 uvA, Vec2 uvB, Vec2 uvC, Vec2 uvD) {
    CornerNormals<4> n = normals;
    // Swapping b and d turns the loop a, b, c, d into a, d, c, b, which still follows the outline.
    // Only the triangle a, b, c is tested, so the corners must be given in order round a roughly
    // flat quad.
    if (glm::dot(glm::cross(b - a, c - a), faceNormal) < 0) {
        std::swap(b, d);
        std::swap(uvB, uvD);
        std::swap(n[1], n[3]);
    }
    uint32_t base = static_cast<uint32_t>(data_.vertices.size());
    data_.vertices.push_back({a, n[0], uvA, color});
    data_.vertices.push_back({b, n[1], uvB, color});
    data_.vertices.push_back({c, n[2], uvC, color});
    data_.vertices.push_back({d, n[3], uvD, color});
    data_.indices.insert(data_.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    return *this;
}

MeshBuilder& MeshBuilder::Add(const MeshData& part, const Mat4& transform, Color tint) {
    Mat3 linear{transform};
    // The inverse transpose keeps normals at right angles to their surface under uneven scale:
    // with x scaled by 2, a normal along (1, 1, 0) becomes one along (0.5, 1, 0).
    Mat3 normalMatrix = glm::transpose(glm::inverse(linear));
    bool mirrored = glm::determinant(linear) < 0;
    uint32_t base = static_cast<uint32_t>(data_.vertices.size());
    for (const auto& v : part.vertices) {
        MeshVertex o = v;
        o.position = Vec3{transform * Vec4{v.position, 1}};
        Vec3 n = normalMatrix * v.normal;
        o.normal = glm::length(n) > 1e-12f ? glm::normalize(n) : v.normal;
        o.color = {v.color.r * tint.r, v.color.g * tint.g, v.color.b * tint.b, v.color.a * tint.a};
        data_.vertices.push_back(o);
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        // A mirroring transform, such as scale x = -1, reverses the winding, so two corners are
        // swapped back to agree with the transformed normals.
        if (mirrored) std::swap(b, c);
        // Part indices count from the part's own first vertex: after a box's 24 vertices, index 3
        // becomes 27. The part's submesh list is not read; its triangles join the run now open.
        data_.indices.insert(data_.indices.end(), {base + a, base + b, base + c});
    }
    return *this;
}

// Ends the current run, so later triangles belong to the next one. With 36 indices before the call
// and 6 after it, Build yields the runs {0, 36} and {36, 6}.
MeshBuilder& MeshBuilder::NextSubMesh() {
    CloseSubMesh(data_);
    subMeshStart_ = static_cast<uint32_t>(data_.indices.size());
    return *this;
}

void MeshBuilder::CloseSubMesh(MeshData& out) const {
    uint32_t end = static_cast<uint32_t>(out.indices.size());
    uint32_t start = out.submeshes.empty() ? 0 : out.submeshes.back().firstIndex + out.submeshes.back().indexCount;
    start = std::max(start, subMeshStart_);
    // An empty run is not recorded, so calling NextSubMesh twice in a row leaves no gap and later
    // runs move up one position.
    if (end > start) out.submeshes.push_back({start, end - start});
}

MeshData MeshBuilder::Build() const {
    // Closing the run on a copy leaves the builder unchanged, so it can take more geometry and be
    // built again.
    MeshData out = data_;
    CloseSubMesh(out);
    // A mesh with a single run is returned with an empty submesh list.
    if (out.submeshes.size() <= 1) out.submeshes.clear();
    out.RecomputeBounds();
    return out;
}

MeshData MeshBuilder::Box(Vec3 size) {
    Vec3 h = size * 0.5f;
    MeshBuilder b;
    const Vec3 n[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& normal : n) {
        // Two axes spanning the face.
        Vec3 u = std::fabs(normal.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        // The two axes and the normal are mutually perpendicular. The six faces share no vertices,
        // so the edges stay sharp.
        Vec3 v = glm::cross(normal, u);
        Vec3 c = normal * h;
        Vec3 hu = u * h, hv = v * h;
        b.AddQuad(c - hu - hv, c + hu - hv, c + hu + hv, c - hu + hv, normal);
    }
    return b.Build();
}

MeshData MeshBuilder::Sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    // One ring would run from pole to pole with both radii near zero and enclose nothing.
    rings = std::max(rings, 2);
    MeshBuilder b;
    for (int r = 0; r < rings; ++r) {
        float p0 = math::kPi * r / rings, p1 = math::kPi * (r + 1) / rings;
        AddBand(b, radius * std::sin(p0), radius * std::cos(p0), radius * std::sin(p1), radius * std::cos(p1),
                segments, {0, 0, 0}, {Surface::Kind::Centre, {0, 0, 0}});
    }
    return b.Build();
}

MeshData MeshBuilder::Capsule(float radius, float height, int segments, int ringsPerCap) {
    segments = std::max(segments, 3);
    ringsPerCap = std::max(ringsPerCap, 1);
    // Half the straight section's length: radius 0.3 and height 1.8 give 0.6, so the top lies at
    // 0.9. A height below twice the radius gives 0, and the result is a sphere of that radius,
    // taller than asked.
    float half = std::max(height * 0.5f - radius, 0.0f);
    MeshBuilder b;
    for (int r = 0; r < ringsPerCap; ++r) {
        float p0 = 0.5f * math::kPi * r / ringsPerCap, p1 = 0.5f * math::kPi * (r + 1) / ringsPerCap;
        AddBand(b, radius * std::sin(p0), half + radius * std::cos(p0), radius * std::sin(p1),
                half + radius * std::cos(p1), segments, {0, half, 0}, {Surface::Kind::Centre, {0, half, 0}});
        // The lower cap mirrors the upper one. At the seams the cap normals point straight outward
        // like those of the side, so the joint shades smoothly.
        AddBand(b, radius * std::sin(p1), -half - radius * std::cos(p1), radius * std::sin(p0),
                -half - radius * std::cos(p0), segments, {0, -half, 0}, {Surface::Kind::Centre, {0, -half, 0}});
    }
    if (half > 0) AddBand(b, radius, -half, radius, half, segments, {0, 0, 0}, {Surface::Kind::Axis});
    return b.Build();
}

MeshData MeshBuilder::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    MeshBuilder b;
    // Side and discs have separate rim vertices with different normals, which keeps the rim sharp.
    AddBand(b, radius, -h, radius, h, segments, {0, 0, 0}, {Surface::Kind::Axis});
    AddDisc(b, radius, h, segments, {0, 1, 0});
    AddDisc(b, radius, -h, segments, {0, -1, 0});
    return b.Build();
}

MeshData MeshBuilder::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    float h = height * 0.5f;
    MeshBuilder b;
    // The outward test measures from the middle of the base, which lies inside the sloping side.
    AddBand(b, radius, -h, 0.0f, h, segments, {0, -h, 0},
            {Surface::Kind::Slant, {0, 0, 0}, height > 1e-6f ? radius / height : 0.0f});
    AddDisc(b, radius, -h, segments, {0, -1, 0});
    return b.Build();
}

MeshData MeshBuilder::Plane(Vec2 size, int cellsX, int cellsZ) {
    cellsX = std::max(cellsX, 1);
    cellsZ = std::max(cellsZ, 1);
    MeshBuilder b;
    for (int z = 0; z < cellsZ; ++z) {
        for (int x = 0; x < cellsX; ++x) {
            float u0 = float(x) / cellsX, u1 = float(x + 1) / cellsX;
            float v0 = float(z) / cellsZ, v1 = float(z + 1) / cellsZ;
            // The plane is centred on the origin, with size.y along z. For size.x = 10 and two
            // cells, the first spans x from -5 to 0.
            Vec3 a{(u0 - 0.5f) * size.x, 0, (v0 - 0.5f) * size.y};
            Vec3 c{(u1 - 0.5f) * size.x, 0, (v1 - 0.5f) * size.y};
            b.AddQuad(a, {c.x, 0, a.z}, c, {a.x, 0, c.z}, {0, 1, 0}, {1, 1, 1, 1}, {u0, v0}, {u1, v0}, {u1, v1},
                      {u0, v1});
        }
    }
    return b.Build();
}

MeshData MeshBuilder::Quad(Vec2 size) {
    Vec2 h = size * 0.5f;
    MeshBuilder b;
    // The quad faces -z. The corners as listed wind towards +z, so AddQuad reverses them, and (0,
    // 0) stays at the corner with the lowest x and y.
    b.AddQuad({-h.x, -h.y, 0}, {h.x, -h.y, 0}, {h.x, h.y, 0}, {-h.x, h.y, 0}, {0, 0, -1}, {1, 1, 1, 1}, {0, 0},
              {1, 0}, {1, 1}, {0, 1});
    return b.Build();
}

}  // namespace sw
