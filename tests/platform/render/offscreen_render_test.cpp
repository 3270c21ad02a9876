// Offscreen frames from the GL renderer, checked by their pixels: a red box in front of a blue
// plane, the fill shader's rising line, the see-through material, sky, text, screenshots.
// Skips only when no OpenGL 3.3 core context can be made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "platform/render/mesh_builder.h"
#include "platform/render/png_file.h"
#include "render_backends.h"

namespace sw {
namespace {

using testing::Backend;
using testing::MakeBackend;

// Renders small scenes through the GL backend and judges them by single pixels or by counts over
// the image. The fixture sets up a neutral stage (black sky, white ambient, no shadows, camera at
// the origin), so a test changes only what it is about. Put and Unlit add content, Frame renders
// and captures, and Near and SameHue compare colours. Immediate items such as screen quads, text
// and fans are requested before the Frame call meant to show them. World and screen y run up while
// image rows run down, so tests flip y when they look up a pixel.
bool Near(Color c, Color want, float tolerance = 0.12f) {
    // Alpha is not compared. The default tolerance of 0.12 is about 30 steps of an 8-bit channel.
    return std::fabs(c.r - want.r) <= tolerance && std::fabs(c.g - want.g) <= tolerance &&
           std::fabs(c.b - want.b) <= tolerance;
}

// Compares the hue only (each channel over the brightest one), for lit surfaces.
bool SameHue(Color c, Color want, float tolerance = 0.12f) {
    // The 1e-4 floor avoids dividing by zero on a black pixel. Dividing by the brightest channel
    // removes shading: (0.5, 0.05, 0) becomes (1, 0.1, 0) and matches pure red. The m > 0.3
    // condition then rejects pixels too dark to judge.
    float m = std::max({c.r, c.g, c.b, 1e-4f});
    return Near({c.r / m, c.g / m, c.b / m}, want, tolerance) && m > 0.3f;
}

std::string Describe(Color c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", c.r, c.g, c.b);
    return buf;
}

// A camera at the origin looking along +z, with no sun and full white ambient, so unlit and lit
// colours come out as authored.
class OffscreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        h = MakeBackend(Backend::Gl, 64, 64);
        // Returns from SetUp before r() is first used, since r() dereferences the handle without
        // checking it.
        if (!h.renderer) GTEST_SKIP() << h.skipReason;
        SkySettings sky;
        sky.ambient = {1, 1, 1, 1};
        // With all three sky colours black, a pixel that nothing covers reads as black, which
        // several tests use as their background.
        sky.top = sky.horizon = sky.bottom = {0, 0, 0, 1};
        r().SetSky(sky);
        QualitySettings q;
        q.shadows = ShadowQuality::Off;
        r().SetQuality(q);
        camera = r().CreateCamera(CameraDesc{});
        r().SetCameraPose(camera, {0, 0, 0}, math::kIdentity);
    }
    Renderer& r() { return *h.renderer; }
    Image Frame() {
        // Each call draws a new frame, so two calls in one test can differ in their screen items.
        r().Render();
        Image img;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns an Image.
        EXPECT_EQ(r().Capture(img), RenderStatus::Ok);
        return img;
    }
    MaterialId Unlit(Color c) {
        MaterialDesc d;
        d.kind = ShaderKind::Unlit;
        d.color = c;
        return r().CreateMaterial(d);
    }
    RenderObjectId Put(MeshId mesh, MaterialId material, Vec3 at, Vec3 scale = {1, 1, 1}) {
        RenderObjectDesc d;
        d.mesh = mesh;
        d.materials = {material};
        // The scale applies to the mesh first and the translation after it, so the position is not
        // scaled.
        d.localToWorld = glm::scale(glm::translate(Mat4{1.0f}, at), scale);
        return r().CreateObject(d);
    }
    testing::RendererHandle h;
    CameraId camera;
};

