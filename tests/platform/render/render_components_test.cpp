// The render components in tiny worlds: mesh renderers drawn where their objects are and hidden
// with them, material instances on write (decision 21), the main camera rule (decision 27),
// projections with this frame's pose, effects that play on activation, lights, trails, labels,
// and authored meshes, materials and textures loaded from JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/assets/asset_database.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/png_file.h"
#include "platform/render/recording_renderer.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_system.h"
#include "platform/render/text_label_3d.h"
#include "platform/render/texture_asset.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

// Puts small worlds in front of a recording renderer, steps them by whole frames and checks what
// was drawn or what the renderer now holds. A test changes objects or components, calls Frames,
// then reads Seen(), the first camera of the last recorded frame. Plain component fields reach the
// renderer only when a frame is stepped, so most tests step between a write and its check. The
// second fixture adds a folder of JSON assets and tests the same path starting from authored
// templates.
constexpr double kFrame = 1.0 / 60.0;

// A world with the render system on a recording renderer and a main camera looking along +z.
class RenderWorld : public ::testing::Test {
protected:
    // The render types are registered before the camera component is added, and the system is
    // installed before any test creates its objects. The world ends up owning the recorder through
    // the system.
    explicit RenderWorld(WorldOptions options = {}) : world(options) {
        RegisterRenderTypes(world.types());
        auto recorder = std::make_unique<RecordingRenderer>();
        // This size fixes the numbers in the projection tests: the screen centre is (270, 480).
        recorder->SetOutputSize(540, 960);
        // The raw pointer has to be taken before the recorder is moved into the system. It owns
        // nothing and is good only while the world keeps that system.
        rec = recorder.get();
        world.AddSystem(std::make_unique<RenderSystem>(world, std::move(recorder)));
        system = RenderSystem::Of(world);
        Object* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
    }
    // Each step is 1/60 of a second, so Frames(30) is half a second at time scale 1.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Needs at least one drawn frame with a camera in it, as at(0) throws on an empty list. Call
    // it again after each step to see the newest frame.
    const RecordedCamera& Seen() { return rec->lastFrame().cameras.at(0); }
    Object* Box(const std::string& name, Vec3 at = {0, 0, 0}) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, {1, 1, 1});
        o->AddComponent<MeshRenderer>();
        return o;
    }
    // The asset is built in memory, so tests using it need no file on disk.
    static AssetRef<MaterialAsset> Material(ShaderKind kind, const std::string& name) {
        auto m = std::make_shared<MaterialAsset>();
        m->desc.kind = kind;
        m->desc.name = name;
        return AssetRef<MaterialAsset>(name, m);
    }

    World world;
    RecordingRenderer* rec = nullptr;
    RenderSystem* system = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RenderWorld, MeshRendererIsDrawnWhereItsObjectIsAndFollowsIt) {
    Object* box = Box("Crate", {1, 0, 0});
    Frames(1);
    ASSERT_EQ(Seen().batches.size(), 1u);
    EXPECT_EQ(Seen().batches[0].positions.at(0), (Vec3{1, 0, 0}));
    // Nothing but the transform is touched here; the renderer has to pick up the new position by
    // itself in the next frame.
    box->transform().SetPosition({2, 3, 4});
    Frames(1);
    EXPECT_EQ(Seen().batches[0].positions.at(0), (Vec3{2, 3, 4})) << "moved by setting the transform";
    EXPECT_EQ(rec->frames().size(), 2u) << "one draw a frame, at Present";
}

// While drawing is off nothing is drawn and nothing queued piles up; the first frame drawn
// again shows where things are now, with only its own screen items.
TEST_F(RenderWorld, FramesWithoutDrawingKeepTheStateAndDropTheirItems) {
    Object* box = Box("Crate");
    ScreenQuad quad;
    quad.max = {20, 20};
    Frames(1);
    ASSERT_EQ(rec->frames().size(), 1u);

    system->SetDrawing(false);
    // The box ends at x = 3 while three quads are queued and dropped. Had they piled up, the frame
    // drawn later would hold four quads, or 8 triangles, instead of 2.
    for (int i = 0; i < 3; ++i) {
        box->transform().SetPosition({float(i + 1), 0, 0});
        system->renderer().DrawScreenQuad(quad);
        Frames(1);
    }
    EXPECT_EQ(rec->frames().size(), 1u) << "frames were drawn while drawing was off";

    system->SetDrawing(true);
    system->renderer().DrawScreenQuad(quad);
    Frames(1);
    ASSERT_EQ(rec->frames().size(), 2u);
    ASSERT_EQ(Seen().batches.size(), 1u);
    EXPECT_EQ(Seen().batches[0].positions.at(0), (Vec3{3, 0, 0}));
    EXPECT_EQ(rec->lastFrame().screenTriangles, 2) << "only this frame's quad";
}

