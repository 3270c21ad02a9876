// Materials: named parameters with kind defaults, and per-object instances made on the first
// write through an object's material list while direct writes to a shared material reach all
// its users. One contract suite for every backend.
#include <gtest/gtest.h>

#include "platform/render/mesh_builder.h"
#include "platform/render/recording_renderer.h"
#include "render_backends.h"

namespace sw {
namespace {

using testing::Backend;

// Checks who sees a material write: one object, or everyone who shares the material. The fixture
// runs once per backend and makes one shared fill material; Zombie builds objects that use it in
// three slots. Tests then write either to the shared handle or to the private copy that
// InstanceObjectMaterial puts into a slot, and read both sides back. The last test leaves the
// fixture and checks that the private values arrive in the recorded batch.
class MaterialContract : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        h = testing::MakeBackend(GetParam());
        // The skip also returns from SetUp, so the lines below never dereference an empty renderer
        // handle.
        if (!h.renderer) GTEST_SKIP() << h.skipReason;
        mesh = r().CreateMesh(MeshBuilder::Box());
        MaterialDesc d;
        d.kind = ShaderKind::Fill;
        d.name = "ZombieBody";
        shared = r().CreateMaterial(d);
        r().SetFloat(shared, "_fillAmount", 1.0f);
    }
    Renderer& r() { return *h.renderer; }
    RenderObjectId Zombie() {
        RenderObjectDesc d;
        d.mesh = mesh;
        // The same handle fills all three slots, which lets tests show that instancing one slot
        // leaves its neighbours on the shared material.
        d.materials = {shared, shared, shared};
        return r().CreateObject(d);
    }
    testing::RendererHandle h;
    MeshId mesh;
    MaterialId shared;
};

TEST_P(MaterialContract, ParametersReadBackWithKindDefaults) {
    EXPECT_FLOAT_EQ(r().GetFloat(shared, "_fillAmount"), 1.0f);
    EXPECT_FLOAT_EQ(r().GetFloat(shared, "_ySize"), 1.0f) << "the fill kind's default";
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(r().GetColor(shared, "_fillColor"), (Color{1, 1, 1, 1}));
    EXPECT_EQ(r().GetInt(shared, "_ZTest"), 4) << "less-equal by default";
    EXPECT_TRUE(r().HasParameter(shared, "_waveAmount"));
    EXPECT_FALSE(r().HasParameter(shared, "_Amp")) << "a wobble parameter";
    // Writing a name that the kind does not declare adds it to this material, so HasParameter
    // turns from false to true.
    r().SetFloat(shared, "_Amp", 0.3f);
    EXPECT_TRUE(r().HasParameter(shared, "_Amp")) << "unknown names are kept";
    EXPECT_FLOAT_EQ(r().GetFloat(shared, "_Amp"), 0.3f);
    r().SetVector(shared, "_tiling", {2, 3, 0, 0});
    EXPECT_EQ(r().GetVector(shared, "_tiling"), (Vec4{2, 3, 0, 0}));
    EXPECT_FLOAT_EQ(r().GetFloat(MaterialId{}, "_fillAmount"), 0.0f) << "an invalid handle reads zero";
}

TEST_P(MaterialContract, FirstWriteThroughAnObjectMakesItsOwnInstance) {
    RenderObjectId a = Zombie(), b = Zombie();
    EXPECT_EQ(r().objectMaterial(a, 0), shared);
    EXPECT_FALSE(r().IsObjectMaterialInstanced(a, 0));

    // Swaps slot 0 over to a private copy and returns its handle. Later calls for the same slot
    // return that handle again, so callers may ask every time they write without piling up copies.
    MaterialId mine = r().InstanceObjectMaterial(a, 0);
    ASSERT_TRUE(mine);
    EXPECT_NE(mine, shared);
    EXPECT_EQ(r().InstanceObjectMaterial(a, 0), mine) << "made once";
    EXPECT_EQ(r().objectMaterial(a, 0), mine);
    EXPECT_EQ(r().materialSource(mine), shared);
    EXPECT_FLOAT_EQ(r().GetFloat(mine, "_fillAmount"), 1.0f) << "copied from the shared material";

    r().SetFloat(mine, "_fillAmount", 0.25f);
    EXPECT_FLOAT_EQ(r().GetFloat(shared, "_fillAmount"), 1.0f) << "the shared material is untouched";
    EXPECT_EQ(r().objectMaterial(b, 0), shared) << "another object still shares it";
    EXPECT_EQ(r().objectMaterial(a, 2), shared) << "other slots still share it";

    MaterialId third = r().InstanceObjectMaterial(a, 2);
    r().SetInt(third, "_ZTest", 5);
    EXPECT_EQ(r().GetInt(mine, "_ZTest"), 4) << "slots have separate instances";
}