TEST_F(OffscreenScene, RedBoxInFrontOfBluePlaneIsRedAtTheCentreAndBlueAround) {
    MeshId box = r().CreateMesh(MeshBuilder::Box());
    // The quad reaches 20 units each way and stands at depth 10, far enough to fill the corners of
    // the view.
    MeshId quad = r().CreateMesh(MeshBuilder::Quad({40, 40}));
    Put(quad, Unlit({0, 0, 1}), {0, 0, 10});
    Put(box, Unlit({1, 0, 0}), {0, 0, 5});
    Image img = Frame();
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 64);
    Color centre = img.Pixel(32, 32);
    EXPECT_TRUE(Near(centre, {1, 0, 0})) << Describe(centre);
    Color corner = img.Pixel(2, 2);
    EXPECT_TRUE(Near(corner, {0, 0, 1})) << Describe(corner);
    EXPECT_EQ(img.rgba[3], 255) << "captures are opaque";
}

TEST_F(OffscreenScene, LitBoxIsDarkerWithoutLightAndBrightUnderTheSun) {
    SkySettings sky = r().sky();
    // Undoes the fixture's white ambient, which would light the box without any sun.
    sky.ambient = {0, 0, 0, 1};
    r().SetSky(sky);
    MeshId box = r().CreateMesh(MeshBuilder::Box());
    MaterialDesc lit;
    lit.color = Color{1, 1, 1};
    Put(box, r().CreateMaterial(lit), {0, 0, 5});
    EXPECT_TRUE(Near(Frame().Pixel(32, 32), {0, 0, 0})) << "no ambient, no sun";
    LightId sun = r().CreateLight(LightDesc{});
    r().SetLightPose(sun, {0, 0, 0}, math::kIdentity);  // shines along +z, onto the face we see
    // The comma operator sets the intensity before the frame is drawn. At 100 the lit face
    // saturates to white, so the check does not depend on the exact shading formula.
    Color flashed = (r().SetLightIntensity(sun, 100.0f), Frame().Pixel(32, 32));
    EXPECT_TRUE(Near(flashed, {1, 1, 1})) << Describe(flashed);
}

TEST_F(OffscreenScene, ScreenPointOfAWorldPointHitsTheDrawnPixel) {
    // The camera maths and the drawn frame agree: a small box projected to the screen is drawn there.
    MeshId box = r().CreateMesh(MeshBuilder::Box({0.3f, 0.3f, 0.3f}));
    // Off-centre by different amounts on each axis, so a swapped or mirrored axis would look up
    // the wrong pixel.
    Vec3 at{1.2f, -0.8f, 6};
    Put(box, Unlit({0, 1, 0}), at);
    Vec3 s = r().cameraProjection(camera).WorldToScreenPoint(at);
    Image img = Frame();
    // Screen y runs up from the bottom; image rows run down from the top.
    Color c = img.Pixel(int(s.x), img.height - 1 - int(s.y));
    EXPECT_TRUE(Near(c, {0, 1, 0})) << Describe(c) << " at " << s.x << "," << s.y;
}

