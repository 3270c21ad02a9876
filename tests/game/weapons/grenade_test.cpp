// Grenades: the close and far throw, the arc that lands at the target's distance, the refused
// throw and launch while the shared grenade flies, the countdown's beeps and waits, and the
// blast's distance bands on enemies, zombies, props and the player (whose share depends on a
// clear line from the blast). A bare gameplay manager, kept inactive so that no level starts,
// holds the lists the blast reads; plain bodies stand in for the characters.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "camera/cam_shake.h"
#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "game/game_types.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "level/game_play_manager.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller_json.h"
#include "platform/device/recording_haptics.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/light.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "player/player_controller.h"
#include "weapons/grenade.h"
#include "weapons/grenade_pick.h"
#include "weapons/thrower.h"
#include "weapons_fixture.h"
#include "world/environment_object.h"

namespace sw {
namespace {

using testing::ArmedScene;

// The armed scene with a gameplay manager, its sound, shake and haptics, and the shared grenade.
struct GrenadeScene : ArmedScene {
    GamePlayManager* gpm = nullptr;
    MakeNoise* noise = nullptr;
    CamShake* shake = nullptr;
    RecordingHaptics* haptics = nullptr;
    Grenade* grenade = nullptr;

    GrenadeScene() {
        globals->gameData->haptic = true;
        haptics = dynamic_cast<RecordingHaptics*>(world->GetService<HapticsService>());
        if (haptics) haptics->SetEnabled(true);
        Object* m = world->CreateObject("GamePlayManager");
        m->SetActive(false);  // its start would build a level
        gpm = m->AddComponent<GamePlayManager>();
        gpm->globalVars = globals;
        gpm->activeZombies = 100;  // no stage end when the blast kills the fixture's zombies
        noise = world->CreateObject("MakeNoise")->AddComponent<MakeNoise>();
        gpm->_makeNoise = noise;
        shake = world->CreateObject("CamShake")->AddComponent<CamShake>();
        gpm->_camShake = shake;
        Object* g = world->Instantiate("Grenade");
        g->SetActive(false);
        grenade = g->GetComponent<Grenade>();
        grenade->_gamePlayManager = gpm;
        gpm->_enemyGrenade = grenade;
    }

    // An armed owner holding the shared grenade, its grenade hand at (0, 1.4, 0.3) from it.
    Shooting* Thrower(Vec3 at = {0, 0, 0}) {
        Shooting* s = Owner(ShooterKind::Enemy, WpTypeName::Pistol1, 10, 30, at);
        s->_grenade = grenade;
        Object* hand = world->CreateObject("GrenadeHand", &s->transform());
        hand->transform().SetLocalPosition(Vec3{0, 1.4f, 0.3f});
        s->_grenadeHand = &hand->transform();
        return s;
    }

    // Holds the grenade still at position and starts its countdown.
    void LaunchHeldAt(Vec3 at) {
        grenade->object().GetComponent<Rigidbody>()->isKinematic = true;
        grenade->transform().SetPosition(at);
        grenade->_targetDistance = 0;
        grenade->Launch(false, 0);
    }
    void RunToBlast() { testing::RunSeconds(*world, 3.9); }

    EnemyController* Enemy(Vec3 at) {
        Object* o = Body("Enemy", "Enemy", at);
        auto* e = o->AddComponent<EnemyController>();
        e->_health = 50;
        gpm->_allEnemies.emplace_back(e);
        return e;
    }
    ZombieController* Zombie(Vec3 at) {
        Object* o = Body("Zombie", "Zombie", at);
        auto* z = o->AddComponent<ZombieController>();
        z->_gamePlayManager = gpm;  // it joins _allZombies when it starts
        return z;
    }
    EnvironmentObject* Prop(Vec3 at) {
        Object* o = world->CreateObject("Crate");
        o->transform().SetPosition(at);
        auto* p = o->AddComponent<EnvironmentObject>();
        gpm->_allRigidEnvironments.emplace_back(p);
        return p;
    }
    PlayerController* Player(Vec3 at) {
        Object* o = Body("Character", "Player", at);
        auto* pc = o->AddComponent<PlayerController>();
        pc->_collider = o->GetComponent<CapsuleCollider>();
        pc->_health = 100;
        gpm->_playerController = pc;
        return pc;
    }