TEST_F(RenderWorld, InactiveDisabledAndDestroyedRenderersAreNotDrawn) {
    Object* box = Box("Crate");
    Object* other = Box("Other", {2, 0, 0});
    Frames(1);
    // The boxes have equal meshes and the same default material, so both land in batch 0 and its
    // instance count tells how many are drawn.
    EXPECT_EQ(Seen().batches.at(0).instances, 2);
    box->SetActive(false);
    Frames(1);
    EXPECT_EQ(Seen().batches.at(0).instances, 1);
    box->SetActive(true);
    other->GetComponent<MeshRenderer>()->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Seen().batches.at(0).instances, 1);
    // The count alone could not tell which box is left. The origin is the position of Crate; Other
    // stands at x = 2.
    EXPECT_EQ(Seen().batches.at(0).positions.at(0), (Vec3{0, 0, 0}));
    world.Destroy(box);
    // Checking after two steps leaves open whether a destroyed object is already gone in the very
    // next frame. Other is still disabled, so no batch may remain.
    Frames(2);
    EXPECT_TRUE(Seen().batches.empty());
}

TEST_F(RenderWorld, WritesThroughARendererMakeItsOwnInstance) {
    AssetRef<MaterialAsset> body = Material(ShaderKind::Fill, "Materials/ZombieBody");
    Object* a = Box("A", {-1, 0, 0});
    Object* b = Box("B", {1, 0, 0});
    // Both renderers get the same asset reference, so they start out on one shared material.
    for (Object* o : {a, b}) o->GetComponent<MeshRenderer>()->SetMaterials({body});
    MeshRenderer* ra = a->GetComponent<MeshRenderer>();
    MeshRenderer* rb = b->GetComponent<MeshRenderer>();
    // This first write through a renderer gives A its own copy. B and the asset's material must
    // still read 0 afterwards.
    ra->SetFloat(0, "_fillAmount", 0.3f);
    EXPECT_FLOAT_EQ(ra->GetFloat(0, "_fillAmount"), 0.3f);
    EXPECT_FLOAT_EQ(rb->GetFloat(0, "_fillAmount"), 0.0f) << "the other renderer keeps the shared value";
    EXPECT_FLOAT_EQ(system->renderer().GetFloat(system->MaterialFor(body.shared()), "_fillAmount"), 0.0f)
        << "the asset's material is untouched";
    // A direct write to the asset's material reaches the renderers that still share it.
    system->renderer().SetFloat(system->MaterialFor(body.shared()), "_ySize", 2.1f);
    EXPECT_FLOAT_EQ(rb->GetFloat(0, "_ySize"), 2.1f);
    // A's copy holds the value from the time of the copy, 1.0, so the later 2.1 on the shared
    // material does not reach it.
    EXPECT_FLOAT_EQ(ra->GetFloat(0, "_ySize"), 1.0f) << "an instance was copied before the write";
    Frames(1);
    ASSERT_EQ(Seen().batches.size(), 1u) << "instances of one material still batch";
    EXPECT_EQ(Seen().batches[0].instances, 2);
}

TEST_F(RenderWorld, EqualPrimitivesShareOneMeshAndOneBatch) {
    // Five unit boxes fall into one batch and the larger box into another. The test adds up both
    // counts because it does not rely on the order of the batches.
    for (int i = 0; i < 5; ++i) Box("Crate" + std::to_string(i), {float(i), 0, 0});
    Object* big = world.CreateObject("Big");
    big->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, {2, 2, 2});
    big->AddComponent<MeshRenderer>();
    Frames(1);
    ASSERT_EQ(Seen().batches.size(), 2u);
    EXPECT_EQ(Seen().batches[0].instances + Seen().batches[1].instances, 6);
}

