// The projectile system on definitions built in code: spread, the sweep answering only the
// nearest hit by its tag, whole-hit damage on colorables and breakables, bounces, homing,
// bursts, the pool and its generations, trail countdowns and hits that begin inside a body.
#include <cmath>

#include <gtest/gtest.h>

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "painting/colorable_controller.h"
#include "platform/log/log.h"
#include "player/player_controller.h"
#include "weapons/twe_countdown_destroy.h"
#include "weapons/twe_projectile_control.h"
#include "weapons/twe_weapon.h"
#include "weapons_fixture.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {
namespace {

using testing::ArmedScene;

struct Range : ArmedScene {
    std::shared_ptr<TweWeapon> def = std::make_shared<TweWeapon>();
    Object* aim = nullptr;

    Range() {
        def->weaponName = "Test";
        def->initalForwardSpeed = 30;
        def->lifetime = 2;
        def->hitboxRadius = 0.2f;
        def->poolSize = 4;
        def->damage = 5;
        aim = world->CreateObject("AimPoint");
        aim->transform().SetPosition(Vec3{0, 1, 0});
    }
    // Fires one shot and returns the projectiles now flying.
    std::vector<TweProjectileControl*> Fire() {
        Settle();
        def->FireWeapon(&aim->transform(), false, Vec3{0, 0, 0}, nullptr);
        return Flying();
    }
    std::vector<TweProjectileControl*> Flying() const {
        std::vector<TweProjectileControl*> out;
        for (auto* p : world->FindObjectsOfType<TweProjectileControl>())
            if (p->alive) out.push_back(p);
        return out;
    }
};

float Yaw(const TweProjectileControl* p) { return math::DeltaAngle(0, p->transform().eulerAngles().y); }

TEST(ProjectileSpread, EvenSpreadFansFromMinusHalfToPlusHalf) {
    Range r;
    r.def->usePool = false;
    r.def->bullets = 3;
    r.def->evenInnacuracy = true;
    r.def->innacuracy = Vec3{0, 30, 0};
    auto shots = r.Fire();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(Yaw(shots[0]), -15, 1e-3f);
    EXPECT_NEAR(Yaw(shots[1]), 0, 1e-3f);
    EXPECT_NEAR(Yaw(shots[2]), 15, 1e-3f);
}

// An armed character's gun need not face its target: FireWeaponAt launches at the target
// point, and the next plain shot flies along the aim point's axis again.
TEST(ProjectileAim, FireWeaponAtFliesAtTheTargetAndThePlainShotAlongTheAxis) {
    Range r;
    r.def->usePool = false;
    r.Settle();
    r.def->FireWeaponAt(&r.aim->transform(), Vec3{10, 1, 0});
    auto shots = r.Flying();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(Yaw(shots[0]), 90, 1e-2f);
    for (auto* p : shots) p->object().SetActive(false);
    auto plain = r.Fire();
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_NEAR(Yaw(plain[0]), 0, 1e-2f);
}

// A fast shot covers the wall and the zombie behind it in one sweep: the wall, nearest, is
// all it answers, and the next frame it is past both.
TEST(ProjectileSweep, OnlyTheNearestHitCounts) {
    struct Case {
        bool wall;
        size_t zombieHits;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        Range r;
        r.def->damageTags = {"Zombie"};
        r.def->initalForwardSpeed = 600;
        r.def->CreatePool(*r.world);
        if (c.wall) r.Wall("Wall", Vec3{0, 1, 5}, Vec3{4, 4, 0.5f});
        Object* z = r.Body("Zombie", "Zombie", Vec3{0, 0, 8});
        z->AddComponent<ZombieController>();
        r.Fire();
        testing::RunSeconds(*r.world, 0.1);
        EXPECT_EQ(r.log->Count(ShotCall::ZombieGetHit), c.zombieHits);
        if (c.zombieHits) {
            const ShotRecord& h = *r.log->Last(ShotCall::ZombieGetHit);
            EXPECT_TRUE(h.player);
            EXPECT_TRUE(h.headShot);
            EXPECT_TRUE(h.newDamageSystem);  // the one shot zombies answer
            EXPECT_EQ(h.bodyPart, TargetBodyPart::Head);
            EXPECT_EQ(h.damage, 5);
            EXPECT_TRUE(r.Flying().empty());          // it broke on the hit
            EXPECT_EQ(r.def->objectPool.size(), 4u);  // and went back to its pool
        }
    }
}

// Colorables and breakables take whole hits; enemies, the player and zombies the exact damage.
TEST(ProjectileDamage, ColorablesAndBreakablesDropTheFraction) {
    struct Case {
        const char* tag;
        ShotCall call;
        float damage;
    };
    const Case cases[] = {{"Colorable", ShotCall::ColorableHit, 2},
                          {"Breakable", ShotCall::BreakableHit, 2},
                          {"Enemy", ShotCall::EnemyHit, 2.7f},
                          {"Player", ShotCall::PlayerHit, 2.7f},
                          {"Zombie", ShotCall::ZombieGetHit, 2.7f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Range r;
        r.def->damage = 2.7f;
        r.def->damageTags = {c.tag};
        Object* b = r.Body("Target", c.tag, Vec3{0, 0, 6});
        const std::string tag = c.tag;
        if (tag == "Colorable") b->AddComponent<ColorableController>();
        if (tag == "Breakable") {
            b->SetLayer(r.world->layers().NameToLayer("Breakable"));
            b->AddComponent<BreakableOnTheWayController>();
        }
        if (tag == "Enemy") b->AddComponent<EnemyController>();
        if (tag == "Player") b->AddComponent<PlayerController>();
        if (tag == "Zombie") b->AddComponent<ZombieController>();
        r.Fire();
        testing::RunSeconds(*r.world, 0.5);
        ASSERT_EQ(r.log->Count(c.call), 1u);
        EXPECT_FLOAT_EQ(r.log->Last(c.call)->damage, c.damage);
    }
}

// A crate shot twice with 2.7-damage projectiles loses two whole hits each time and breaks.
TEST(ProjectileDamage, ProjectilesCountDownABreakableUntilItBreaks) {
    Range r;
    r.def->damage = 2.7f;
    r.def->damageTags = {"Breakable"};
    Object* b = r.Body("Crate", "Breakable", Vec3{0, 0, 6});
    b->SetLayer(r.world->layers().NameToLayer("Breakable"));
    auto* crate = b->AddComponent<BreakableOnTheWayController>();
    crate->_health = 4;
    for (int expected : {2, 0}) {
        r.Fire();
        testing::RunSeconds(*r.world, 0.5);
        EXPECT_EQ(crate->_health, expected);
    }
    EXPECT_EQ(crate->_state, BreakableState::Dead);
}

TEST(ProjectileDamage, ATaggedObjectWithoutItsComponentIsReported) {
    Range r;
    r.def->damageTags = {"Enemy"};
    r.Body("Dummy", "Enemy", Vec3{0, 0, 6});
    log::LogCapture capture;
    r.Fire();
    testing::RunSeconds(*r.world, 0.5);
    EXPECT_EQ(capture.Count("Dummy is tagged such that is taking damage, but has no enemyStatControl script"), 1);
    EXPECT_TRUE(r.Flying().empty());
}

// Walls at z = +5 and z = −5: each bounce turns the projectile round; with none left it ends
// at the next wall.
TEST(ProjectileBounce, BouncesItsCountThenEndsAtTheNextSurface) {  // bounces 0: level walls stop shots
    struct Case {
        int bounces;
        float forwardZ;  // its heading when it ended
    };
    for (const Case c : {Case{0, 1}, Case{1, -1}, Case{2, 1}}) {
        SCOPED_TRACE(c.bounces);
        Range r;
        r.def->bounce = true;
        r.def->bounces = c.bounces;
        r.def->bounceTags = {"Wall"};
        r.def->initalForwardSpeed = 40;
        r.Wall("Far", Vec3{0, 1, 5}, Vec3{6, 6, 0.5f}, "Wall");
        r.Wall("Near", Vec3{0, 1, -5}, Vec3{6, 6, 0.5f}, "Wall");
        auto shots = r.Fire();
        ASSERT_EQ(shots.size(), 1u);
        TweProjectileControl* p = shots[0];
        testing::RunSeconds(*r.world, 0.8);  // 32 m of flight, well within its 2 s
        EXPECT_FALSE(p->alive);
        EXPECT_EQ(p->bounces, 0);
        EXPECT_EQ(p->bouncehit, c.bounces > 0);
        EXPECT_NEAR(p->transform().forward().z, c.forwardZ, 1e-3f);
        EXPECT_GT(p->transform().position().z, -5);
        EXPECT_LT(p->transform().position().z, 5);
    }
}

TEST(ProjectileHoming, TurnsTowardATaggedTargetInRange) {
    for (const bool homing : {false, true}) {
        SCOPED_TRACE(homing);
        Range r;
        r.def->initalForwardSpeed = 12;
        r.def->damageTags = {"Zombie"};
        r.def->homing = homing;
        r.def->homingTags = {"Zombie"};
        r.def->homingCheckInitialRange = 20;
        r.def->homingSpeed = 3;
        r.def->homingAcceleration = 4;
        Object* z = r.Body("Zombie", "Zombie", Vec3{6, 0, 8});
        z->AddComponent<ZombieController>();
        auto shots = r.Fire();
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0]->homingTarget.get() == z, homing);
        testing::RunSeconds(*r.world, 1.8);
        EXPECT_EQ(r.log->Count(ShotCall::ZombieGetHit), homing ? 1u : 0u);
    }
}

