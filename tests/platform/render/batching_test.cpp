// Instanced batching: objects that share mesh, shader kind, textures and render state merge into
// one batch whatever their own parameter values; anything else splits; culling leaves out what
// the camera cannot see; the GL renderer issues one draw call per batch.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/mesh_builder.h"
#include "platform/render/recording_renderer.h"
#include "render_backends.h"

namespace sw {
namespace {

// Builds small scenes in a renderer whose last frame can be read back, then checks how many
// batches come out and how many instances each one holds. SetUp provides a camera 20 units back on
// the z axis, two meshes and a lit material. Tests add objects through Put and then call Batches,
// which renders and returns the first camera's batches, so the scene has to be complete before
// that call. The closing test does without the fixture: it draws through the GL backend and reads
// its counts from the stats that Render returns.
class Batching : public ::testing::Test {
protected:
    void SetUp() override {
        r.SetOutputSize(200, 200);
        camera = r.CreateCamera(CameraDesc{});
        r.SetCameraPose(camera, {0, 0, -20}, math::kIdentity);
        box = r.CreateMesh(MeshBuilder::Box());
        ball = r.CreateMesh(MeshBuilder::Sphere());
        lit = Material(ShaderKind::Lit);
    }
    MaterialId Material(ShaderKind kind, BlendMode blend = BlendMode::Opaque) {
        MaterialDesc d;
        d.kind = kind;
        d.blend = blend;
        return r.CreateMaterial(d);
    }
    RenderObjectId Put(MeshId mesh, std::vector<MaterialId> materials, Vec3 at = {0, 0, 0}) {
        RenderObjectDesc d;
        d.mesh = mesh;
        d.materials = std::move(materials);
        d.localToWorld = glm::translate(Mat4{1.0f}, at);
        return r.CreateObject(d);
    }
    // Every call renders again, so the list shows the scene as it stands at that moment. If no
    // camera was recorded, at(0) throws instead of reading past the end.
    const std::vector<RecordedBatch>& Batches() {
        r.Render();
        return r.lastFrame().cameras.at(0).batches;
    }
    RecordingRenderer r;
    CameraId camera;
    MeshId box, ball;
    MaterialId lit;
};

TEST_F(Batching, SameMeshAndKindMergeWithTheirOwnColours) {
    for (int i = 0; i < 50; ++i) {
        // Integer division lays the objects out in ten columns and five rows: i = 37 lands at x =
        // 2, y = 1.
        RenderObjectId o = Put(box, {lit}, {float(i % 10) - 5, float(i / 10) - 2, 0});
        // Instancing first gives the object its own copy of lit. Writing to lit itself would
        // recolour all fifty.
        r.SetColor(r.InstanceObjectMaterial(o, 0), "_Color", {i / 50.0f, 0, 0, 1});
    }
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].instances, 50);
    // Index 49 is expected to hold the object created last, so this also checks that instances
    // keep creation order within the batch.
    EXPECT_FLOAT_EQ(b[0].colors[49].r, 49 / 50.0f) << "each instance keeps its colour";
}

TEST_F(Batching, DifferentMeshKindTextureOrStateSplit) {
    MaterialId fill = Material(ShaderKind::Fill);
    MaterialId glass = Material(ShaderKind::Lit, BlendMode::Alpha);
    MaterialId textured = Material(ShaderKind::Lit);
    Image img;
    img.width = img.height = 1;
    img.rgba = {255, 255, 255, 255};
    TextureDesc tex;
    tex.image = img;
    r.SetTexture(textured, "_MainTex", r.CreateTexture(tex));
    MaterialId ghost = Material(ShaderKind::SeeThrough, BlendMode::Alpha);
    MaterialId ghostGreater = r.CloneMaterial(ghost);
    // The clone differs from ghost in this one value, so a split between the two can only come
    // from the depth test.
    r.SetInt(ghostGreater, "_ZTest", 5);

    Put(box, {lit});
    Put(box, {lit});          // merges with the first
    Put(ball, {lit});         // another mesh
    Put(box, {fill});         // another kind
    Put(box, {glass});        // another blend
    Put(box, {textured});     // another texture
    Put(box, {ghost});
    Put(box, {ghostGreater}); // another depth test
    const auto& b = Batches();
    // Eight objects, of which the first two merge: 8 - 1 = 7.
    EXPECT_EQ(b.size(), 7u);
    int total = 0;
    for (const auto& batch : b) total += batch.instances;
    EXPECT_EQ(total, 8);
    // Opaque batches first: the see-through pass and blended ones need their depth.
    size_t lastOpaque = 0, firstOther = b.size();
    // lastOpaque ends on the highest index of a plain batch and firstOther on the lowest index of
    // the rest. Four plain batches (lit box, ball, fill, textured) take 0 to 3 and the other three
    // take 4 to 6, so the check compares 3 < 4.
    for (size_t i = 0; i < b.size(); ++i) {
        bool plain = b[i].blend == BlendMode::Opaque && b[i].depthTest == DepthTest::LessEqual;
        if (plain) lastOpaque = i;
        else firstOther = std::min(firstOther, i);
    }
    EXPECT_LT(lastOpaque, firstOther);
}