TEST_F(OffscreenScene, FillShaderShowsFillBelowTheLineAndBaseAbove) {
    MeshId quad = r().CreateMesh(MeshBuilder::Quad({4, 4}));  // from y = -2 to 2 at its pose
    MaterialDesc d;
    d.kind = ShaderKind::Fill;
    MaterialId fill = r().CreateMaterial(d);
    r().SetColor(fill, "_Color", {0, 0, 1});
    r().SetColor(fill, "_fillColor", {1, 0, 0});
    // Matches the quad's height of 4, so a fill amount of 0.5 puts the line at the quad's middle,
    // y = 0.
    r().SetFloat(fill, "_ySize", 4.0f);
    r().SetFloat(fill, "_fillAmount", 0.5f);  // up to the middle
    Put(quad, fill, {0, 0, 4});
    // The pixels read below lie on rows 50 and 14, each 18 rows from the middle row 32, well clear
    // of the line itself.
    Image img = Frame();
    // The quad covers the view; the line is at the image's middle row.
    EXPECT_TRUE(SameHue(img.Pixel(32, 50), {1, 0, 0})) << "low: fill " << Describe(img.Pixel(32, 50));
    EXPECT_TRUE(SameHue(img.Pixel(32, 14), {0, 0, 1})) << "high: base " << Describe(img.Pixel(32, 14));
    // Changes the material already on the quad; the next frame picks up the new value with no new
    // object.
    r().SetFloat(fill, "_fillAmount", 0.0f);
    EXPECT_TRUE(SameHue(Frame().Pixel(32, 50), {0, 0, 1})) << "empty: all base";
    r().SetFloat(fill, "_fillAmount", 1.0f);
    EXPECT_TRUE(SameHue(Frame().Pixel(32, 14), {1, 0, 0})) << "full: all fill";
}

// A painted prop: one mesh drawn by its base material and again by a fill material whose base
// colour is transparent, so only the paint shows over the base, rising from the mesh's bottom
// (not the object's origin) to _fillAmount × _ySize. Pixels are read where the projection puts
// points just under and over the line, and it moves when the amount does.
TEST_F(OffscreenScene, TwoPassFillPaintsTheBaseFromTheMeshBottomUpToTheLine) {
    MeshId wall = r().CreateMesh(MeshBuilder::Quad({3, 4}));  // y from -2 to 2 about the pose
    MaterialDesc base;
    base.kind = ShaderKind::Unlit;
    base.color = Color{0, 0, 1, 1};
    MaterialDesc fill;
    fill.kind = ShaderKind::Fill;
    MaterialId paint = r().CreateMaterial(fill);
    r().SetColor(paint, "_Color", {1, 1, 1, 0});
    r().SetColor(paint, "_fillColor", {1, 0, 0, 1});
    r().SetFloat(paint, "_ySize", 4.0f);
    RenderObjectDesc o;
    o.mesh = wall;
    o.materials = {r().CreateMaterial(base), paint};
    const Vec3 at{0.4f, 0.6f, 6};  // the wall's bottom is at world y = -1.4
    o.localToWorld = glm::translate(Mat4{1.0f}, at);
    r().CreateObject(o);
    const CameraProjection& cam = r().cameraProjection(camera);
    struct Case {
        float amount;
        float lineY;  // world height of the fill line [m]
    };
    for (const Case c : {Case{0.25f, -0.4f}, Case{0.6f, 1.0f}}) {
        SCOPED_TRACE(c.amount);
        r().SetFloat(paint, "_fillAmount", c.amount);
        Image img = Frame();
        auto pixel = [&](float y) {
            const Vec3 sp = cam.WorldToScreenPoint({at.x, y, at.z});
            return img.Pixel(int(sp.x), img.height - 1 - int(sp.y));
        };
        const Color under = pixel(c.lineY - 0.25f), over = pixel(c.lineY + 0.25f);
        EXPECT_TRUE(SameHue(under, {1, 0, 0})) << "painted under the line " << Describe(under);
        EXPECT_TRUE(Near(over, {0, 0, 1})) << "the base over it " << Describe(over);
    }
}