TEST_F(RenderWorld, MeshSwapChangesWhatIsDrawn) {
    Object* box = Box("Platform");
    Frames(1);
    // The id is copied out, since Seen() refers to a different frame after the next step.
    MeshId before = Seen().batches.at(0).mesh;
    box->GetComponent<MeshFilter>()->SetShape(PrimitiveShape::Cylinder, {1, 0.2f, 1});
    Frames(1);
    EXPECT_NE(Seen().batches.at(0).mesh, before);
}

TEST_F(RenderWorld, MainCameraIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::Main(world), camera);
    // This camera stays enabled and active to the end of the test, so the null result further down
    // shows that the tag is required.
    Object* untagged = world.CreateObject("Minimap");
    untagged->AddComponent<Camera>();
    Object* later = world.CreateObject("UFO Camera");
    later->SetTag("MainCamera");
    Camera* ufo = later->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(world), camera) << "creation order decides";
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), ufo) << "a disabled camera is skipped";
    later->SetActive(false);
    EXPECT_EQ(Camera::Main(world), nullptr) << "an inactive object is skipped; untagged ones never count";
    camera->SetEnabled(true);
    EXPECT_EQ(Camera::Main(world), camera);
    // A second world without any systems checks that the lookup copes with a missing render system
    // and returns null.
    World bare;
    EXPECT_EQ(Camera::Main(bare), nullptr) << "no render system, no camera";
}

// No frame is stepped in this test, so each projection has to be worked out from the transform as
// it is at the time of the call, not from a pose stored at the last Present.
TEST_F(RenderWorld, CameraProjectsWithThisFramesPose) {
    Vec3 target{0, 0, 10};
    EXPECT_NEAR(camera->WorldToScreenPoint(target).x, 270, 1e-3f);
    // From (-5, 0, 10) the target at (0, 0, 10) lies 5 units along +x. That is why the screen
    // point has a depth of 5 and the ray through the centre points along +x.
    camera->transform().SetPosition({-5, 0, 10});
    camera->transform().LookAt(target);  // now it looks along +x: the target is in the centre
    Vec3 s = camera->WorldToScreenPoint(target);
    EXPECT_NEAR(s.x, 270, 1e-2f);
    EXPECT_NEAR(s.y, 480, 1e-2f);
    EXPECT_NEAR(s.z, 5, 1e-3f);
    EXPECT_FLOAT_EQ(camera->pixelWidth(), 540);
    EXPECT_FLOAT_EQ(camera->pixelHeight(), 960);
    Ray r = camera->ScreenPointToRay({270, 480});
    EXPECT_NEAR(r.direction.x, 1, 1e-4f);
    // The viewport point keeps its depth in z, which the way back needs to find the same world
    // point.
    Vec3 v = camera->WorldToViewportPoint(target);
    EXPECT_NEAR(camera->ViewportToWorldPoint(v).x, target.x, 1e-3f);
}

TEST_F(RenderWorld, CameraSettingsReachTheRendererAtPresent) {
    // The field is a plain member, so writing it tells the renderer nothing until the next frame
    // copies it over.
    camera->fieldOfView = 35;
    Frames(1);
    EXPECT_FLOAT_EQ(system->renderer().camera(camera->handle())->fieldOfView, 35);
    EXPECT_FLOAT_EQ(Seen().projection.fieldOfView, 35);
}

TEST_F(RenderWorld, EffectPlaysOnActivationAndRestartsOnReactivation) {
    Object* o = world.CreateObject("Puff");
    // The object is inactive while the fields are set, so the effect starts with these values when
    // it is activated below.
    o->SetActive(false);
    ParticleEffect* fx = o->AddComponent<ParticleEffect>();
    fx->rateOverTime = 60;
    fx->startLifetime = {10, 10};
    o->SetActive(true);
    Frames(30);
    // 60 particles a second over 30 frames of 1/60 s gives 30. None die, as they live 10 seconds,
    // and the tolerance of 1 allows for rounding at a frame's edge.
    EXPECT_NEAR(fx->particleCount(), 30, 1);
    EXPECT_TRUE(fx->isAlive());
    o->SetActive(false);
    // No frame is stepped before this check, so the particles must be cleared by SetActive itself.
    EXPECT_EQ(fx->particleCount(), 0) << "deactivation clears";
    EXPECT_FALSE(fx->isAlive());
    o->SetActive(true);
    Frames(10);
    // Ten frames give 10 births. If the earlier particles had survived, the count would be about
    // 40.
    EXPECT_NEAR(fx->particleCount(), 10, 1) << "re-activation restarts from nothing";
}