    std::vector<const ShotRecord*> Hits(ShotCall call) const {
        std::vector<const ShotRecord*> out;
        for (const ShotRecord& r : log->records)
            if (r.call == call) out.push_back(&r);
        return out;
    }
    const ShotRecord* HitOn(ShotCall call, const Object& o) const {
        for (const ShotRecord& r : log->records)
            if (r.call == call && r.target == &o) return &r;
        return nullptr;
    }
};

// A controller with the two throw triggers, each leading to a state of its name.
std::shared_ptr<const AnimationController> ThrowController() {
    auto r = ParseControllerJson(R"({ "kind": "AnimationController",
      "parameters": [ { "name": "GrenadeC", "type": "trigger" }, { "name": "GrenadeF", "type": "trigger" } ],
      "clips": [ { "name": "Idle", "length": 1, "loop": true } ],
      "layers": [ { "name": "Base", "entry": "Idle", "states": [
        { "name": "Idle", "clip": "Idle" }, { "name": "Close", "clip": "Idle" }, { "name": "Far", "clip": "Idle" } ],
        "anyState": [ { "to": "Close", "duration": 0, "conditions": [ { "parameter": "GrenadeC" } ] },
                      { "to": "Far", "duration": 0, "conditions": [ { "parameter": "GrenadeF" } ] } ] } ] })");
    return r.controller;
}

float Yaw(const Transform& t) { return std::atan2(t.forward().x, t.forward().z); }

// ---- the throw

TEST(GrenadeThrow, BelowFiveIsTheCloseThrowAndFromFiveTheFarOne) {
    struct Case {
        float dist;
        float height;
        const char* state;
    };
    const Case cases[] = {{4.9f, 3, "Close"}, {5, 2, "Far"}, {12, 2, "Far"}, {1, 3, "Close"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        GrenadeScene a;
        Shooting* s = a.Thrower();
        Object* rig = a.world->CreateObject("Rig", &s->transform());
        auto* anim = rig->AddComponent<Animator>();
        anim->SetController(ThrowController());
        s->_ANIMATOR = anim;
        const Vec3 dir{0.6f, 0, 0.8f};
        s->ThrowGrenade(c.dist, dir, 0.75f);
        EXPECT_FLOAT_EQ(a.grenade->_throwHeigh, c.height);
        EXPECT_GE(a.grenade->_targetDistance, c.dist - 1);
        EXPECT_LE(a.grenade->_targetDistance, c.dist + 1);
        EXPECT_EQ(a.grenade->_direction, dir);
        EXPECT_FLOAT_EQ(s->grenadeGroundPos, 0.75f);
        EXPECT_TRUE(s->_animShootLock);
        EXPECT_FALSE(a.grenade->object().activeSelf());  // released only by the animation
        testing::RunFrames(*a.world, 2);
        EXPECT_EQ(anim->CurrentStateName(0), c.state);
    }
}

TEST(GrenadeThrow, IsRefusedWhileTheSharedGrenadeFlies) {
    GrenadeScene a;
    Shooting* first = a.Thrower();
    Shooting* second = a.Thrower(Vec3{3, 0, 0});
    first->ThrowGrenade(8, Vec3{0, 0, 1}, 0);
    first->LounchGreneade();
    ASSERT_TRUE(a.grenade->object().activeSelf());
    const float distance = a.grenade->_targetDistance;
    second->ThrowGrenade(3, Vec3{1, 0, 0}, 2);
    EXPECT_FALSE(second->_animShootLock);
    EXPECT_FLOAT_EQ(second->grenadeGroundPos, 0);
    EXPECT_FLOAT_EQ(a.grenade->_targetDistance, distance);
    EXPECT_FLOAT_EQ(a.grenade->_throwHeigh, 2);
    EXPECT_EQ(a.grenade->_direction, Vec3(0, 0, 1));
}

// Two throwers both prepare before either releases: the second release leaves the grenade on
// its course and starts no second countdown.
TEST(GrenadeLaunch, ASecondLaunchWhileInFlightDoesNothing) {
    GrenadeScene a;
    Shooting* first = a.Thrower();
    Shooting* second = a.Thrower(Vec3{4, 0, 0});
    first->ThrowGrenade(8, Vec3{0, 0, 1}, 0);
    second->ThrowGrenade(3, Vec3{1, 0, 0}, 0);  // both pass: the grenade is not out yet
    first->LounchGreneade();
    testing::RunFrames(*a.world, 6);
    const Vec3 pos = a.grenade->transform().position();
    const Vec3 vel = a.grenade->object().GetComponent<Rigidbody>()->velocity();
    second->LounchGreneade();
    EXPECT_EQ(a.grenade->transform().position(), pos);
    EXPECT_EQ(a.grenade->object().GetComponent<Rigidbody>()->velocity(), vel);
    a.grenade->Launch(false, 0);  // straight at the grenade as well
    EXPECT_EQ(a.grenade->object().GetComponent<Rigidbody>()->velocity(), vel);

    a.RunToBlast();
    int beeps = 0, blasts = 0;
    for (int id : a.noise->played()) {
        beeps += id == 15;
        blasts += id == 14;
    }
    EXPECT_EQ(beeps, 19);
    EXPECT_EQ(blasts, 1);
    // Out of the air, it can be thrown again.
    EXPECT_FALSE(a.grenade->object().activeSelf());
    second->ThrowGrenade(3, Vec3{1, 0, 0}, 0);
    EXPECT_FLOAT_EQ(a.grenade->_throwHeigh, 3);
}

// ---- the arc

// The horizontal distance at which the flight comes back down to its launch height.
float LandingDistance(GrenadeScene& a, Vec3 from) {
    Vec3 prev = a.grenade->transform().position();
    bool rising = true;
    for (int i = 0; i < 600; ++i) {
        a.world->Step(1.0 / 60);
        const Vec3 p = a.grenade->transform().position();
        if (p.y < prev.y) rising = false;
        if (!rising && p.y <= from.y) {
            // Interpolate the crossing between the last two steps.
            const float f = (prev.y - from.y) / (prev.y - p.y);
            const Vec3 at = prev + (p - prev) * f;
            return std::hypot(at.x - from.x, at.z - from.z);
        }
        prev = p;
    }
    return -1;
}

TEST(GrenadeArc, TheFarThrowLandsAtTheTargetDistanceOnLevelGround) {
    GrenadeScene a;
    EXPECT_NEAR(a.grenade->_gravity, 9.81f, 1e-3f);
    const Vec3 from{0, 5, 0};  // no ground: the arc is measured back at its launch height
    a.grenade->transform().SetPosition(from);
    a.grenade->_throwHeigh = 2;
    a.grenade->_targetDistance = 10;
    a.grenade->_direction = Vec3{0, 0, 1};
    a.grenade->Launch(false, 0);
    const Vec3 v = a.grenade->LaunchVelocity();
    EXPECT_NEAR(v.z, std::sqrt(2 * 9.81f * 2), 1e-4f);
    EXPECT_NEAR(v.z * 2 * v.y / 9.81f, 10, 1e-4f);  // range = v × 2w / g
    EXPECT_NEAR(LandingDistance(a, from), 10, 0.15f);
}

// Thrown through ThrowGrenade, the random spread keeps the landing within 1 of the target.
TEST(GrenadeArc, AThrowAtTenLandsTenPlusOrMinusOneAway) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        GrenadeScene a;
        a.world->random().Seed(seed);
        Shooting* s = a.Thrower(Vec3{0, 3.6f, 0});  // hand at 5 m
        s->ThrowGrenade(10, Vec3{0.8f, 0, -0.6f}, 0);
        s->LounchGreneade();
        const Vec3 from = s->_grenadeHand->position();
        EXPECT_EQ(a.grenade->transform().position(), from);
        const float d = LandingDistance(a, from);
        EXPECT_NEAR(d, a.grenade->_targetDistance, 0.15f);
        EXPECT_GE(d, 9 - 0.15f);
        EXPECT_LE(d, 11 + 0.15f);
    }
}

