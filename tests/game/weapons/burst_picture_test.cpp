// Renders a burst offscreen: a sidekick-style owner firing its Uzi at a row of zombies, with
// the other weapon templates laid out on the ground, and writes the picture to
// weapons_burst.png in the working folder. The projectiles in flight and their tracers show
// where the camera puts them, against the same view before the burst. Skipped where no
// offscreen context opens.

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "app/game_app.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "level/level_manager.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/assets/asset_database.h"
#include "platform/render/camera.h"
#include "platform/render/material_asset.h"
#include "platform/render/light.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "support/picture.h"
#include "support/world_runner.h"
#include "weapons/shooting.h"
#include "weapons/twe_projectile_control.h"
#include "weapons/twe_weapon.h"
#include "weapons/weapon.h"
#include "weapons_fixture.h"

namespace sw {
namespace {

TEST(WeaponsPicture, ABurstAndTheWeaponsAreDrawn) {
    const AppOptions options = testing::PictureOptions("sw-weapons-pic", "weapons_burst.png");
    testing::GameWorld game(options);
    World* world = &game.world();
    auto* render = world->GetSystem<RenderSystem>();
    if (!render) GTEST_SKIP() << "no renderer";
    GlobalVars::FindOrCreate(*world);
    auto* level = world->CreateObject("Level")->AddComponent<LevelManager>();
    level->sideKickWeapons = {WpType{WpTypeName::Uzi1, 8, 300}};

    Object* cam = world->CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(Vec3{-2.4f, 2.4f, -2.6f});
    cam->transform().LookAt(Vec3{0.2f, 1.2f, 6});
    cam->AddComponent<Camera>();
    Object* sun = world->CreateObject("Sun");
    sun->transform().SetEulerAngles(Vec3{50, -30, 0});
    sun->AddComponent<Light>();
    Object* ground = world->CreateObject("Ground");
    ground->transform().SetLocalScale(Vec3{40, 1, 40});
    ground->AddComponent<MeshFilter>()->shape = PrimitiveShape::Plane;
    ground->AddComponent<MeshRenderer>()->materials = {AssetRef<MaterialAsset>("Materials/Level/Grass", world->assets().Load<MaterialAsset>("Materials/Level/Grass"))};

    // The weapons on display, in a row on a low table at the left.
    const WpTypeName shown[] = {WpTypeName::Pistol1, WpTypeName::Revolver, WpTypeName::Infantry1,
                                WpTypeName::Shotgun1, WpTypeName::Rifle1, WpTypeName::NMK_MachineGun, WpTypeName::CrossBow};
    float z = 0.2f;
    for (WpTypeName n : shown) {
        Object* w = world->Instantiate(std::string("Weapons/") + WpTypeNameToString(n));
        w->transform().SetPosition(Vec3{-1.6f, 0.6f, z});
        w->transform().SetEulerAngles(Vec3{0, 90, 0});
        z += 0.75f;
    }

    for (int i = 0; i < 5; ++i) {
        Object* zb = world->CreateObject("Zombie");
        zb->SetTag("Zombie");
        zb->transform().SetPosition(Vec3{1.5f * static_cast<float>(i) - 2, 0, 14});
        auto* c = zb->AddComponent<CapsuleCollider>();
        c->center = Vec3{0, 1, 0};
        c->radius = 0.4f;
        zb->AddComponent<ZombieController>();
        Object* look = world->CreateObject("Body", &zb->transform());
        look->transform().SetLocalPosition(Vec3{0, 1, 0});
        look->AddComponent<MeshFilter>()->SetShape(PrimitiveShape::Capsule, Vec3{0.8f, 2, 0.8f});
        look->AddComponent<MeshRenderer>()->materials = {AssetRef<MaterialAsset>("Materials/Level/Zombie", world->assets().Load<MaterialAsset>("Materials/Level/Zombie"))};
    }

    Object* shooter = world->CreateObject("SideKick");
    Object* hand = world->CreateObject("Hand", &shooter->transform());
    hand->transform().SetLocalPosition(Vec3{0.2f, 1.3f, 0.3f});
    Object* aim = world->CreateObject("AimPoint", &shooter->transform());
    aim->transform().SetLocalPosition(Vec3{0.2f, 1.35f, 0.75f});
    auto* owner = shooter->AddComponent<testing::TestOwner>();
    owner->kind = ShooterKind::SideKick;
    auto* s = shooter->AddComponent<Shooting>();
    s->_weaponHolder = &hand->transform();
    s->_fixedAimPoint = &aim->transform();
    s->Setup();
    ASSERT_TRUE(s->_currentWeapon);
    s->_currentWeapon->_tweWeapon->innacuracy = Vec3{3, 6, 0};
    if (auto* p = world->GetSystem<PhysicsSystem>()) p->SyncTransforms();
    world->Step(1.0 / 60);
    Image before, after;
    if (render->renderer().Capture(before) == RenderStatus::Unsupported) GTEST_SKIP() << "no offscreen context";
    for (int f = 0; f < 50; ++f) {
        s->ShootingCheck();
        world->Step(1.0 / 60);
    }
    testing::SavePicture(*render, options.screenshot);
    testing::Frame(*render, after);
    const Camera& camera = *cam->GetComponent<Camera>();

    // Each projectile between the muzzle and the zombie row (beyond it the zombies hide them),
    // and its tracer, are drawn where the camera puts them: the pixels around them changed.
    int inView = 0, tracers = 0;
    for (TweProjectileControl* p : world->FindObjectsOfType<TweProjectileControl>()) {
        const Vec3 at = p->transform().position();
        int x = 0, y = 0;
        if (!p->alive || at.z < 3 || at.z > 13 || !testing::PixelOf(after, camera, at, x, y)) continue;
        ++inView;
        const float change = testing::ChangeNear(before, after, x, y, 2);
        EXPECT_GT(change, 0.15f) << "nothing drawn at " << x << "," << y << " for the projectile at z " << at.z;
        // Its tracer trails it (for 0.12 s, at 60 m/s): 1.2 m behind the head it is drawn too.
        const Vec3 tail = at - p->transform().forward() * 1.2f;
        if (tail.z < 3 || !testing::PixelOf(after, camera, tail, x, y)) continue;
        ++tracers;
        EXPECT_GT(testing::ChangeNear(before, after, x, y, 2), 0.1f) << "no tracer at " << x << "," << y;
    }
    EXPECT_GE(tracers, 1);
    EXPECT_GE(inView, 1);
    // The sky above the zombies is as it was: the change is the burst's, not the light's.
    EXPECT_LT(testing::ChangeNear(before, after, after.width / 2, 2, 1), 0.02f);
}

}  // namespace
}  // namespace sw