TEST_F(RenderWorld, PlayAndStopReachTheEffectsInTheChildren) {
    Object* parent = world.CreateObject("Confetti");
    parent->SetActive(false);  // authored fields are set before the effects wake
    Object* child = world.CreateObject("Sparks", &parent->transform());
    ParticleEffect* a = parent->AddComponent<ParticleEffect>();
    ParticleEffect* b = child->AddComponent<ParticleEffect>();
    for (ParticleEffect* p : {a, b}) {
        p->playOnAwake = false;
        p->loop = false;
        p->duration = 0.5f;
        p->rateOverTime = 0;
        // With a rate of 0 this burst is the only source of particles, so each effect shows
        // exactly 8 after it plays.
        p->bursts = {ParticleBurstSpec{0, 8, 1, 0}};
        p->startLifetime = {1, 1};
    }
    parent->SetActive(true);
    Frames(1);
    EXPECT_FALSE(a->isAlive()) << "not played on activation";
    ASSERT_TRUE(a->Call("Play")) << "an operation by name";
    Frames(1);
    EXPECT_EQ(a->particleCount(), 8);
    EXPECT_EQ(b->particleCount(), 8);
    // Both effects must be empty straight away, without a step in between, so this call also
    // removes living particles and reaches the child.
    a->Stop(true, true);
    EXPECT_FALSE(a->isAlive());
    EXPECT_EQ(b->particleCount(), 0);
    // Only the child is started. The parent's isAlive() is then true because of the child, while
    // isAlive(false) looks at the parent alone.
    b->Play(false);
    Frames(1);
    EXPECT_TRUE(a->isAlive()) << "alive counts the children";
    EXPECT_FALSE(a->isAlive(false));
    // 90 frames are 1.5 seconds, longer than both the half-second duration and the one-second
    // particle life, so the child's burst has died out.
    Frames(90);
    EXPECT_TRUE(a->isStopped()) << "a one-shot dies once its particles have";
}

TEST_F(RenderWorld, EffectsHoldStillAtTimeScaleZero) {
    Object* o = world.CreateObject("Rain");
    ParticleEffect* fx = o->AddComponent<ParticleEffect>();
    fx->rateOverTime = 60;
    fx->startLifetime = {10, 10};
    Frames(10);
    int before = fx->particleCount();
    // The world still steps 30 frames, but scaled time does not advance, so particles are neither
    // born nor aged.
    world.clock().SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(fx->particleCount(), before);
    // Emission goes off before time runs again; otherwise the next half second would add 30
    // particles. The effect still counts as playing, as emission is a separate switch.
    fx->SetEmissionEnabled(false);
    world.clock().SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(fx->particleCount(), before) << "emission off: no births";
    EXPECT_TRUE(fx->isPlaying());
}

TEST_F(RenderWorld, LightValuesAndSwitchReachTheRenderer) {
    Object* sunObject = world.CreateObject("Sun");
    Light* sun = sunObject->AddComponent<Light>();
    sun->intensity = 1.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(system->renderer().light(sun->handle())->intensity, 1.5f);
    sun->intensity = 100;  // thunder
    Frames(1);
    EXPECT_FLOAT_EQ(system->renderer().light(sun->handle())->intensity, 100);
    sun->SetEnabled(false);
    // Switching the light off is checked without a step, so SetEnabled must reach the renderer at
    // once, unlike the intensity field above.
    EXPECT_FALSE(system->renderer().light(sun->handle())->enabled);
    sun->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(system->renderer().light(sun->handle())->enabled);
}

