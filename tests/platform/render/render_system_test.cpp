// Making each render backend with the factory and installing the render system with it, and a
// screenshot of a tiny world drawn offscreen through the components: the red box in front of
// the camera is red in the PNG.
#include <gtest/gtest.h>

#include <filesystem>

#include <stb/stb_image.h>

#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_factory.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

// Creates a backend, moves its renderer and window into the render system and checks what that
// system can then do. The Null case has no window, still steps a frame and refuses a screenshot.
// The offscreen case draws a lit red box, saves a PNG and reads it back. The creation status has
// to be checked before installing, since a backend may not be available.
TEST(RenderSystemInstall, NullBackendDrawsNothingAndSaysSo) {
    World world;
    RenderOptions o;
    o.backend = RenderBackendChoice::Null;
    RenderCreateResult made = CreateRenderBackend(o);
    EXPECT_EQ(made.status, RenderStatus::Ok);
    EXPECT_EQ(made.backend, "null");
    EXPECT_EQ(made.window, nullptr);
    RenderSystem& system = RenderSystem::Install(world, std::move(made.renderer), std::move(made.window));
    EXPECT_EQ(RenderSystem::Of(world), &system);
    EXPECT_EQ(system.window(), nullptr);
    EXPECT_EQ(system.screenSize(), (IVec2{540, 960}));
    world.Step(1.0 / 60);
    EXPECT_EQ(system.SaveScreenshot("/tmp/never.png"), RenderStatus::Unsupported);
}

TEST(RenderSystemInstall, OffscreenScreenshotOfATinyWorld) {
    World world;
    RenderSystem::RegisterTypes(world.types());
    RenderOptions o;
    o.backend = RenderBackendChoice::Offscreen;
    o.window.width = 90;
    o.window.height = 160;
    RenderCreateResult made = CreateRenderBackend(o);
    // A machine that cannot make a GL context skips the test instead of failing it.
    if (made.status != RenderStatus::Ok) GTEST_SKIP() << "no offscreen GL context: " << made.message;
    EXPECT_EQ(made.backend, "gl offscreen");
    RenderSystem& system = RenderSystem::Install(world, std::move(made.renderer), std::move(made.window));

    Object* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1, -6});
    cam->AddComponent<Camera>();
    Object* sun = world.CreateObject("Sun");
    sun->transform().SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>()->intensity = 1.2f;
    Object* box = world.CreateObject("Box");
    // The box is level with the camera and its front face is at z = -1, 5 units ahead, so it
    // covers the centre of the picture.
    box->transform().SetPosition({0, 1, 0});
    box->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Box, {2, 2, 2});
    MeshRenderer* mr = box->AddComponent<MeshRenderer>();
    mr->SetColor(0, "_Color", {1, 0, 0, 1});
    for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);

    auto path = (std::filesystem::temp_directory_path() / "stormwalk_render_system.png").string();
    ASSERT_EQ(system.SaveScreenshot(path), RenderStatus::Ok);
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the pixel size at 4 bytes, whatever the PNG holds.
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 90);
    EXPECT_EQ(h, 160);
    // For 90 x 160 this is row 80, column 45: (80 * 90 + 45) * 4 = byte 28980.
    const unsigned char* c = px + ((h / 2) * w + w / 2) * 4;
    // The limits are loose because lighting changes the exact shade.
    EXPECT_GT(c[0], 100) << "red";
    EXPECT_LT(c[1], 60);
    EXPECT_LT(c[2], 60);
    stbi_image_free(px);
    std::filesystem::remove(path);
    EXPECT_GT(system.lastFrameStats().drawCalls, 0);
}

}  // namespace
}  // namespace sw
