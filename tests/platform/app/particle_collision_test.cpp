// Particle collision in tiny worlds: particles of effects with collision on that touch a collider
// call OnParticleCollision on the collided object (other: the effect's object) and on the effect's
// object (other: the collided object), once per physics step and pair however many particles
// touch; the layer mask and the trigger switch filter; disabled components receive, inactive
// objects do not.

#include "platform/app/particle_collision_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/null_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace sw {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame

// Writes the other object's name for each particle collision it receives.
class Recorder : public Component {
public:
    std::vector<std::string> log;
    void OnParticleCollision(Object& other) override { log.push_back(other.name()); }
    int Count(const std::string& name) const { return int(std::count(log.begin(), log.end(), name)); }
};

class ParticleCollisionTest : public ::testing::Test {
protected:
    ParticleCollisionTest() {
        testing::InstallBulletPhysics(world);
        ParticleCollisionSystem::Install(world);
        RegisterRenderTypes(world.types());
        world.AddSystem(std::make_unique<RenderSystem>(world, std::make_unique<NullRenderer>()));
    }

    // A solid box without a body.
    Object* Wall(const std::string& name, Vec3 at, Vec3 size = {2, 2, 1}) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // A still cluster of count particles of 0.2 m within 0.3 m of at, all born in the first frame.
    ParticleEffect* Cluster(const std::string& name, Vec3 at, int count = 20, bool collision = true) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        auto* fx = o->AddComponent<ParticleEffect>();
        fx->collision = collision;
        fx->rateOverTime = 0;
        fx->bursts = {ParticleBurstSpec{0, count, 1, 0}};
        fx->shape = EmitterShape::Sphere;
        fx->shapeRadius = 0.3f;
        fx->startSpeed = {0, 0};
        fx->startSize = {0.2f, 0.2f};
        fx->startLifetime = {100, 100};
        return fx;
    }
    void Frames(int n) { testing::RunFrames(world, n, kStep); }

    World world;
};

TEST_F(ParticleCollisionTest, ParticlesShotAtABoxReachBothSidesWithTheOtherObject) {
    // A hose along +z at 10 m/s; the wall's near face is 1.5 m away, its far face 2.5 m.
    Object* wall = Wall("Wall", {0, 0, 2});
    auto* wallLog = wall->AddComponent<Recorder>();
    Object* hose = world.CreateObject("Hose");
    auto* fx = hose->AddComponent<ParticleEffect>();
    fx->collision = true;
    fx->rateOverTime = 50;
    fx->shape = EmitterShape::Cone;
    fx->shapeAngle = 0;
    fx->shapeRadius = 0.1f;
    fx->startSpeed = {10, 10};
    fx->startSize = {0.1f, 0.1f};
    fx->startLifetime = {10, 10};
    auto* hoseLog = hose->AddComponent<Recorder>();

    Frames(5);  // the first particles are at most 0.8 m out
    EXPECT_TRUE(wallLog->log.empty());
    EXPECT_TRUE(hoseLog->log.empty());
    Frames(20);
    EXPECT_GT(wallLog->Count("Hose"), 10);
    EXPECT_EQ(wallLog->Count("Hose"), int(wallLog->log.size())) << "other is the effect's object";
    EXPECT_EQ(hoseLog->Count("Wall"), int(hoseLog->log.size())) << "other is the collided object";
    EXPECT_EQ(hoseLog->log.size(), wallLog->log.size());
}

TEST_F(ParticleCollisionTest, ReachesTheCollidersObjectAndItsBodysObject) {
    Object* zombie = world.CreateObject("Zombie");
    zombie->transform().SetPosition({0, 0, 0});
    zombie->AddComponent<Rigidbody>()->isKinematic = true;
    auto* zombieLog = zombie->AddComponent<Recorder>();
    Object* hitbox = world.CreateObject("Hitbox", &zombie->transform());
    hitbox->AddComponent<BoxCollider>()->size = {2, 2, 2};
    auto* hitboxLog = hitbox->AddComponent<Recorder>();
    ParticleEffect* fx = Cluster("Spray", {0, 0, 0});
    auto* sprayLog = fx->object().AddComponent<Recorder>();
    Frames(3);  // births in frame 1, hits in the steps of frames 2 and 3
    EXPECT_EQ(zombieLog->log, (std::vector<std::string>{"Spray", "Spray"}));
    EXPECT_EQ(hitboxLog->log, (std::vector<std::string>{"Spray", "Spray"}));
    EXPECT_EQ(sprayLog->log, (std::vector<std::string>{"Zombie", "Zombie"})) << "the body's object is the collided one";
}

TEST_F(ParticleCollisionTest, OneCallPerPairAndStepHoweverManyParticlesTouch) {
    Object* a = Wall("A", {0, 0, 0});
    Object* b = Wall("B", {0, 0, 0.4f}, {1, 1, 0.2f});  // overlaps part of the cluster
    auto* aLog = a->AddComponent<Recorder>();
    auto* bLog = b->AddComponent<Recorder>();
    ParticleEffect* fx = Cluster("Cloud", {0, 0, 0}, 200);
    auto* cloudLog = fx->object().AddComponent<Recorder>();
    Frames(6);
    ASSERT_EQ(fx->particleCount(), 200);
    EXPECT_EQ(aLog->Count("Cloud"), 5);
    EXPECT_EQ(bLog->Count("Cloud"), 5);
    EXPECT_EQ(cloudLog->Count("A"), 5);
    EXPECT_EQ(cloudLog->Count("B"), 5);
    EXPECT_EQ(cloudLog->log.size(), 10u);
}

