// Procedural meshes: sizes and bounds, faces that point outward (they are drawn with back faces
// culled), composition with transforms, tints and submeshes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builder.h"

namespace sw {
namespace {

// Every triangle winds so that its geometric normal matches its vertex normal and, for convex
// shapes around the origin, points away from the centre.
void ExpectOutwardFaces(const MeshData& m, const char* what) {
    // The loop reads indices in threes, so a leftover index would send it past the end. A failed
    // ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        const MeshVertex& b = m.vertices[m.indices[i + 1]];
        const MeshVertex& c = m.vertices[m.indices[i + 2]];
        // The cross product points to the side from which a, b, c run in winding order. For a
        // triangle with no area it is zero, which fails the strict comparison below.
        Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::dot(n, a.normal), 0) << what << " triangle " << i / 3 << " winds against its normal";
        Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // The small negative margin lets faces through the origin pass: for the flat plane at y =
        // 0 this dot product is 0.
        ASSERT_GT(glm::dot(a.normal, centroid), -1e-5f) << what << " triangle " << i / 3 << " faces inward";
    }
}

void ExpectBounds(const MeshData& m, Vec3 min, Vec3 max, float tolerance = 1e-4f) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(m.bounds.min[k], min[k], tolerance);
        EXPECT_NEAR(m.bounds.max[k], max[k], tolerance);
    }
}

TEST(MeshBuilder, PrimitivesHaveTheirSizeAndOutwardFaces) {
    MeshData box = MeshBuilder::Box({2, 4, 6});
    ExpectBounds(box, {-1, -2, -3}, {1, 2, 3});
    EXPECT_EQ(box.triangleCount(), 12u);
    ExpectOutwardFaces(box, "box");

    MeshData sphere = MeshBuilder::Sphere(1.5f, 12, 8);
    EXPECT_NEAR(sphere.bounds.max.y, 1.5f, 1e-4f);
    EXPECT_NEAR(sphere.bounds.min.y, -1.5f, 1e-4f);
    ExpectOutwardFaces(sphere, "sphere");

    // The height of 3 includes the round caps, so y runs from -1.5 to 1.5.
    MeshData capsule = MeshBuilder::Capsule(0.5f, 3.0f);
    ExpectBounds(capsule, {-0.5f, -1.5f, -0.5f}, {0.5f, 1.5f, 0.5f}, 0.02f);
    ExpectOutwardFaces(capsule, "capsule");

    MeshData cylinder = MeshBuilder::Cylinder(1, 2, 16);
    EXPECT_NEAR(cylinder.bounds.max.y, 1, 1e-4f);
    // Sixteen sides of two triangles each, plus sixteen triangles for each of the two caps: 64.
    EXPECT_EQ(cylinder.triangleCount(), 16u * 2 + 16 * 2);
    ExpectOutwardFaces(cylinder, "cylinder");

    MeshData cone = MeshBuilder::Cone(1, 2, 10);
    EXPECT_NEAR(cone.bounds.max.y, 1, 1e-4f);
    EXPECT_NEAR(cone.bounds.min.y, -1, 1e-4f);
    ExpectOutwardFaces(cone, "cone");
}

TEST(MeshBuilder, PlaneFacesUpAndQuadFacesTheCamera) {
    MeshData plane = MeshBuilder::Plane({10, 4}, 5, 2);
    // 5 by 2 cells of two triangles each.
    EXPECT_EQ(plane.triangleCount(), 20u);
    ExpectBounds(plane, {-5, 0, -2}, {5, 0, 2});
    for (const auto& v : plane.vertices) EXPECT_EQ(v.normal, (Vec3{0, 1, 0}));
    MeshData quad = MeshBuilder::Quad({2, 1});
    ExpectBounds(quad, {-1, -0.5f, 0}, {1, 0.5f, 0});
    // The normal points along -z, towards a camera that looks along +z.
    for (const auto& v : quad.vertices) EXPECT_EQ(v.normal, (Vec3{0, 0, -1}));
    ExpectOutwardFaces(plane, "plane");
}

TEST(MeshBuilder, ComposedPartsKeepTheirPlaceTintAndWinding) {
    MeshBuilder b;
    // Raised by half its height, the unit box spans y = 0 to 1. The head, centred at 1.25 with
    // radius 0.25, spans 1 to 1.5, which gives the overall bounds checked below.
    b.Add(MeshBuilder::Box(), glm::translate(Mat4{1.0f}, Vec3{0, 0.5f, 0}), {1, 0, 0, 1});  // body
    b.Add(MeshBuilder::Sphere(0.25f), glm::translate(Mat4{1.0f}, Vec3{0, 1.25f, 0}), {0, 1, 0, 1});  // head
    // A mirrored part must still face outward.
    b.Add(MeshBuilder::Box({0.2f, 0.2f, 0.2f}), glm::scale(glm::translate(Mat4{1.0f}, Vec3{1, 0.5f, 0}), Vec3{-1, 1, 1}));
    MeshData m = b.Build();
    EXPECT_NEAR(m.bounds.min.y, 0, 1e-4f);
    EXPECT_NEAR(m.bounds.max.y, 1.5f, 1e-4f);
    EXPECT_EQ(m.vertices.front().color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(m.submeshes.empty()) << "one submesh is implied";
    // Scaling x by -1 reverses a triangle's winding, so the mirrored part passes only if Build's
    // output makes up for that. ExpectOutwardFaces does not fit here: the parts sit away from the
    // origin, and the underside of the head, for one, faces back towards it.
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const MeshVertex& a = m.vertices[m.indices[i]];
        Vec3 n = glm::cross(m.vertices[m.indices[i + 1]].position - a.position,
                            m.vertices[m.indices[i + 2]].position - a.position);
        ASSERT_GT(glm::dot(n, a.normal), 0) << "triangle " << i / 3;
    }
}

TEST(MeshBuilder, NextSubMeshSplitsIndexRanges) {
    MeshBuilder b;
    b.Add(MeshBuilder::Box());
    // Closes the current index range, so what is added next starts a new one. The box's 12
    // triangles fill indices 0 to 35 and the quad's two start at 36.
    b.NextSubMesh();
    b.Add(MeshBuilder::Quad());
    MeshData m = b.Build();
    ASSERT_EQ(m.submeshes.size(), 2u);
    EXPECT_EQ(m.submeshes[0].firstIndex, 0u);
    EXPECT_EQ(m.submeshes[0].indexCount, 36u);
    EXPECT_EQ(m.submeshes[1].firstIndex, 36u);
    EXPECT_EQ(m.submeshes[1].indexCount, 6u);
}

}  // namespace
}  // namespace sw