// ---- the countdown

TEST(GrenadeCountdown, BeepsSevenSlowThenThreeFourAndFiveFastAndBlowsAt3625PlusFiveFrames) {
    GrenadeScene a;
    ASSERT_NE(a.haptics, nullptr);
    const double dt = 1.0 / 200;  // divides every wait, so each beep lands on its own time
    a.LaunchHeldAt(Vec3{0, 0, 0});
    const double t0 = a.world->clock().time();
    auto* collider = a.grenade->object().GetComponent<CapsuleCollider>();
    EXPECT_FALSE(collider->enabled());  // clear of the thrower first

    struct Pulse {
        double t;
        float intensity, sharpness, duration;
        HapticKind kind;
    };
    std::vector<Pulse> pulses;
    size_t seen = 0;
    bool colliderBack = false;
    double colliderAt = 0;
    for (int i = 0; i < 800 && a.grenade->object().activeSelf(); ++i) {
        a.world->Step(dt);
        if (!colliderBack && collider->enabled()) {
            colliderBack = true;
            colliderAt = a.world->clock().time() - t0;
        }
        const auto& ev = a.haptics->events();
        for (; seen < ev.size(); ++seen)
            pulses.push_back({a.world->clock().time() - t0, ev[seen].intensity, ev[seen].sharpness, ev[seen].duration,
                              ev[seen].kind});
    }
    EXPECT_NEAR(colliderAt, 0.2, 1e-9);

    const double f = dt;
    const std::vector<std::pair<double, float>> beeps = {
        {0.9, 0.1f},  {1.5, 0.1f},  {2.0, 0.1f},  {2.4, 0.1f},  {2.7, 0.1f},  {2.9, 0.1f},  {3.0, 0.1f},
        {3.1, 0.2f},  {3.2, 0.2f},  {3.3, 0.2f},
        {3.35, 0.3f}, {3.40, 0.3f}, {3.45, 0.3f}, {3.50, 0.3f},
        {3.525, 0.4f}, {3.55 + f, 0.4f}, {3.575 + 2 * f, 0.4f}, {3.6 + 3 * f, 0.4f}, {3.625 + 4 * f, 0.4f},
    };
    ASSERT_EQ(pulses.size(), beeps.size() + 2);  // the blast's buzz and its soft impact
    for (size_t i = 0; i < beeps.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(pulses[i].t, beeps[i].first, 1e-9);
        EXPECT_FLOAT_EQ(pulses[i].intensity, beeps[i].second);
        EXPECT_FLOAT_EQ(pulses[i].sharpness, 0.5f);
        EXPECT_EQ(pulses[i].kind, HapticKind::Transient);
    }
    const Pulse& blast = pulses[pulses.size() - 2];
    EXPECT_NEAR(blast.t, 3.625 + 5 * f, 1e-9);
    EXPECT_EQ(blast.kind, HapticKind::Continuous);
    EXPECT_EQ(pulses.back().kind, HapticKind::Pattern);
    EXPECT_EQ(a.haptics->events().back().pattern, HapticPattern::SoftImpact);
    EXPECT_NEAR(pulses.back().t, blast.t, 1e-9);
    EXPECT_FLOAT_EQ(blast.intensity, 1);
    EXPECT_FLOAT_EQ(blast.sharpness, 0.1f);
    EXPECT_FLOAT_EQ(blast.duration, 0.5f);

    std::vector<int> expected(19, 15);
    expected.push_back(14);
    EXPECT_EQ(a.noise->played(), expected);
    EXPECT_FALSE(a.grenade->object().activeSelf());
}