TEST_F(ParticleCollisionTest, EffectsWithCollisionOffDeliverNothing) {
    auto* wallLog = Wall("Wall", {0, 0, 0})->AddComponent<Recorder>();
    ParticleEffect* fx = Cluster("Smoke", {0, 0, 0}, 20, false);
    auto* smokeLog = fx->object().AddComponent<Recorder>();
    Frames(5);
    ASSERT_EQ(fx->particleCount(), 20);
    EXPECT_TRUE(wallLog->log.empty());
    EXPECT_TRUE(smokeLog->log.empty());
    fx->collision = true;  // read every step
    Frames(1);
    EXPECT_EQ(wallLog->log, std::vector<std::string>{"Smoke"});
}

TEST_F(ParticleCollisionTest, LayerMaskAndTriggerSwitchFilter) {
    constexpr int kEnemy = 9;
    struct Case {
        const char* name;
        int mask;
        bool trigger;
        bool withTriggers;
        bool hit;
    };
    const Case cases[] = {
        {"every layer", -1, false, false, true},
        {"the wall's layer", 1 << kEnemy, false, false, true},
        {"other layers only", ~(1 << kEnemy), false, false, false},
        {"no layer", 0, false, false, false},
        {"a trigger, not asked", -1, true, false, false},
        {"a trigger, asked", -1, true, true, true},
        {"a trigger, asked, masked out", ~(1 << kEnemy), true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* wall = Wall(std::string("Wall ") + c.name, {0, 0, 0});
        wall->SetLayer(kEnemy);
        wall->GetComponent<BoxCollider>()->isTrigger = c.trigger;
        auto* wallLog = wall->AddComponent<Recorder>();
        ParticleEffect* fx = Cluster(std::string("Spray ") + c.name, {0, 0, 0});
        fx->collisionLayers = c.mask;
        fx->collideWithTriggers = c.withTriggers;
        Frames(2);
        EXPECT_EQ(wallLog->log.size(), c.hit ? 1u : 0u);
        world.Destroy(wall);
        world.Destroy(&fx->object());
        Frames(1);
    }
}

TEST_F(ParticleCollisionTest, DisabledComponentsReceiveInactiveObjectsDoNot) {
    Object* wall = Wall("Wall", {0, 0, 0});
    auto* wallLog = wall->AddComponent<Recorder>();
    wallLog->SetEnabled(false);
    Object* zombie = world.CreateObject("Zombie");
    zombie->AddComponent<Rigidbody>()->isKinematic = true;
    auto* zombieLog = zombie->AddComponent<Recorder>();
    Object* hitbox = world.CreateObject("Hitbox", &zombie->transform());
    hitbox->AddComponent<BoxCollider>();
    ParticleEffect* fx = Cluster("Spray", {0, 0, 0});
    auto* sprayLog = fx->object().AddComponent<Recorder>();
    Frames(2);
    EXPECT_EQ(wallLog->log, std::vector<std::string>{"Spray"}) << "disabled, still told";
    EXPECT_EQ(zombieLog->log, std::vector<std::string>{"Spray"});

    zombie->SetActive(false);  // its collider leaves the world with it
    Frames(1);
    EXPECT_EQ(zombieLog->log.size(), 1u);
    EXPECT_EQ(sprayLog->Count("Zombie"), 1);
    EXPECT_EQ(sprayLog->Count("Wall"), 2);

    fx->object().SetActive(false);  // an inactive effect collides with nothing
    Frames(2);
    EXPECT_EQ(wallLog->log.size(), 2u);
    fx->object().SetActive(true);
    Frames(2);  // particles born again in the first frame's Present, hit in the second's step
    EXPECT_EQ(wallLog->log.size(), 3u);
}

TEST_F(ParticleCollisionTest, LocalSpaceParticlesCollideWhereTheirEmitterIs) {
    auto* wallLog = Wall("Wall", {10, 0, 0})->AddComponent<Recorder>();
    ParticleEffect* fx = Cluster("Halo", {0, 0, 0});
    fx->worldSpace = false;
    Frames(2);
    EXPECT_TRUE(wallLog->log.empty());
    fx->transform().SetPosition({10, 0, 0});  // the particles ride along from the next Present
    Frames(2);
    EXPECT_EQ(wallLog->log, std::vector<std::string>{"Halo"});
}

TEST_F(ParticleCollisionTest, AHandlerDeactivatingTheEffectStopsItsDeliveries) {
    // The first collided object switches the effect off; the second hears nothing.
    class SwitchOff : public Component {
    public:
        Object* effect = nullptr;
        void OnParticleCollision(Object&) override { effect->SetActive(false); }
    };
    Object* a = Wall("A", {0, 0, 0});
    Object* b = Wall("B", {0, 0, 0});
    auto* bLog = b->AddComponent<Recorder>();
    ParticleEffect* fx = Cluster("Spray", {0, 0, 0});
    a->AddComponent<SwitchOff>()->effect = &fx->object();
    auto* sprayLog = fx->object().AddComponent<Recorder>();
    Frames(2);
    EXPECT_TRUE(bLog->log.empty());
    EXPECT_TRUE(sprayLog->log.empty()) << "an inactive effect's object is not told either";
}

}  // namespace
}  // namespace sw