TEST_F(OffscreenScene, SeeThroughWithZTestGreaterShowsOnlyWhereHidden) {
    MeshId box = r().CreateMesh(MeshBuilder::Box());
    MeshId wall = r().CreateMesh(MeshBuilder::Quad({1, 4}));
    // The wall spans x = -1 to 0 at depth 4. A sight line to x = -0.3 on the box's front face at
    // depth 5.5 crosses depth 4 at -0.3 * 4 / 5.5 = -0.22, inside the wall; the one to x = 0.3
    // crosses at 0.22 and misses it.
    Put(wall, Unlit({0.2f, 0.2f, 0.2f}), {-0.5f, 0, 4});  // covers the left half of the box
    MaterialDesc d;
    d.kind = ShaderKind::SeeThrough;
    d.blend = BlendMode::Alpha;
    d.depthWrite = false;
    d.color = Color{0, 1, 0, 1};
    MaterialId ghost = r().CreateMaterial(d);
    // Draws only where something nearer is already in the depth buffer, so the wall has to be
    // drawn first. In the open, the body has just stored the same depth; equal is not greater, so
    // the ghost fails and the red stays.
    r().SetInt(ghost, "_ZTest", 5);
    RenderObjectDesc o;
    o.mesh = box;
    o.materials = {Unlit({1, 0, 0}), ghost};  // body, then the see-through pass
    o.localToWorld = glm::translate(Mat4{1.0f}, Vec3{0, 0, 6});
    r().CreateObject(o);
    Image img = Frame();
    Vec3 left = r().cameraProjection(camera).WorldToScreenPoint({-0.3f, 0, 5.5f});
    Vec3 right = r().cameraProjection(camera).WorldToScreenPoint({0.3f, 0, 5.5f});
    Color hidden = img.Pixel(int(left.x), 32), visible = img.Pixel(int(right.x), 32);
    EXPECT_GT(hidden.g, 0.4f) << "behind the wall the ghost shows " << Describe(hidden);
    EXPECT_TRUE(Near(visible, {1, 0, 0})) << "in view the body shows " << Describe(visible);
}

TEST_F(OffscreenScene, SkyGradientRunsFromTopToHorizon) {
    SkySettings sky = r().sky();
    sky.top = {0, 0, 1};
    sky.horizon = {1, 1, 1};
    sky.bottom = {0, 1, 0};
    r().SetSky(sky);
    CameraDesc up;
    // With 90 degrees of view and a pitch of 30 degrees upward, the image runs from 75 degrees
    // above the horizon at the top to 15 below it at the bottom.
    up.fieldOfView = 90;
    r().SetCamera(camera, up);
    r().SetCameraPose(camera, {0, 0, 0}, math::FromEuler({-30, 0, 0}));  // pitched up
    Image img = Frame();
    Color top = img.Pixel(32, 1), low = img.Pixel(32, 62);
    EXPECT_GT(top.b - top.r, 0.3f) << Describe(top);
    EXPECT_GT(low.r, top.r) << "lower rows are nearer the horizon";
}

TEST_F(OffscreenScene, ScreenTextAndQuadsAreDrawnOverTheScene) {
    h.renderer->SetOutputSize(128, 64);
    // Taken after the resize, so that it has the same dimensions as the frame it is compared with
    // below.
    Image blank = Frame();
    ScreenQuad q;
    q.min = {0, 0};
    q.max = {16, 16};
    q.color = {1, 1, 0, 1};
    r().DrawScreenQuad(q);
    ScreenText text;
    text.text = "Hello";
    text.position = {20, 20};
    text.size = 32;
    r().DrawScreenText(text);
    Image img = Frame();
    // Screen positions count from the bottom-left, so y = 8 is image row 63 - 8 = 55.
    EXPECT_TRUE(Near(img.Pixel(8, 63 - 8), {1, 1, 0})) << "quad at the bottom-left";
    // Counts pixels from the text's left edge onwards that are bright now and were not in the
    // blank frame. A minimum count holds without depending on exact glyph shapes.
    int lit = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 20; x < 128; ++x) lit += img.Pixel(x, y).r > 0.5f && blank.Pixel(x, y).r < 0.5f;
    EXPECT_GT(lit, 40) << "text pixels";
    EXPECT_TRUE(Near(Frame().Pixel(8, 63 - 8), {0, 0, 0})) << "screen items last one frame";
}