// ---- the blast

TEST(GrenadeBlast, ShowsTheExplosionShakesAndAlertsTheStage) {
    GrenadeScene a;
    Object* fx = a.grenade->_explosion.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_FALSE(a.gpm->_thereIsNoise);
    a.LaunchHeldAt(Vec3{2, 0.5f, -3});
    const double before = a.shake->_time;
    a.RunToBlast();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->transform().position(), Vec3(2, 0.5f, -3));
    EXPECT_TRUE(a.gpm->_thereIsNoise);
    EXPECT_NE(a.shake->_time, before);
    EXPECT_FALSE(fx->GetComponentsInChildren<ParticleEffect>().empty());
    EXPECT_NE(fx->GetComponentInChildren<Light>(), nullptr);
}

TEST(GrenadeBlast, KillsEnemiesInsideFiveAndBlowsZombiesAndPushesPropsInsideSix) {
    GrenadeScene a;
    EnemyController* inside = a.Enemy(Vec3{4.99f, 0, 0});
    EnemyController* atFive = a.Enemy(Vec3{0, 0, 5});
    EnemyController* high = a.Enemy(Vec3{-3, 4, 3});  // ground distance: height does not count
    inside->transform().SetEulerAngles(Vec3{0, 0, 0});
    ZombieController* zin = a.Zombie(Vec3{0, 0, -5.99f});
    ZombieController* zout = a.Zombie(Vec3{-6, 0, 0});
    EnvironmentObject* pin = a.Prop(Vec3{5.99f, 0, 0.1f});
    EnvironmentObject* pout = a.Prop(Vec3{0, 0, 6});
    a.LaunchHeldAt(Vec3{0, 0.2f, 0});
    a.RunToBlast();

    const ShotRecord* hit = a.HitOn(ShotCall::EnemyGetHit, inside->object());
    ASSERT_NE(hit, nullptr);
    EXPECT_FLOAT_EQ(hit->damage, 50);  // its whole health
    EXPECT_EQ(hit->point, Vec3(4.99f, 1, 0));
    EXPECT_TRUE(hit->heavyHit);
    EXPECT_TRUE(hit->grenade);
    EXPECT_FALSE(hit->groke);
    EXPECT_FALSE(hit->headShot);
    EXPECT_NEAR(Yaw(inside->transform()), -math::kPi / 2, 1e-3f);  // turned to face the blast
    EXPECT_NEAR(inside->transform().forward().y, 0, 1e-5f);
    EXPECT_NE(a.HitOn(ShotCall::EnemyGetHit, high->object()), nullptr);
    EXPECT_EQ(a.HitOn(ShotCall::EnemyGetHit, atFive->object()), nullptr);
    EXPECT_NEAR(Yaw(atFive->transform()), 0, 1e-6f);

    EXPECT_EQ(zin->_zombieState, ZombieState::Death);
    EXPECT_NE(zout->_zombieState, ZombieState::Death);
    EXPECT_EQ(a.gpm->_allZombies.size(), 1u);  // the blown zombie left the list

    const ShotRecord* push = a.HitOn(ShotCall::EnvironmentEffect, pin->object());
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(push->point, Vec3(0, 0, 0));
    EXPECT_NEAR(push->direction.x, 5.99f, 1e-5f);
    EXPECT_NEAR(push->direction.y, -0.2f, 1e-5f);
    EXPECT_NEAR(push->direction.z, 0.1f, 1e-5f);
    EXPECT_FLOAT_EQ(push->damage, 3);  // the force factor
    EXPECT_EQ(a.HitOn(ShotCall::EnvironmentEffect, pout->object()), nullptr);
}

