// Meshes share draws through the vertex atlas: shadow casters and scene batches that differ only
// in their mesh merge by shape (their index list), what the atlas cannot hold is left as it was,
// blended batches keep their order; the GL frame with merged meshes is pixel for pixel the frame
// of each mesh drawn from its own buffers, with fewer draws, also after a mesh changes or goes.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/corner_draws.h"
#include "platform/render/mesh_builder.h"
#include "render_backends.h"

namespace sw {
namespace {

ShadowList ThreeMeshes() {
    ShadowList in;
    // Meshes 1 and 3 are of one shape (36 indices), mesh 2 of another (24); two, one and three casters.
    in.batches = {{1, 0, 36, 0, 2}, {2, 0, 24, 2, 1}, {3, 0, 36, 3, 3}};
    for (int i = 0; i < 6; ++i) {
        ShadowInstance s;
        s.model[0] = Vec4{float(i), 0, 0, 0};
        in.instances.push_back(s);
    }
    return in;
}

// Shape 100 for 36-index meshes, 200 for the rest; the first vertex names the mesh.
AtlasRange At(uint32_t mesh, uint32_t indices) { return {int32_t(mesh * 10), indices == 36 ? 100u : 200u}; }

TEST(CornerMerge, CastersOfOneShapeShareADrawAndTheRestIsLeftOver) {
    const ShadowList in = ThreeMeshes();
    CornerDrawList out;
    MergeShadowsByShape(in, [](const ShadowBatch& b) { return At(b.mesh, b.indexCount); }, out);
    ASSERT_EQ(out.draws.size(), 2u);
    EXPECT_EQ(out.draws[0].shape, 100u);
    EXPECT_EQ(out.draws[0].indexCount, 36u);
    EXPECT_EQ(out.draws[0].instanceCount, 5u);
    EXPECT_EQ(out.draws[1].shape, 200u);
    EXPECT_EQ(out.draws[1].indexCount, 24u);
    EXPECT_EQ(out.draws[1].instanceCount, 1u);
    ASSERT_EQ(out.instances.size(), 6u);
    // Each caster keeps its pose and points at its own mesh's vertices.
    EXPECT_EQ(out.instances[0].firstCorner, 10);
    EXPECT_EQ(out.instances[2].firstCorner, 30);
    EXPECT_FLOAT_EQ(out.instances[4].model[0].x, 5);
    EXPECT_EQ(out.instances[5].firstCorner, 20);
    EXPECT_FLOAT_EQ(out.instances[5].model[0].x, 2);
    EXPECT_TRUE(out.leftovers.empty());

    MergeShadowsByShape(
        in, [](const ShadowBatch& b) { return b.mesh == 3 ? AtlasRange{} : At(b.mesh, b.indexCount); }, out);
    ASSERT_EQ(out.leftovers.size(), 1u) << "not in the atlas: drawn on its own";
    EXPECT_EQ(out.leftovers[0], 2u);
    EXPECT_EQ(out.instances.size(), 3u);
}

Batch SceneBatch(uint32_t mesh, uint32_t indices, uint32_t first, uint32_t count, BlendMode blend = BlendMode::Opaque,
                 uint32_t texture = 0) {
    Batch b;
    b.key.mesh = mesh;
    b.key.blend = blend;
    b.key.depthWrite = blend == BlendMode::Opaque;
    b.key.texture0 = texture;
    b.indexCount = indices;
    b.firstInstance = first;
    b.instanceCount = count;
    return b;
}

TEST(CornerMerge, SceneBatchesDifferingOnlyInMeshMergeAndBlendedOnesKeepTheirOrder) {
    DrawList in;
    in.batches = {SceneBatch(1, 36, 0, 1),  SceneBatch(2, 24, 1, 1),  SceneBatch(3, 36, 2, 2),
                  SceneBatch(4, 36, 4, 1, BlendMode::Opaque, 7),  // another texture: a state of its own
                  SceneBatch(5, 36, 5, 1, BlendMode::Alpha), SceneBatch(6, 24, 6, 1, BlendMode::Alpha),
                  SceneBatch(7, 36, 7, 1, BlendMode::Alpha)};
    in.instances.resize(8);
    for (size_t i = 0; i < in.instances.size(); ++i) in.instances[i].color = Vec4{float(i), 0, 0, 1};
    MergedDrawList out;
    MergeBatchesByShape(
        in, [](const Batch& b) { return b.key.mesh == 2 ? AtlasRange{} : At(b.key.mesh, b.indexCount); }, out);
    ASSERT_EQ(out.batches.size(), 6u);
    // Opaque, one state: the left-over mesh 2 first, then meshes 1 and 3 in one draw.
    EXPECT_FALSE(out.batches[0].pulled);
    EXPECT_EQ(out.batches[0].source, 1u);
    EXPECT_TRUE(out.batches[1].pulled);
    EXPECT_EQ(out.batches[1].shape, 100u);
    EXPECT_EQ(out.batches[1].indexCount, 36u);
    EXPECT_EQ(out.batches[1].instanceCount, 3u);
    EXPECT_EQ(out.instances[out.batches[1].firstInstance + 2].firstCorner, 30);
    EXPECT_FLOAT_EQ(out.instances[out.batches[1].firstInstance + 2].data.color.x, 3);
    EXPECT_EQ(out.batches[2].key.texture0, 7u);
    // Blended: 36, 24, 36 stay three draws in their order.
    EXPECT_EQ(out.batches[3].key.mesh, 5u);
    EXPECT_EQ(out.batches[4].key.mesh, 6u);
    EXPECT_EQ(out.batches[5].key.mesh, 7u);
    EXPECT_EQ(out.instances.size(), 7u) << "all but the left-over batch's";
}

// A crowd of casters of six meshes (boxes of three sizes, spheres, capsules, cylinders) on a
// ground under a low sun, seen from above.
class MergedMeshes : public ::testing::Test {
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
        // Overlapping see-through boxes of two sizes: blended, so their order shows.
        MaterialDesc glass;
        glass.kind = ShaderKind::Unlit;
        glass.blend = BlendMode::Alpha;
        glass.depthWrite = false;
        glass.color = Color{0.2f, 0.5f, 1.0f, 0.4f};
        const MaterialId see = r().CreateMaterial(glass);
        for (int i = 0; i < 8; ++i) {
            RenderObjectDesc d;
            d.mesh = meshes[static_cast<size_t>(i) % 2];
            d.materials = {see};
            d.castShadows = false;
            d.localToWorld = glm::translate(Mat4{1.0f}, Vec3{float(i) * 0.4f - 1.6f, 2.5f, float(i % 3) * 0.3f});
            const RenderObjectId o = r().CreateObject(d);
            r().SetColor(r().InstanceObjectMaterial(o, 0), "_Color", {0.1f * float(i), 0.5f, 1 - 0.1f * float(i), 0.4f});
        }
    }
    Renderer& r() { return *h.renderer; }
    Image Frame(bool merged, FrameStats* stats = nullptr) {
        QualitySettings q;
        q.shadows = ShadowQuality::Soft;
        q.shadowDistance = 30;
        r().SetQuality(q);
        gl->SetMeshMerging(merged);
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

TEST_F(MergedMeshes, MergedCastersDrawTheSamePixelsInFewerDraws) {
    FrameStats apart, merged;
    const Image each = Frame(false, &apart);
    const Image together = Frame(true, &merged);
    ASSERT_EQ(each.rgba.size(), together.rgba.size());
    EXPECT_EQ(Differing(each, together), 0u);
    EXPECT_EQ(apart.shadowDrawCalls, 6) << "one per mesh";
    EXPECT_EQ(merged.shadowDrawCalls, 4) << "the three boxes share one";
    // The scene: the three lit boxes share a draw too, and the see-through boxes' two batches,
    // neighbours in the draw order, one.
    EXPECT_EQ(apart.drawCalls - merged.drawCalls, 5);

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

TEST_F(MergedMeshes, AChangedOrDestroyedMeshCastsItsNewShape) {
    FrameStats first, again, changed;
    Frame(true, &first);  // the atlas holds every mesh now
    Frame(true, &again);
    EXPECT_GT(first.atlasUploadBytes, 0);
    EXPECT_EQ(again.atlasUploadBytes, 0) << "nothing new, nothing sent";
    ASSERT_EQ(r().UpdateMesh(meshes[0], MeshBuilder::Box({1.4f, 1.2f, 0.3f})), RenderStatus::Ok);
    r().DestroyMesh(meshes[3]);
    const Image apart = Frame(false);
    const Image together = Frame(true, &changed);
    EXPECT_EQ(Differing(apart, together), 0u);
    // Only the changed box's vertices go up (three texels of 16 bytes each); its shape is known.
    const size_t boxCorners = MeshBuilder::Box({1.4f, 1.2f, 0.3f}).vertices.size();
    EXPECT_EQ(changed.atlasUploadBytes, static_cast<int64_t>(boxCorners * 3 * 16));
}

}  // namespace
}  // namespace sw