TEST_F(OffscreenScene, ScreenFansFillTheirTriangles) {
    // A quarter disc from the bottom-left corner (a radial fill at 25 %).
    ImmediateFan fan;
    fan.color = {0, 1, 0, 1};
    // The first vertex is the centre that all the fan's triangles share.
    fan.vertices.push_back({{0, 0, 0}, {0, 0}});
    // Nine rim points from 0 to 90 degrees make eight triangles; i = 4 gives a quarter of pi,
    // which is 45 degrees.
    for (int i = 0; i <= 8; ++i) {
        float a = i / 8.0f * 0.5f * math::kPi;
        fan.vertices.push_back({{40 * std::cos(a), 40 * std::sin(a), 0}, {0, 0}});
    }
    r().DrawScreenFan(fan);
    Image img = Frame();
    // The point (10, 10) is about 14 from the corner, inside the radius of 40; (45, 45) is about
    // 64 away, outside it.
    EXPECT_TRUE(Near(img.Pixel(10, 63 - 10), {0, 1, 0})) << "inside the quarter disc";
    EXPECT_TRUE(Near(img.Pixel(45, 63 - 45), {0, 0, 0})) << "outside its radius";
}

TEST_F(OffscreenScene, WorldQuadsAreDepthTestedAgainstTheScene) {
    WorldQuad q;
    q.corners[0] = {-2, -2, 6};
    q.corners[1] = {2, -2, 6};
    q.corners[2] = {2, 2, 6};
    q.corners[3] = {-2, 2, 6};
    q.color = {1, 1, 0, 1};
    r().DrawWorldQuad(q);
    EXPECT_TRUE(Near(Frame().Pixel(32, 32), {1, 1, 0})) << "a world canvas panel in view";
    MeshId box = r().CreateMesh(MeshBuilder::Box({0.5f, 0.5f, 0.5f}));
    Put(box, Unlit({1, 0, 0}), {0, 0, 4});
    // Requested again for the second frame, whereas the box is an object that stays in the scene.
    r().DrawWorldQuad(q);
    Image img = Frame();
    EXPECT_TRUE(Near(img.Pixel(32, 32), {1, 0, 0})) << "the nearer box hides the panel";
    EXPECT_TRUE(Near(img.Pixel(20, 32), {1, 1, 0})) << "beside the box the panel shows";
}

TEST_F(OffscreenScene, TurnedAndBoldTextDraw) {
    ASSERT_TRUE(r().defaultBoldFont());
    ScreenText t;
    t.text = "IIII";
    t.size = 40;
    t.font = r().defaultBoldFont();
    t.position = {10, 10};
    t.fromLineBottom = true;
    t.rotation = 90;
    // The pivot equals the text position, so the start of the run stays in place while the rest
    // swings round it.
    t.pivot = {10, 10};
    r().DrawScreenText(t);
    Image img = Frame();
    // Turned a quarter, the run climbs up from the pivot instead of running right.
    int above = 0, right = 0;
    // A quarter turn anticlockwise sends the run's direction upwards and the glyphs' own up to the
    // left, so lit pixels should appear left of x = 10 and above y = 20. The second count watches
    // the low right area, where there should be none. Each bool adds 0 or 1.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            bool lit = img.Pixel(x, y).r > 0.5f;
            int sx = x, sy = 63 - y;
            above += lit && sx < 10 && sy > 20;
            right += lit && sx > 30 && sy < 8;
        }
    EXPECT_GT(above, 8);
    EXPECT_EQ(right, 0);
}

