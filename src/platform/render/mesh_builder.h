#pragma once
// Procedural low-poly meshes: primitives (box, sphere, capsule, cylinder, cone, plane, quad) and
// meshes composed of transformed, tinted parts (a character from boxes and capsules: one mesh, one
// draw). Every face has its own vertices. Flat faces (boxes, planes, the caps of cylinders and
// cones) carry their face normal; the curved surfaces of spheres, capsules, cylinders and cones
// carry the surface's own normal at each corner, so they shade smoothly.
// Library-free CPU code; the renderer uploads the result (Renderer::CreateMesh).
//
// Pivots: every primitive is centred on the origin; heights run along +y. Faces wind so that
// cross(b - a, c - a) points out of the surface.

#include <array>

#include "platform/render/render_types.h"

namespace sw {

class MeshBuilder {
public:
    // Returns a box of the given size [m].
    static MeshData Box(Vec3 size = {1, 1, 1});
    // Returns a sphere; segments around [>= 3], rings pole to pole [>= 2].
    static MeshData Sphere(float radius = 0.5f, int segments = 12, int rings = 8);
    // Returns a capsule of total height [m] (>= 2 radius) along y; ringsPerCap [>= 1].
    static MeshData Capsule(float radius = 0.5f, float height = 2.0f, int segments = 12, int ringsPerCap = 3);
    // Returns a closed cylinder along y.
    static MeshData Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 12);
    // Returns a cone along y: base at -height/2, tip at +height/2.
    static MeshData Cone(float radius = 0.5f, float height = 1.0f, int segments = 12);
    // Returns a plane in xz facing +y, split into cells (for vertex effects and tiles).
    static MeshData Plane(Vec2 size = {10, 10}, int cellsX = 1, int cellsZ = 1);
    // Returns a quad in xy facing -z (toward a camera that looks along +z).
    static MeshData Quad(Vec2 size = {1, 1});

    // Appends a part moved by transform and tinted (vertex colours multiplied) into the current submesh.
    MeshBuilder& Add(const MeshData& part, const Mat4& transform = Mat4{1.0f}, Color tint = {1, 1, 1, 1});
    // Starts a new submesh (drawn by the next material slot).
    MeshBuilder& NextSubMesh();
    // Appends a triangle with one face normal; the winding is fixed to face along normal.
    MeshBuilder& AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 normal, Color color = {1, 1, 1, 1},
                             Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0}, Vec2 uvC = {0, 1});
    // Appends a quad a-b-c-d (in order around it) with one face normal.
    MeshBuilder& AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color color = {1, 1, 1, 1},
                         Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0}, Vec2 uvC = {1, 1}, Vec2 uvD = {0, 1});

    template <size_t N>
    using CornerNormals = std::array<Vec3, N>;
    // Appends a triangle with a normal per corner (a curved surface); faceNormal fixes the winding.
    MeshBuilder& AddTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 faceNormal, const CornerNormals<3>& normals,
                             Color color = {1, 1, 1, 1}, Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0}, Vec2 uvC = {0, 1});
    // Appends a quad a-b-c-d with a normal per corner; faceNormal fixes the winding.
    MeshBuilder& AddQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 faceNormal, const CornerNormals<4>& normals,
                         Color color = {1, 1, 1, 1}, Vec2 uvA = {0, 0}, Vec2 uvB = {1, 0}, Vec2 uvC = {1, 1},
                         Vec2 uvD = {0, 1});
    // Returns the mesh built so far, with bounds and submeshes filled.
    MeshData Build() const;

private:
    void CloseSubMesh(MeshData& out) const;
    MeshData data_;
    uint32_t subMeshStart_ = 0;
};

}  // namespace sw