TEST(ProjectileBurst, ReleasesItsProjectilesABurstDelayApart) {
    Range r;
    r.def->burst = true;
    r.def->bulletsPerBurst = 3;
    r.def->burstDelay = 0.1f;
    r.def->CreatePool(*r.world);
    r.Fire();
    std::vector<size_t> counts;
    for (int i = 0; i < 4; ++i) {
        testing::RunFrames(*r.world, 6);  // 0.1 s
        counts.push_back(r.Flying().size());
    }
    EXPECT_EQ(counts, (std::vector<size_t>{1, 2, 3, 3}));
    std::vector<int> nums;
    for (auto* p : r.Flying()) nums.push_back(p->bulletNum);
    std::sort(nums.begin(), nums.end());
    EXPECT_EQ(nums, (std::vector<int>{0, 1, 2}));
}

TEST(ProjectilePool, GenerationsWrapAsTheyShould) {
    struct Case {
        int before, afterCreate, afterDelete;
    };
    const Case cases[] = {{1, 3, 2}, {999999, 1, 1000000}, {1000000, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Range r;
        r.def->poolID = c.before;
        r.def->CreatePool(*r.world);
        EXPECT_EQ(r.def->poolID, c.afterCreate);
        EXPECT_EQ(r.def->objectPool.size(), 4u);
        r.def->poolID = c.before;
        r.def->DeletePool();
        EXPECT_EQ(r.def->poolID, c.afterDelete);
        EXPECT_TRUE(r.def->objectPool.empty());
    }
}

TEST(ProjectilePool, AProjectileOfARebuiltPoolIsDestroyedNotRequeued) {
    Range r;
    r.def->lifetime = 0.2f;
    r.def->CreatePool(*r.world);
    auto first = r.Fire();
    ASSERT_EQ(first.size(), 1u);
    Ref<Object> old = &first[0]->object();
    EXPECT_EQ(r.def->objectPool.size(), 3u);
    r.def->CreatePool(*r.world);  // rebuilt while the shot flies
    EXPECT_EQ(r.def->objectPool.size(), 4u);
    testing::RunSeconds(*r.world, 0.4);
    EXPECT_FALSE(old);                         // destroyed when it ended
    EXPECT_EQ(r.def->objectPool.size(), 4u);   // and not queued

    auto second = r.Fire();  // a current projectile goes back when it ends
    Ref<Object> current = &second[0]->object();
    testing::RunSeconds(*r.world, 0.4);
    EXPECT_TRUE(current);
    EXPECT_FALSE(current->activeSelf());
    EXPECT_EQ(r.def->objectPool.size(), 4u);
}

TEST(ProjectilePool, AnEmptyPoolGrowsByItsExpansion) {
    Range r;
    r.def->poolSize = 1;
    r.def->autoExpansion = 5;
    r.def->CreatePool(*r.world);
    r.Fire();
    r.Fire();
    EXPECT_EQ(r.Flying().size(), 2u);
    EXPECT_EQ(r.def->objectPool.size(), 4u);
}

TEST(ProjectileTrail, ATrailFadesBeforeTheProjectileGoesBack) {
    Range r;
    r.def->trail = true;
    r.def->trailTime = 0.25f;
    r.def->lifetime = 0.1f;
    r.def->CreatePool(*r.world);
    auto shots = r.Fire();
    Object& o = shots[0]->object();
    testing::RunSeconds(*r.world, 0.15);
    EXPECT_FALSE(shots[0]->alive);
    EXPECT_TRUE(o.activeSelf());  // counting down its trail
    EXPECT_NE(o.GetComponent<TweCountdownDestroy>(), nullptr);
    testing::RunSeconds(*r.world, 0.3);
    EXPECT_FALSE(o.activeSelf());
    EXPECT_EQ(r.def->objectPool.size(), 4u);
}

TEST(ProjectileTrail, AGenerationOfZeroIsReportedAndDestroyed) {
    Range r;
    r.def->trail = true;
    r.def->trailTime = 0.05f;
    r.def->lifetime = 0.05f;
    r.def->CreatePool(*r.world);
    auto shots = r.Fire();
    shots[0]->poolID = 0;
    Ref<Object> o = &shots[0]->object();
    log::LogCapture capture;
    testing::RunSeconds(*r.world, 0.3);
    EXPECT_FALSE(o);
    EXPECT_EQ(capture.Count("Weapon is using pool but poolID is not being given to CountdownDestroy.cs make sure you are "
                            "using the correct BeginCountdown overload. This error gets thrown because a Projectile had "
                            "a poolID of zero"),
              1);
}

// A sweep that begins inside a body reports it at distance 0: damage still lands, but a
// bounce does not happen there.
TEST(ProjectileSweep, AHitAtDistanceZeroDamagesButDoesNotBounce) {
    {
        Range r;
        r.def->damageTags = {"Zombie"};
        r.Body("Zombie", "Zombie", Vec3{0, 0, 0})->AddComponent<ZombieController>();  // around the aim point
        r.Fire();
        testing::RunFrames(*r.world, 2);
        EXPECT_EQ(r.log->Count(ShotCall::ZombieGetHit), 1u);
    }
    {
        Range r;
        r.def->bounce = true;
        r.def->bounceTags = {"Wall"};
        r.Wall("Inside", Vec3{0, 1, 0}, Vec3{2, 2, 2}, "Wall");
        auto shots = r.Fire();
        testing::RunFrames(*r.world, 3);
        EXPECT_TRUE(shots[0]->alive);
        EXPECT_FALSE(shots[0]->bouncehit);
        EXPECT_GT(shots[0]->transform().forward().z, 0.99f);
    }
}

}  // namespace
}  // namespace sw