// A loose prop within 6 gets a shove away from the blast.
TEST(GrenadeBlast, ShovesALoosePropAwayFromTheBlast) {
    GrenadeScene a;
    EnvironmentObject* prop = a.Prop(Vec3{4, 0.5f, 0});
    prop->object().AddComponent<BoxCollider>()->size = Vec3{1, 1, 1};
    auto* body = prop->object().AddComponent<Rigidbody>();
    body->useGravity = false;
    prop->_rigidbody = body;
    prop->forceMode = Forcing::normal;
    prop->_force = 100;
    a.LaunchHeldAt(Vec3{0, 0.5f, 0});
    a.RunToBlast();
    const Vec3 v = body->velocity();
    EXPECT_GT(v.x, 1);  // [m/s] pushed along object − grenade
    EXPECT_GT(prop->transform().position().x, 4);
}

// The player's share: dead close by, dead within 3 and half its health within 5 when the blast
// reaches it; a wall in between keeps it out of both (and it is not turned).
TEST(GrenadeBlast, ThePlayersShareFollowsTheDistanceAndTheLineOfSight) {
    struct Case {
        float d;
        bool wall;
        bool hit, turned;
        float damage;
    };
    const Case cases[] = {
        {0.5f, false, true, true, 100}, {0.5f, true, true, true, 100},   // no ray that close
        {2, false, true, true, 100},    {2, true, false, false, 0},
        {2.99f, false, true, true, 100}, {3, false, true, false, 50},
        {4.9f, false, true, false, 50}, {4.9f, true, false, false, 0},
        {5, false, false, false, 0},    {8, false, false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + (c.wall ? " behind a wall" : ""));
        GrenadeScene a;
        PlayerController* pc = a.Player(Vec3{c.d, 0, 0});
        pc->transform().SetEulerAngles(Vec3{0, 0, 0});
        if (c.wall) a.Wall("Wall", Vec3{c.d / 2, 1, 0}, Vec3{0.2f, 3, 3});
        // A helper volume across the line: on the layer "Collider", which the ray leaves out.
        Object* helper = a.Wall("CamVolume", Vec3{c.d * 0.75f, 1, 0}, Vec3{0.1f, 3, 3}, "Cam");
        helper->GetComponent<BoxCollider>()->isTrigger = true;
        helper->SetLayer(a.world->layers().NameToLayer("Collider"));
        a.Settle();
        a.LaunchHeldAt(Vec3{0, 0.2f, 0});
        a.RunToBlast();
        const ShotRecord* hit = a.HitOn(ShotCall::PlayerGetHit, pc->object());
        EXPECT_EQ(hit != nullptr, c.hit);
        if (hit) {
            EXPECT_FLOAT_EQ(hit->damage, c.damage);
            EXPECT_EQ(hit->heavyHit, c.damage == 100);
            EXPECT_TRUE(hit->grenade);
        }
        const bool turned = std::abs(Yaw(pc->transform()) + math::kPi / 2) < 1e-3f;
        EXPECT_EQ(turned, c.turned);
        if (!c.turned) {
            EXPECT_NEAR(Yaw(pc->transform()), 0, 1e-6f);
        }
    }
}

