// Renders a grenade blast offscreen: a live grenade with its fuse light on the ground at the
// left, and a moment after a blast among a few crates on the right, and writes the picture
// to weapons_explosion.png in the working folder. The blast shows where the camera puts it,
// against the same view just before it. Skipped where no offscreen context opens.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_options.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "platform/assets/asset_database.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/picture.h"
#include "weapons/grenade.h"

namespace sw {
namespace {

// A shape with a material, set before the renderer is enabled so that it draws with it.
Object* Shape(World& w, const char* name, PrimitiveShape shape, const char* material, Vec3 at, Vec3 size) {
    Object* o = w.CreateObject(name);
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>()->SetShape(shape, size);
    o->AddComponent<MeshRenderer>()->materials = {AssetRef<MaterialAsset>(material, w.assets().Load<MaterialAsset>(material))};
    o->SetActive(true);
    return o;
}

TEST(WeaponsPicture, AGrenadeAndItsBlastAreDrawn) {
    const AppOptions options = testing::PictureOptions("sw-weapons-blast", "weapons_explosion.png");
    testing::GameWorld game(options);
    World* world = &game.world();
    auto* render = world->GetSystem<RenderSystem>();
    if (!render) GTEST_SKIP() << "no renderer";
    GlobalVars::FindOrCreate(*world);

    Object* cam = world->CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vec3{0, 3.2f, -7.5f});
    cam->transform().LookAt(Vec3{0.6f, 1.2f, 2});
    cam->AddComponent<Camera>();
    Object* sun = world->CreateObject("Sun");
    sun->transform().SetEulerAngles(Vec3{50, -30, 0});
    sun->AddComponent<Light>()->intensity = 0.9f;
    Shape(*world, "Ground", PrimitiveShape::Box, "Materials/Level/Grass", Vec3{0, -0.05f, 0}, Vec3{40, 0.1f, 40});
    Shape(*world, "Crate", PrimitiveShape::Box, "Materials/Level/Crate", Vec3{3.6f, 0.5f, 3.2f}, Vec3{1, 1, 1});
    Shape(*world, "Crate", PrimitiveShape::Box, "Materials/Level/Crate", Vec3{-0.4f, 0.4f, 5.6f}, Vec3{0.8f, 0.8f, 0.8f});
    Shape(*world, "Barrel", PrimitiveShape::Cylinder, "Materials/Level/Barrel", Vec3{3.4f, 0.6f, 5.6f}, Vec3{0.7f, 1.2f, 0.7f});

    // A live grenade, close to the camera and held still, its fuse blinking.
    Object* live = world->Instantiate("Grenade");
    live->GetComponent<Rigidbody>()->isKinematic = true;
    live->transform().SetPosition(Vec3{-0.7f, 0.16f, -2.6f});
    live->transform().SetEulerAngles(Vec3{0, 35, 0});
    live->transform().SetLocalScale(Vec3{2.5f, 2.5f, 2.5f});

    // The shared grenade, landed among the crates: its countdown runs out and it blows.
    Object* thrown = world->Instantiate("Grenade");
    thrown->SetActive(false);
    auto* g = thrown->GetComponent<Grenade>();
    thrown->GetComponent<Rigidbody>()->isKinematic = true;
    thrown->transform().SetPosition(Vec3{1.8f, 0.15f, 4});  // where the blast must show
    g->_targetDistance = 0;
    g->Launch(false, 0);
    const int toBlast = static_cast<int>(3.7 * 60);
    for (int f = 0; f < toBlast - 12; ++f) world->Step(1.0 / 60);
    ASSERT_FALSE(g->_explosion && g->_explosion->activeSelf());
    Image before, after;
    if (render->renderer().Capture(before) == RenderStatus::Unsupported) GTEST_SKIP() << "no offscreen context";
    for (int f = 0; f < 21; ++f) world->Step(1.0 / 60);
    ASSERT_TRUE(g->_explosion && g->_explosion->activeSelf());

    testing::SavePicture(*render, options.screenshot);
    testing::Frame(*render, after);
    const Camera& camera = *cam->GetComponent<Camera>();
    int x = 0, y = 0;
    const Vec3 landed{1.8f, 0.15f, 4};
    ASSERT_TRUE(testing::PixelOf(after, camera, landed + Vec3{0, 0.5f, 0}, x, y));
    EXPECT_GT(testing::ChangeNear(before, after, x, y, 3), 0.25f) << "no blast drawn at " << x << "," << y;
    // The blast is white-hot there, where the green ground was.
    auto hot = [&](const Image& img) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const Color c = img.Pixel(std::clamp(x + dx, 0, img.width - 1), std::clamp(y + dy, 0, img.height - 1));
                if (std::min({c.r, c.g, c.b}) > 0.75f) return true;
            }
        return false;
    };
    EXPECT_FALSE(hot(before));
    EXPECT_TRUE(hot(after)) << "no white-hot blast at " << x << "," << y;
    // Away from the blast, on the ground at the left, the view is as it was.
    ASSERT_TRUE(testing::PixelOf(after, camera, Vec3{-3, 0, 10}, x, y));
    EXPECT_LT(testing::ChangeNear(before, after, x, y, 1), 0.05f);
}

}  // namespace
}  // namespace sw