TEST_F(Batching, EachMaterialSlotDrawsAndJoinsItsOwnBatch) {
    MaterialId fill = Material(ShaderKind::Fill);
    MaterialId ghost = Material(ShaderKind::SeeThrough, BlendMode::Alpha);
    for (int i = 0; i < 20; ++i) Put(box, {fill, lit, ghost}, {float(i) - 10, 0, 0});
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 3u) << "twenty three-material characters: three batches";
    for (const auto& batch : b) EXPECT_EQ(batch.instances, 20);
}

TEST_F(Batching, HiddenLayersInvisibleObjectsAndObjectsOutOfViewAreLeftOut) {
    Put(box, {lit});                       // seen
    Put(box, {lit}, {0, 0, -40});          // behind the camera
    Put(box, {lit}, {500, 0, 0});          // far to the side
    RenderObjectId hidden = Put(box, {lit});
    r.SetObjectVisible(hidden, false);
    RenderObjectId ui = Put(box, {lit});
    r.SetObjectLayer(ui, 5);
    CameraDesc d;
    // Clears bit 5 alone, so objects on layer 5 drop out and other layers stay in view.
    d.cullingMask = ~(1u << 5);
    r.SetCamera(camera, d);
    const auto& b = Batches();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].instances, 1);
    EXPECT_EQ(r.lastFrame().cameras[0].visibleObjects, 1);
}

TEST_F(Batching, ShadowCastersGroupByMeshOnly) {
    r.CreateLight(LightDesc{});
    MaterialId fill = Material(ShaderKind::Fill);
    for (int i = 0; i < 10; ++i) Put(box, {i % 2 ? lit : fill}, {float(i), 0, 0});
    // If the ball still cast a shadow, its different mesh would add a second shadow batch.
    RenderObjectId noShadow = Put(ball, {lit});
    r.SetObjectShadows(noShadow, false, true);
    Batches();
    EXPECT_EQ(r.lastFrame().shadowBatches, 1) << "two kinds, one mesh: one shadow draw";
}

TEST(BatchingOnGl, OneDrawCallPerBatchWithPerInstanceValues) {
    auto h = testing::MakeBackend(testing::Backend::Gl, 128, 128);
    if (!h.renderer) GTEST_SKIP() << h.skipReason;
    Renderer& r = *h.renderer;
    QualitySettings q;
    // Shadow passes would add draw calls of their own and upset the exact count below.
    q.shadows = ShadowQuality::Off;
    r.SetQuality(q);
    CameraId cam = r.CreateCamera(CameraDesc{});
    r.SetCameraPose(cam, {0, 0, -30}, math::kIdentity);
    MeshId box = r.CreateMesh(MeshBuilder::Box());
    MaterialDesc d;
    d.kind = ShaderKind::Fill;
    MaterialId fill = r.CreateMaterial(d);
    for (int i = 0; i < 100; ++i) {
        RenderObjectDesc o;
        o.mesh = box;
        o.materials = {fill};
        o.localToWorld = glm::translate(Mat4{1.0f}, Vec3{float(i % 10) * 1.5f - 7, float(i / 10) * 1.5f - 7, 0});
        RenderObjectId id = r.CreateObject(o);
        r.SetFloat(r.InstanceObjectMaterial(id, 0), "_fillAmount", i / 100.0f);
    }
    FrameStats s = r.Render();
    EXPECT_EQ(s.batches, 1);
    EXPECT_EQ(s.drawCalls, 2) << "the sky and one instanced draw";
    // One triangle for the sky plus 100 boxes of 12 triangles each: 1201.
    EXPECT_EQ(s.triangles, 1 + 100 * 12);
    EXPECT_EQ(s.visibleObjects, 100);
}

}  // namespace
}  // namespace sw
