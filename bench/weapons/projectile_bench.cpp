// 300 projectiles in flight, each sweeping its path every frame, among 200 zombies and the
// level's walls and ground. Every frame the projectiles that ended (on a zombie or a wall) are
// fired again from random points, so 300 stay in flight. One frame is the whole world step at
// 60 frames a second: the physics step, every projectile's update and sweep, the hits.
#include <benchmark/benchmark.h>

#include <memory>

#include "characters/zombie_controller.h"
#include "game/game_types.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_physics.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "weapons/twe_projectile_control.h"
#include "weapons/twe_weapon.h"

namespace sw {
namespace {

constexpr int kProjectiles = 300;
constexpr int kZombies = 200;
constexpr float kArena = 40;  // [m] square side

struct Arena {
    World world;
    std::shared_ptr<TweWeapon> def = std::make_shared<TweWeapon>();
    Object* aim = nullptr;

    Arena() {
        RegisterGameTypes(world.types());
        // Everything here is on layer 0, so the shots' masks need no layer names.
        PhysicsSystem::Install(world, std::make_unique<BulletPhysics>(PhysicsSystem::ConfigFor(world)));
        Random& r = world.random();
        auto box = [&](Vec3 at, Vec3 size) {
            Object* o = world.CreateObject("Wall");
            o->transform().SetPosition(at);
            o->AddComponent<BoxCollider>()->size = size;
        };
        box(Vec3{0, -0.5f, 0}, Vec3{kArena + 10, 1, kArena + 10});  // ground
        for (int side = 0; side < 4; ++side) {
            const float h = kArena * 0.5f + 1;
            box(side < 2 ? Vec3{side ? h : -h, 2, 0} : Vec3{0, 2, side == 2 ? h : -h},
                side < 2 ? Vec3{1, 4, kArena + 2} : Vec3{kArena + 2, 4, 1});
        }
        for (int i = 0; i < 12; ++i)  // cover walls inside
            box(Vec3{r.Range(-15.0f, 15.0f), 1, r.Range(-15.0f, 15.0f)}, Vec3{r.Range(1.0f, 4.0f), 2, 0.5f});
        for (int i = 0; i < kZombies; ++i) {
            Object* z = world.CreateObject("Zombie");
            z->SetTag("Zombie");
            z->transform().SetPosition(Vec3{r.Range(-18.0f, 18.0f), 0, r.Range(-18.0f, 18.0f)});
            auto* c = z->AddComponent<CapsuleCollider>();
            c->center = Vec3{0, 1, 0};
            c->radius = 0.4f;
            c->height = 2;
            z->AddComponent<ZombieController>();
        }
        def->weaponName = "Bench";
        def->initalForwardSpeed = 60;
        def->lifetime = 1;
        def->hitboxRadius = 0.2f;
        def->damage = 10;
        def->damageTags = {"Zombie"};
        def->bounce = true;
        def->bounces = 0;
        def->bounceTags = {"Untagged"};
        def->poolSize = kProjectiles;
        def->CreatePool(world);
        aim = world.CreateObject("Aim");
        world.GetSystem<PhysicsSystem>()->SyncTransforms();
    }

    int Flying() const {
        int n = 0;
        for (auto* p : world.FindObjectsOfType<TweProjectileControl>()) n += p->alive;
        return n;
    }
    void Refill(int flying) {
        Random& r = world.random();
        for (int i = flying; i < kProjectiles; ++i) {
            aim->transform().SetPosition(Vec3{r.Range(-18.0f, 18.0f), 1.2f, r.Range(-18.0f, 18.0f)});
            aim->transform().SetEulerAngles(Vec3{0, r.Range(0.0f, 360.0f), 0});
            def->FireWeapon(&aim->transform(), false, Vec3{0, 0, 0}, nullptr);
        }
    }
};

void BM_ProjectilesAmongZombies(benchmark::State& state) {
    Arena a;
    a.Refill(0);
    for (int i = 0; i < 30; ++i) {  // warm up: the flight settles into its steady mix of ages
        a.world.Step(1.0 / 60);
        a.Refill(a.Flying());
    }
    int64_t frames = 0, inFlight = 0;
    for (auto _ : state) {
        a.world.Step(1.0 / 60);
        state.PauseTiming();
        const int n = a.Flying();
        inFlight += n;
        a.Refill(n);
        state.ResumeTiming();
        ++frames;
    }
    state.counters["in_flight"] = static_cast<double>(inFlight) / static_cast<double>(frames);
}
BENCHMARK(BM_ProjectilesAmongZombies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