TEST_F(OffscreenScene, QualityPresetsRenderTheSameScene) {
    MeshId box = r().CreateMesh(MeshBuilder::Box());
    Put(box, Unlit({1, 0, 0}), {0, 0, 5});
    // Each tuple holds samples, resolution scale and shadow mode. Together they exercise
    // antialiasing and half resolution both separately and combined.
    for (auto [aa, scale, shadows] : {std::tuple{0, 1.0f, ShadowQuality::Hard}, std::tuple{4, 1.0f, ShadowQuality::Soft},
                                      std::tuple{4, 0.5f, ShadowQuality::Off}, std::tuple{0, 0.5f, ShadowQuality::Hard}}) {
        QualitySettings q;
        q.antiAliasing = aa;
        q.resolutionScale = scale;
        q.shadows = shadows;
        // Applied to the live renderer between frames; the box, its material and the camera must
        // survive the change.
        r().SetQuality(q);
        Image img = Frame();
        EXPECT_EQ(img.width, 64) << "the output keeps its size";
        EXPECT_TRUE(Near(img.Pixel(32, 32), {1, 0, 0})) << "aa " << aa << " scale " << scale;
    }
}

TEST_F(OffscreenScene, ShadowOfABoxDarkensTheGroundBelowIt) {
    SkySettings sky = r().sky();
    // Lowered from the fixture's full white so that sunlight makes a visible difference; the
    // shaded ground still keeps some light.
    sky.ambient = {0.3f, 0.3f, 0.3f, 1};
    r().SetSky(sky);
    QualitySettings q;
    q.shadows = ShadowQuality::Hard;
    q.shadowDistance = 20;
    r().SetQuality(q);
    LightId sun = r().CreateLight(LightDesc{});
    // At 60 degrees down, light passing the box at height 3 travels 3 / tan(60) = 1.73 units
    // forward before it reaches the ground, so part of the shadow shows past the box when seen
    // from above.
    r().SetLightPose(sun, {}, math::FromEuler({60, 0, 0}));  // down and forward: the shadow falls beside the box
    MaterialDesc lit;
    lit.color = Color{1, 1, 1};
    MaterialId white = r().CreateMaterial(lit);
    MeshId plane = r().CreateMesh(MeshBuilder::Plane({20, 20}));
    MeshId box = r().CreateMesh(MeshBuilder::Box({2, 0.5f, 2}));
    Put(plane, white, {0, 0, 0});
    RenderObjectId caster = Put(box, white, {0, 3, 0});
    r().SetCameraPose(camera, {0, 8, -0.01f}, math::FromEuler({90, 0, 0}));  // looking down
    Image shadowed = Frame();
    // Turns off casting for the box and changes nothing else, so a difference between the two
    // frames comes from its shadow.
    r().SetObjectShadows(caster, false, true);
    Image unshadowed = Frame();
    double a = 0, b = 0;
    // Steps one pixel at a time and sums the red byte. Surfaces, ambient and sky are all neutral
    // here, so one channel is enough to compare brightness.
    for (size_t i = 0; i < shadowed.rgba.size(); i += 4) {
        a += shadowed.rgba[i];
        b += unshadowed.rgba[i];
    }
    EXPECT_LT(a, b) << "the shadow takes light away";
}

TEST_F(OffscreenScene, ScreenshotIsWrittenAsPng) {
    MeshId box = r().CreateMesh(MeshBuilder::Box());
    Put(box, Unlit({1, 0, 0}), {0, 0, 5});
    Image img = Frame();
    auto path = std::filesystem::temp_directory_path() / "stormwalk_render_test.png";
    ASSERT_EQ(SavePng(path.string(), img), RenderStatus::Ok);
    // The PNG signature, header, end chunk and an empty data chunk already take 8 + 25 + 12 + 12 =
    // 57 bytes, so a file above 60 carries some image data.
    EXPECT_GT(std::filesystem::file_size(path), 60u);
    std::filesystem::remove(path);
    // The parent directory does not exist, and SavePng is expected to report that instead of
    // creating it.
    EXPECT_EQ(SavePng((std::filesystem::temp_directory_path() / "no-such-dir" / "x.png").string(), img),
              RenderStatus::FileNotFound);
    // An image without pixels is refused as bad data even though the path could be written.
    EXPECT_EQ(SavePng(path.string(), Image{}), RenderStatus::BadData);
}

}  // namespace
}  // namespace sw