// The lists are read at the blast: what died during the countdown is not there any more.
TEST(GrenadeBlast, ReadsTheListsAtTheBlast) {
    GrenadeScene a;
    EnemyController* gone = a.Enemy(Vec3{1, 0, 0});
    a.LaunchHeldAt(Vec3{0, 0, 0});
    testing::RunSeconds(*a.world, 1);
    a.gpm->_allEnemies.clear();
    EnemyController* late = a.Enemy(Vec3{0, 0, 2});
    a.RunToBlast();
    EXPECT_EQ(a.HitOn(ShotCall::EnemyGetHit, gone->object()), nullptr);
    EXPECT_NE(a.HitOn(ShotCall::EnemyGetHit, late->object()), nullptr);
}

// ---- the templates, the pickup and the thrower

TEST(GrenadeTemplate, IsABodyWithACapsuleAFuseLightAndAHiddenExplosion) {
    GrenadeScene a;
    Object& g = a.grenade->object();
    EXPECT_EQ(a.grenade->_rigidbody.get(), g.GetComponent<Rigidbody>());
    EXPECT_EQ(a.grenade->_collider.get(), g.GetComponent<CapsuleCollider>());
    EXPECT_EQ(a.grenade->_myTransform.get(), &g.transform());
    EXPECT_NE(g.tag(), "Grenade");  // that tag marks pickups
    EXPECT_NE(g.GetComponentInChildren<Light>(true), nullptr);
    Object* fx = a.grenade->_explosion.get();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(fx->transform().parent(), nullptr);  // stays in view when the grenade is hidden
    // A second blast restarts the same explosion.
    a.LaunchHeldAt(Vec3{0, 0, 0});
    a.RunToBlast();
    a.LaunchHeldAt(Vec3{3, 0, 0});
    a.RunToBlast();
    EXPECT_EQ(a.grenade->_explosion.get(), fx);
    EXPECT_EQ(fx->transform().position(), Vec3(3, 0, 0));
    EXPECT_TRUE(fx->activeSelf());
}

TEST(GrenadePick, ShowsAndHidesThePickup) {
    GrenadeScene a;
    Object* o = a.world->CreateObject("GrenadePick");
    o->SetTag("Grenade");
    auto* pick = o->AddComponent<GrenadePick>();
    pick->ActivateDeactivate(false);
    EXPECT_FALSE(o->activeSelf());
    pick->ActivateDeactivate(true);
    EXPECT_TRUE(o->activeSelf());
}

TEST(Thrower, FindsTheGameplayManagerWhenItStarts) {
    World w;
    RegisterGameTypes(w.types());
    auto* gpm = w.CreateObject("GamePlayManager")->AddComponent<GamePlayManager>();
    gpm->SetEnabled(false);  // found all the same, without building a level
    auto* t = w.CreateObject("Thrower")->AddComponent<Thrower>();
    EXPECT_FALSE(t->_gamePlayManager);
    w.Step(1.0 / 60);
    EXPECT_EQ(t->_gamePlayManager.get(), gpm);
}

}  // namespace
}  // namespace sw
