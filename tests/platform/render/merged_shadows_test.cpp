// Shadow casters of different meshes share draws through the corner atlas: the merge groups by
// corner count and leaves out what the atlas cannot hold; the GL frame with merged casters is
// pixel for pixel the frame each mesh casting on its own gives, with fewer draws, also after a
// mesh changes or goes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/corner_draws.h"
#include "platform/render/mesh_builder.h"
#include "render_backends.h"

namespace sw {
namespace {

ShadowList ThreeMeshes() {
    ShadowList in;
    // Mesh 1 and 3 have 36 corners, mesh 2 has 24; two, one and three casters.
    in.batches = {{1, 0, 36, 0, 2}, {2, 0, 24, 2, 1}, {3, 0, 36, 3, 3}};
    for (int i = 0; i < 6; ++i) {
        ShadowInstance s;
        s.model[0] = Vec4{float(i), 0, 0, 0};
        in.instances.push_back(s);
    }
    return in;
}

TEST(CornerMerge, CastersOfTheSameCornerCountShareADrawAndTheRestIsLeftOver) {
    const ShadowList in = ThreeMeshes();
    CornerDrawList out;
    MergeByCornerCount(in, [](const ShadowBatch& b) { return int32_t(b.mesh * 100); }, out);
    ASSERT_EQ(out.draws.size(), 2u);
    EXPECT_EQ(out.draws[0].cornerCount, 24u);
    EXPECT_EQ(out.draws[0].instanceCount, 1u);
    EXPECT_EQ(out.draws[1].cornerCount, 36u);
    EXPECT_EQ(out.draws[1].instanceCount, 5u);
    ASSERT_EQ(out.instances.size(), 6u);
    // Each caster keeps its pose and points at its own mesh's corners.
    EXPECT_EQ(out.instances[0].firstCorner, 200);
    EXPECT_FLOAT_EQ(out.instances[0].model[0].x, 2);
    EXPECT_EQ(out.instances[1].firstCorner, 100);
    EXPECT_EQ(out.instances[3].firstCorner, 300);
    EXPECT_FLOAT_EQ(out.instances[5].model[0].x, 5);
    EXPECT_TRUE(out.leftovers.empty());

    MergeByCornerCount(in, [](const ShadowBatch& b) { return b.mesh == 3 ? -1 : int32_t(b.mesh); }, out);
    ASSERT_EQ(out.leftovers.size(), 1u) << "not in the atlas: drawn on its own";
    EXPECT_EQ(out.leftovers[0], 2u);
    EXPECT_EQ(out.instances.size(), 3u);
}

// A crowd of casters of six meshes (boxes of three sizes, spheres, capsules, cylinders) on a
// ground under a low sun, seen from above.
class MergedShadows : public ::testing::Test {
protected:
    void SetUp() override {
        h = testing::MakeBackend(testing::Backend::Gl, 160, 160);
        if (!h.renderer) GTEST_SKIP() << h.skipReason;
        gl = static_cast<GlRenderer*>(h.renderer.get());
        SkySettings sky;
        sky.ambient = {0.3f, 0.3f, 0.3f, 1};
        r().SetSky(sky);
        LightId sun = r().CreateLight(LightDesc{});
        r().SetLightPose(sun, {}, math::FromEuler({55, 30, 0}));
        CameraId cam = r().CreateCamera(CameraDesc{});
        r().SetCameraPose(cam, {0, 14, -10}, math::FromEuler({55, 0, 0}));
        MaterialDesc lit;
        lit.color = Color{0.9f, 0.9f, 0.9f};
        white = r().CreateMaterial(lit);
        RenderObjectDesc ground;
        ground.mesh = r().CreateMesh(MeshBuilder::Plane({30, 30}));
        ground.materials = {white};
        ground.castShadows = false;
        r().CreateObject(ground);
        meshes = {r().CreateMesh(MeshBuilder::Box({0.6f, 1.2f, 0.6f})), r().CreateMesh(MeshBuilder::Box({1, 0.5f, 1})),
                  r().CreateMesh(MeshBuilder::Box({0.3f, 2, 0.3f})), r().CreateMesh(MeshBuilder::Sphere(0.4f)),
                  r().CreateMesh(MeshBuilder::Capsule(0.3f, 1.6f)), r().CreateMesh(MeshBuilder::Cylinder(0.3f, 1))};
        for (int i = 0; i < 60; ++i) {
            RenderObjectDesc d;
            d.mesh = meshes[static_cast<size_t>(i) % meshes.size()];
            d.materials = {white};
            const float x = float(i % 10) * 1.5f - 7, z = float(i / 10) * 1.7f - 5;
            d.localToWorld = glm::rotate(glm::translate(Mat4{1.0f}, Vec3{x, 0.8f + 0.1f * float(i % 3), z}),
                                         0.3f * float(i), Vec3{0, 1, 0});
            r().CreateObject(d);
        }
    }
    Renderer& r() { return *h.renderer; }
    Image Frame(bool merged, FrameStats* stats = nullptr) {
        QualitySettings q;
        q.shadows = ShadowQuality::Soft;
        q.shadowDistance = 30;
        r().SetQuality(q);
        gl->SetShadowMerging(merged);
        FrameStats s = r().Render();
        if (stats) *stats = s;
        Image img;
        EXPECT_EQ(r().Capture(img), RenderStatus::Ok);
        return img;
    }
    static size_t Differing(const Image& a, const Image& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
        return n;
    }
    testing::RendererHandle h;
    GlRenderer* gl = nullptr;
    MaterialId white;
    std::vector<MeshId> meshes;
};

TEST_F(MergedShadows, MergedCastersDrawTheSamePixelsInFewerDraws) {
    FrameStats apart, merged;
    const Image each = Frame(false, &apart);
    const Image together = Frame(true, &merged);
    ASSERT_EQ(each.rgba.size(), together.rgba.size());
    EXPECT_EQ(Differing(each, together), 0u);
    EXPECT_EQ(apart.shadowDrawCalls, 6) << "one per mesh";
    EXPECT_EQ(merged.shadowDrawCalls, 4) << "the three boxes share one";
    EXPECT_EQ(apart.drawCalls - merged.drawCalls, 2);

    // The shadows are there to compare: without casters the ground is brighter.
    r().SetQuality(QualitySettings{});
    QualitySettings off;
    off.shadows = ShadowQuality::Off;
    r().SetQuality(off);
    r().Render();
    Image unshadowed;
    ASSERT_EQ(r().Capture(unshadowed), RenderStatus::Ok);
    EXPECT_GT(Differing(unshadowed, together), together.rgba.size() / 50);
}

TEST_F(MergedShadows, AChangedOrDestroyedMeshCastsItsNewShape) {
    Frame(true);  // the atlas holds every mesh now
    ASSERT_EQ(r().UpdateMesh(meshes[0], MeshBuilder::Box({1.4f, 1.2f, 0.3f})), RenderStatus::Ok);
    r().DestroyMesh(meshes[3]);
    EXPECT_EQ(Differing(Frame(false), Frame(true)), 0u);
}

}  // namespace
}  // namespace sw