TEST_P(MaterialContract, DirectWritesToASharedMaterialReachEveryUser) {
    RenderObjectId a = Zombie(), b = Zombie();
    // Must come before the colour write: the copy takes its values when it is made, so an instance
    // made afterwards would be red as well.
    MaterialId instanced = r().InstanceObjectMaterial(b, 0);
    r().SetColor(shared, "_fillColor", {1, 0, 0, 1});
    EXPECT_EQ(r().GetColor(r().objectMaterial(a, 0), "_fillColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(r().GetColor(instanced, "_fillColor"), (Color{1, 1, 1, 1})) << "an instance is its own from then on";
}

TEST_P(MaterialContract, InstancesGoWithTheirObjectOrTheirSlot) {
    RenderObjectId a = Zombie();
    MaterialId first = r().InstanceObjectMaterial(a, 0);
    MaterialId third = r().InstanceObjectMaterial(a, 2);
    MaterialDesc fog;
    fog.kind = ShaderKind::Unlit;
    MaterialId other = r().CreateMaterial(fog);
    // Putting another material into the slot ends the life of the instance that was there, so
    // handles such as third must not be kept across this call.
    r().SetObjectMaterial(a, 2, other);
    EXPECT_FALSE(r().IsMaterial(third)) << "replacing a slot drops its instance";
    EXPECT_TRUE(r().IsMaterial(first));
    r().DestroyObject(a);
    EXPECT_FALSE(r().IsMaterial(first)) << "destroying the object drops its instances";
    EXPECT_TRUE(r().IsMaterial(shared));
    // other was assigned to the slot by its handle and is not an instance, so it outlives the
    // object.
    EXPECT_TRUE(r().IsMaterial(other));
    EXPECT_FALSE(r().InstanceObjectMaterial(a, 0)) << "a destroyed object has no slots";
}

TEST_P(MaterialContract, ClonedMaterialsAreIndependent) {
    MaterialId copy = r().CloneMaterial(shared, "Copy");
    ASSERT_TRUE(copy);
    EXPECT_EQ(r().material(copy)->name, "Copy");
    EXPECT_EQ(r().material(copy)->kind, ShaderKind::Fill);
    r().SetFloat(copy, "_fillAmount", 0.0f);
    EXPECT_FLOAT_EQ(r().GetFloat(shared, "_fillAmount"), 1.0f);
    // Unlike an instance, whose source is the shared material it came from, a clone is its own
    // source.
    EXPECT_EQ(r().materialSource(copy), copy) << "a clone is a shared material of its own";
    r().DestroyMaterial(copy);
    EXPECT_FALSE(r().IsMaterial(copy));
    EXPECT_FALSE(r().CloneMaterial(copy)) << "nothing to clone";
}

// The lambda names each run after its backend instead of by a bare index.
INSTANTIATE_TEST_SUITE_P(Backends, MaterialContract, ::testing::Values(Backend::Null, Backend::Gl),
                         [](const auto& info) { return std::string(testing::BackendName(info.param)); });

// The instance's own values are what the batch draws: two zombies, one batch, two fill amounts.
TEST(MaterialInstancing, EachInstanceDrawsWithItsOwnValues) {
    RecordingRenderer r;
    r.SetOutputSize(100, 100);
    CameraId cam = r.CreateCamera(CameraDesc{});
    r.SetCameraPose(cam, {0, 0, -10}, math::kIdentity);
    MeshId mesh = r.CreateMesh(MeshBuilder::Box());
    MaterialDesc d;
    d.kind = ShaderKind::Fill;
    MaterialId shared = r.CreateMaterial(d);
    RenderObjectDesc o;
    o.mesh = mesh;
    o.materials = {shared};
    RenderObjectId a = r.CreateObject(o), b = r.CreateObject(o);
    r.SetFloat(r.InstanceObjectMaterial(a, 0), "_fillAmount", 0.2f);
    r.SetFloat(r.InstanceObjectMaterial(b, 0), "_fillAmount", 0.7f);
    r.Render();
    const auto& batches = r.lastFrame().cameras.at(0).batches;
    ASSERT_EQ(batches.size(), 1u);
    // Has to stop the test on failure, because the lines below index two instances.
    ASSERT_EQ(batches[0].instances, 2);
    // Adding the values avoids relying on instance order: 0.2 + 0.7 = 0.9 either way. Two equal
    // values of 0.45 would pass this too, hence the inequality that follows.
    EXPECT_FLOAT_EQ(batches[0].params[0].x + batches[0].params[1].x, 0.9f);
    EXPECT_NE(batches[0].params[0].x, batches[0].params[1].x);
}

}  // namespace
}  // namespace sw