TEST_F(RenderWorld, TrailFollowsItsObjectAndAutodestructs) {
    Object* shot = world.CreateObject("Projectile");
    TrailRenderer* trail = shot->AddComponent<TrailRenderer>();
    trail->time = 0.2f;
    trail->minVertexDistance = 0.1f;
    trail->autodestruct = true;
    // Each move of 1 unit is well past the minimum distance of 0.1, so it adds a point. Six frames
    // last 0.1 s, less than the trail time of 0.2 s, so none has aged out yet.
    for (int i = 0; i < 6; ++i) {
        shot->transform().SetPosition({float(i), 0, 0});
        Frames(1);
    }
    EXPECT_GE(trail->positionCount(), 6);
    EXPECT_EQ(Seen().trails, 1);
    trail->SetEmitting(false);
    // Half a second outlasts the 0.2 s trail. The whole object is destroyed then, so neither shot
    // nor trail may be used after this.
    Frames(30);
    EXPECT_EQ(world.Find("Projectile"), nullptr) << "destroyed once its trail emptied";
}

TEST_F(RenderWorld, TextLabelSetAndCleared) {
    Object* o = world.CreateObject("Damage");
    TextLabel3D* label = o->AddComponent<TextLabel3D>();
    label->SetText("-25");
    Frames(1);
    EXPECT_EQ(system->renderer().textLabel(label->handle())->text, "-25");
    EXPECT_EQ(Seen().labels, 1);
    label->ClearText();
    Frames(1);
    EXPECT_EQ(Seen().labels, 0);
}

TEST_F(RenderWorld, OverlayPassesQueueScreenItemsForTheSameFrame) {
    int calls = 0;
    system->AddOverlayPass([&](Renderer& r) {
        ++calls;
        ScreenQuad q;
        q.max = {10, 10};
        r.DrawScreenQuad(q);
        ScreenText t;
        t.text = "Hi";
        r.DrawScreenText(t);
    });
    Frames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(rec->lastFrame().screenTriangles, 6) << "a quad and two glyphs, drawn this frame";
    EXPECT_EQ(rec->lastFrame().screenRuns, 1) << "flat quads share the font atlas with text";
}

// Authored data: a composed mesh, materials with parameters and a texture, in a template.
class AuthoredRenderWorld : public RenderWorld {
protected:
    // The folder is written once per run, on the first call, and shared by the tests of this
    // fixture, so a test must not change it. Files left from an earlier run are removed first.
    static std::filesystem::path Root() {
        static std::filesystem::path root = [] {
            auto dir = std::filesystem::temp_directory_path() / "stormwalk_render_assets";
            std::filesystem::remove_all(dir);
            for (const char* sub : {"Meshes", "Materials", "Textures", "Characters", "Levels"})
                std::filesystem::create_directories(dir / sub);
            // The temporary stream closes at the end of the statement, so the file is complete
            // before anything loads it.
            auto write = [&](const char* path, const char* text) { std::ofstream(dir / path) << text; };
            // The head is centred at 1.85 with a radius of 0.25, so the mesh reaches up to 2.1,
            // the height checked in the template test.
            write("Meshes/Zombie.json", R"({ "kind": "mesh", "parts": [
                { "shape": "Capsule", "size": [0.6, 1.6, 0.6], "position": [0, 0.8, 0], "color": "#6a8f4e" },
                { "shape": "Sphere", "size": [0.5, 0.5, 0.5], "position": [0, 1.85, 0] } ] })");
            write("Materials/ZombieBody.json", R"({ "kind": "material", "shader": "Fill",
                "params": { "_ySize": 2.1, "_fillAmount": 1, "_fillColor": "#5a4030", "_tiling": [2, 2, 0, 0] } })");
            write("Materials/Poster.json", R"({ "kind": "material", "shader": "Lit", "params": { "_texture": "Textures/Dot" } })");
            write("Materials/Broken.json", R"({ "kind": "material", "shader": "Fill", "params": { "_fillAmount": "lots" } })");
            write("Characters/Zombie.json", R"({ "kind": "template", "root": { "name": "Zombie", "components": [
                { "type": "MeshFilter", "mesh": "Meshes/Zombie" },
                { "type": "MeshRenderer", "materials": ["Materials/ZombieBody", "Materials/Poster"] },
                { "type": "ParticleEffect", "rateOverTime": 0, "loop": false, "duration": 1,
                  "bursts": [ { "time": 0, "count": 4 } ], "startLifetime": [3, 3],
                  "colorOverLifetime": [ { "time": 0, "color": "#ffffff" }, { "time": 1, "color": "#ffffff00" } ] },
                { "type": "Light", "kind": "Point", "intensity": 2, "range": 4 } ] } })");
            write("Levels/Storm.json", R"({ "kind": "template", "root": { "name": "Lighting", "components": [
                { "type": "SceneLighting", "sky": { "top": "#203040", "fogDensity": 0.02 },
                  "applyQuality": true, "quality": { "name": "Low", "shadows": "Off", "antiAliasing": 4,
                                                     "resolutionScale": 0.5 } } ] } })");
            Image dot;
            dot.width = dot.height = 2;
            // 2 x 2 pixels with 4 bytes each make 16 bytes.
            dot.rgba.assign(16, 255);
            SavePng((dir / "Textures/Dot.png").string(), dot);
            return dir;
        }();
        return root;
    }
    // Root() runs before the fixture's base is constructed, which works because it is static. The
    // asset types are registered here, before a test loads anything.
    AuthoredRenderWorld() : RenderWorld(WorldOptions{Root()}) { RegisterRenderAssets(world.assets()); }
};

TEST_F(AuthoredRenderWorld, TemplatesWithMeshesMaterialsAndTexturesLoadAndBatch) {
    Object* a = world.Instantiate("Characters/Zombie");
    Object* b = world.Instantiate("Characters/Zombie");
    a->transform().SetPosition({-1, 0, 0});
    b->transform().SetPosition({1, 0, 0});
    MeshRenderer* r = a->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->materialCount(), 2);
    EXPECT_FLOAT_EQ(r->GetFloat(0, "_ySize"), 2.1f);
    EXPECT_EQ(r->GetColor(0, "_fillColor"), (Color{0x5a / 255.0f, 0x40 / 255.0f, 0x30 / 255.0f, 1}));
    EXPECT_EQ(system->renderer().GetVector(r->currentMaterial(0), "_tiling"), (Vec4{2, 2, 0, 0}));
    TextureId tex = system->renderer().GetTexture(r->currentMaterial(1), "_texture");
    EXPECT_EQ(system->renderer().textureSize(tex), (IVec2{2, 2}));
    // The write gives the first zombie its own instance of the body material, yet the two must
    // still share a batch in the frame below.
    r->SetFloat(0, "_fillAmount", 0.0f);  // washed clean; the other zombie stays dirty
    EXPECT_FLOAT_EQ(b->GetComponent<MeshRenderer>()->GetFloat(0, "_fillAmount"), 1.0f);
    Frames(1);
    ASSERT_EQ(Seen().batches.size(), 2u) << "two zombies, two material slots: two batches";
    for (const auto& batch : Seen().batches) EXPECT_EQ(batch.instances, 2);
    EXPECT_EQ(a->GetComponent<ParticleEffect>()->particleCount(), 4) << "played on instantiation";
    EXPECT_EQ(system->renderer().light(a->GetComponent<Light>()->handle())->kind, LightKind::Point);
    MeshInfo info = system->renderer().meshInfo(Seen().batches[0].mesh);
    EXPECT_NEAR(info.bounds.max.y, 2.1f, 1e-3f) << "the composed mesh: body and head";
}

TEST_F(AuthoredRenderWorld, SceneLightingAppliesSkyAndQualityPreset) {
    // No frame follows, so sky and quality have to be applied during instantiation.
    world.Instantiate("Levels/Storm");
    const SkySettings& sky = system->renderer().sky();
    EXPECT_NEAR(sky.top.r, 0x20 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(sky.fogDensity, 0.02f);
    const QualitySettings& q = system->renderer().quality();
    EXPECT_EQ(q.name, "Low");
    EXPECT_EQ(q.shadows, ShadowQuality::Off);
    EXPECT_EQ(q.antiAliasing, 4);
    EXPECT_FLOAT_EQ(q.resolutionScale, 0.5f);
}

TEST_F(AuthoredRenderWorld, BrokenMaterialReportsFileAndPointer) {
    try {
        world.assets().Load<MaterialAsset>("Materials/Broken");
        // Load has to throw. If it returns, FAIL records the failure and leaves the test.
        FAIL() << "loaded a broken material";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.pointer(), "/params/_fillAmount");
        // Only the file name is compared, because the folder in front of it depends on the
        // machine's temp directory.
        EXPECT_NE(e.file().find("Broken.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace sw
