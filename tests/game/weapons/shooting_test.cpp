// Shooting on a minimal armed owner: where a shot goes, the close-range rules, the hit chances and damage of
// the owners' hit rules, the locks and timings of single shots and bursts, reloads, and
// projectiles launched by automatic fire.
#include <gtest/gtest.h>

#include "characters/enemy_controller.h"
#include "characters/zombie_controller.h"
#include "core/game_config.h"
#include "player/player_controller.h"
#include "weapons/shot_targets.h"
#include "weapons/twe_projectile_control.h"
#include "weapons/twe_weapon.h"
#include "weapons_fixture.h"

namespace sw {
namespace {

using testing::ArmedScene;
using testing::TestOwner;

// The shot ray runs from the muzzle; the owner aims along +z at a body 6 m away.
struct Aim {
    Shooting* s;
    TestOwner* owner;
};

Aim Armed(ArmedScene& a, ShooterKind kind, WpTypeName weapon, int damage = 10) {
    Shooting* s = a.Owner(kind, weapon, damage);
    s->ShootEffect();
    return {s, &ArmedScene::OwnerOf(*s)};
}

TEST(ShootingSetup, TakesTheLevelsWeaponWithAnUnlimitedReserve) {
    ArmedScene a;
    Shooting* s = a.Owner(ShooterKind::SideKick, WpTypeName::Uzi1, 8, 30);
    ASSERT_TRUE(s->_currentWeapon);
    EXPECT_EQ(s->_currentWeapon->object().name(), "Uzi1");
    EXPECT_EQ(s->_currentWeapon->_damage, 8);
    EXPECT_EQ(s->_currentWeapon->_capacity, 30);
    EXPECT_EQ(s->_currentWeapon->_totalBulletCount, 1000000);
    EXPECT_TRUE(s->_currentWeapon->_loopSound);
    EXPECT_TRUE(s->_shootAudio && s->_reloadAudio && s->_shellAudio);
    EXPECT_EQ(s->_muzzleParticles.size(), 3u);
    EXPECT_TRUE(s->_currentWeapon->_muzzleParticlePosition);
    EXPECT_TRUE(s->_currentWeapon->_tweWeapon);
}

// Distance exactly 2 is close range: a bullet is spent and the ray is skipped.
TEST(ShootingCloseRange, AtExactlyTwoTheRayIsSkipped) {
    struct Case {
        ShooterKind kind;
        const char* target;  // "Player", "Zombie" or "Enemy"
        ShotCall expected;   // the call made, or EnvironmentEffect for none
        bool called;
    };
    const Case cases[] = {
        {ShooterKind::Enemy, "Player", ShotCall::PlayerGetHit, false},
        {ShooterKind::Enemy, "Zombie", ShotCall::ZombieGetHit, true},
        {ShooterKind::SideKick, "Zombie", ShotCall::ZombieGetHit, true},
        {ShooterKind::SideKick, "Enemy", ShotCall::EnemyGetHit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        ArmedScene a;
        Aim aim = Armed(a, c.kind, WpTypeName::Pistol1);
        Object* body = a.Body("Target", c.target, Vec3{0, 0, 2});
        ZombieController* z = nullptr;
        if (std::string(c.target) == "Zombie") z = body->AddComponent<ZombieController>();
        if (std::string(c.target) == "Enemy") aim.owner->enemy = body->AddComponent<EnemyController>();
        if (std::string(c.target) == "Player") body->AddComponent<PlayerController>();
        aim.owner->zombie = z;
        aim.owner->target = &body->transform();
        aim.owner->distance = 2;
        a.Settle();
        const int before = aim.s->_currentWeapon->_loadedBulletCount;
        const float health = z ? z->_health : 0;
        aim.s->ShootRAY(&body->transform());
        EXPECT_EQ(aim.s->_currentWeapon->_loadedBulletCount, before - 1);
        if (!c.called) {
            EXPECT_TRUE(a.log->records.empty());
            continue;
        }
        ASSERT_EQ(a.log->records.size(), 1u);
        const ShotRecord& r = a.log->records[0];
        EXPECT_EQ(r.call, c.expected);
        EXPECT_EQ(r.damage, 0);
        EXPECT_TRUE(r.headShot);
        EXPECT_FALSE(r.newDamageSystem);
        EXPECT_EQ(r.player, c.kind == ShooterKind::SideKick && z != nullptr);
        if (z) {
            EXPECT_EQ(z->_health, health);  // zombies ignore ray shots
        }
    }
}

// Below 3 an enemy always hits the player; farther, a single-shot enemy with m = 1 always hits.
TEST(ShootingEnemyAtPlayer, HitsAlwaysBelowThreeAndWithMissChanceOne) {
    struct Case {
        WpTypeName weapon;
        float distance;
        int missChance;
    };
    const Case cases[] = {{WpTypeName::Infantry1, 2.9f, 6}, {WpTypeName::Pistol1, 2.5f, 9}, {WpTypeName::Pistol1, 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ArmedScene a;
        for (DifficultySetup& d : a.globals->gameConfig->difficultySetups) d.enemyMaxMissChance = c.missChance;
        Aim aim = Armed(a, ShooterKind::Enemy, c.weapon);
        Object* body = a.Body("Player", "Player", Vec3{0, 0, 6});
        body->AddComponent<PlayerController>();
        aim.owner->target = &body->transform();
        aim.owner->distance = c.distance;
        a.Settle();
        for (int i = 0; i < 40; ++i) {
            aim.s->_currentWeapon->_loadedBulletCount = 10;
            aim.s->ShootRAY(&body->transform());
        }
        EXPECT_EQ(a.log->Count(ShotCall::PlayerGetHit), 40u);
    }
}

// Where a shot goes: a sidekick's ray goes at its target's body and passes the player and the
// other sidekicks in the way (the formation neither turns nor aims, and stands behind the
// player); an enemy's ray goes along its muzzle and stops at whatever it meets first.
TEST(ShootingAim, ASidekickShootsAtItsTargetPastItsFriendsAndAnEnemyAlongItsMuzzle) {
    struct Case {
        const char* name;
        ShooterKind kind;
        Vec3 target;
        const char* inTheWay;  // tag of a body halfway, or nullptr
        bool hits;
    } cases[] = {
        {"sidekick, target off the muzzle's axis", ShooterKind::SideKick, {2.5f, 0, 6}, nullptr, true},
        {"sidekick, the player in the way", ShooterKind::SideKick, {2.5f, 0, 6}, "Player", true},
        {"sidekick, another sidekick in the way", ShooterKind::SideKick, {0, 0, 6}, "SideKick", true},
        {"enemy, target off the muzzle's axis", ShooterKind::Enemy, {2.5f, 0, 6}, nullptr, false},
        {"enemy, target on the axis", ShooterKind::Enemy, {0, 0, 6}, nullptr, true},
        {"enemy, another enemy in the way", ShooterKind::Enemy, {0, 0, 6}, "Enemy", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ArmedScene a;
        for (DifficultySetup& d : a.globals->gameConfig->difficultySetups) d.enemyMaxMissChance = 1;
        const bool sideKick = c.kind == ShooterKind::SideKick;
        Aim aim = Armed(a, c.kind, WpTypeName::Pistol1);
        Object* body = a.Body(sideKick ? "Enemy" : "Player", sideKick ? "Enemy" : "Player", c.target);
        if (sideKick) aim.owner->enemy = body->AddComponent<EnemyController>();
        else body->AddComponent<PlayerController>();
        if (c.inTheWay) a.Body("Friend", c.inTheWay, c.target * 0.5f);
        aim.owner->target = &body->transform();
        aim.owner->distance = 6;
        a.Settle();
        aim.s->ShootRAY(&body->transform());
        EXPECT_EQ(a.log->Count(sideKick ? ShotCall::EnemyGetHit : ShotCall::PlayerGetHit), c.hits ? 1u : 0u);
    }
}

// Sidekick damage is (g × 0.5 + 1) × R / c × D, c = clamp(distance, 1, R).
TEST(ShootingSideKick, DamageFollowsAccuracyStaminaAndDistance) {
    struct Case {
        float g;  // accuracy × stamina, with stamina 1
        float distance;
        float expected;
    };
    const float R = 10, D = 10;
    const Case cases[] = {
        {1, 4, 1.5f * R / 4 * D},  // full accuracy and stamina
        {1, 2.5f, 1.5f * R / 2.5f * D},
        {0.6f, 5, 1.3f * R / 5 * D},
        {1, 25, 1.5f * R / R * D},  // c at most R
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        ArmedScene a;
        a.globals->gameData->accuracyProgress = c.g;
        a.globals->gameData->staminaProgress = 1;
        Aim aim = Armed(a, ShooterKind::SideKick, WpTypeName::Uzi1, static_cast<int>(D));
        Object* body = a.Body("Enemy", "Enemy", Vec3{0, 0, 6});
        aim.owner->enemy = body->AddComponent<EnemyController>();
        aim.owner->target = &body->transform();
        aim.owner->distance = c.distance;
        aim.owner->range = R;
        a.Settle();
        aim.s->ShootRAY(&body->transform());
        ASSERT_EQ(a.log->Count(ShotCall::EnemyGetHit), 1u);
        EXPECT_NEAR(a.log->Last(ShotCall::EnemyGetHit)->damage, c.expected, 1e-3f);
    }
}

// c = clamp(distance, 1, R): at 1 or less the damage is R × D. (Every owner's shot that close
// is answered by the close-range rule first, so the rule is checked on its own.)
TEST(ShootingDamage, DistanceIsClampedToOneAndTheRange) {
    struct Case {
        float distance, expected;
    };
    const Case cases[] = {{0, 100}, {0.5f, 100}, {1, 100}, {2, 50}, {10, 10}, {30, 10}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Shooting::RangeDamage(c.distance, 10, 10), c.expected) << c.distance;
}

// At 1 or less c is 1: an enemy's shot at a zombie deals R × D.
TEST(ShootingEnemyAtZombie, ClampsTheDistanceToOne) {
    ArmedScene a;
    Aim aim = Armed(a, ShooterKind::Enemy, WpTypeName::Infantry1, 6);
    Object* body = a.Body("Zombie", "Zombie", Vec3{0, 0, 6});
    aim.owner->zombie = body->AddComponent<ZombieController>();
    aim.owner->target = &body->transform();
    aim.owner->range = 12;
    a.Settle();
    struct Case {
        float distance;
        float damage;
        bool kill, week, head;
    };
    // heavy-hit range of Infantry1 is 2; weekShot at R / 2.5 = 4.8; headShot at R / 5 = 2.4
    const Case cases[] = {{2.4f, 12.0f / 2.4f * 6, false, false, true}, {4.8f, 12.0f / 4.8f * 6, false, true, false},
                          {3, 12.0f / 3 * 6, false, false, false}};
    for (const Case& c : cases) {
        aim.owner->distance = c.distance;
        aim.s->ShootRAY(&body->transform());
        const ShotRecord* r = a.log->Last(ShotCall::ZombieGetHit);
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->damage, c.damage, 1e-3f);
        EXPECT_EQ(r->kill, c.kill);
        EXPECT_EQ(r->weekShot, c.week);
        EXPECT_EQ(r->headShot, c.head);
        EXPECT_FALSE(r->player);
        EXPECT_FALSE(r->newDamageSystem);
    }
}

TEST(ShootingBurst, ShootStartWithinAFifthOfASecondAfterShootEndDoesNothing) {
    ArmedScene a;
    Shooting* s = a.Owner(ShooterKind::SideKick, WpTypeName::Uzi1);
    s->ShootStart();
    EXPECT_TRUE(s->loopWeaponEnabled);
    s->ShootEnd();
    EXPECT_FALSE(s->loopWeaponEnabled);
    testing::RunSeconds(*a.world, 0.15);
    s->ShootStart();
    EXPECT_FALSE(s->_shootStarted);
    testing::RunSeconds(*a.world, 0.07);
    s->ShootStart();
    EXPECT_TRUE(s->_shootStarted);
    EXPECT_TRUE(s->loopWeaponEnabled);
}

// A sidekick's projectiles leave toward its target's body, an enemy's along its aim point.
TEST(ShootingBurst, ASidekicksProjectilesFlyAtItsTargetAndAnEnemysAlongItsAimPoint) {
    for (const ShooterKind kind : {ShooterKind::SideKick, ShooterKind::Enemy}) {
        const bool sideKick = kind == ShooterKind::SideKick;
        SCOPED_TRACE(sideKick ? "sidekick" : "enemy");
        ArmedScene a;
        Shooting* s = a.Owner(kind, WpTypeName::Uzi1);
        Object* body = a.Body("Zombie", "Zombie", Vec3{4, 0, 6});
        TestOwner& owner = ArmedScene::OwnerOf(*s);
        owner.target = &body->transform();
        owner.distance = 7;
        testing::RunFrames(*a.world, 1);
        s->_currentWeapon->_tweWeapon->innacuracy = Vec3{0, 0, 0};
        s->PlayNewWeapon(true);
        std::vector<TweProjectileControl*> out;
        for (auto* p : a.world->FindObjectsOfType<TweProjectileControl>())
            if (p->alive) out.push_back(p);
        ASSERT_EQ(out.size(), 1u);
        const Vec3 from = out[0]->transform().position();
        const Vec3 toward = glm::normalize(body->transform().TransformPoint(Vec3{0, 1, 0}) - from);
        const Vec3 along = s->_fixedAimPoint->forward();
        const Vec3 expected = sideKick ? toward : along;
        EXPECT_GT(glm::dot(out[0]->transform().forward(), expected), 0.999f);
    }
}

TEST(ShootingBurst, LaunchesProjectilesAtTheDefinitionsFireRate) {
    ArmedScene a;
    Shooting* s = a.Owner(ShooterKind::SideKick, WpTypeName::Uzi1);
    testing::RunFrames(*a.world, 1);  // the weapon starts: its pool is built
    TweWeapon& def = *s->_currentWeapon->_tweWeapon;
    ASSERT_EQ(def.objectPool.size(), 20u);
    int frames = 0;
    size_t launched = 0;
    for (; frames < 60; ++frames) {
        s->ShootingCheck();
        testing::RunFrames(*a.world, 1);
    }
    launched = 0;
    for (auto* p : a.world->FindObjectsOfType<TweProjectileControl>()) launched += p->alive;
    // 1 s of fire at 0.12 s: 9 shots (projectiles live 1 s, so all are still out or just ended)
    EXPECT_GE(def.objectPool.size() + launched, 20u);
    EXPECT_GE(launched, 7u);
    EXPECT_LE(launched, 9u);
    s->ShootEnd();
    EXPECT_EQ(s->_shootEndDelay, 1.0f);
}

// A single-shot weapon with a fire rate of 0.5 s never fires sooner than 0.5 s after the
// shot animation released its lock.
TEST(ShootingSingleShot, FireRateIsAFloorAfterTheAnimationLock) {
    ArmedScene a;
    Shooting* s = a.Owner(ShooterKind::Enemy, WpTypeName::Pistol1);
    s->_currentWeapon->_fireRate = 0.5f;
    s->ShootingCheck();
    ASSERT_TRUE(s->_animShootLock);
    ASSERT_TRUE(s->_fireRateShootLock);
    s->ShootEnd();  // the owner stops wanting to fire between shots: no effect on single shots' locks
    testing::RunSeconds(*a.world, 0.3);  // the end-of-fire pause (0.2 s) runs out
    s->AnimShootLockFalse();
    const double released = a.world->clock().time();
    double fired = -1;
    for (int i = 0; i < 120 && fired < 0; ++i) {
        const bool before = s->_fireRateShootLock;
        s->ShootingCheck();
        if (!before && s->_fireRateShootLock) fired = a.world->clock().time();
        testing::RunFrames(*a.world, 1);
    }
    ASSERT_GE(fired, 0);
    EXPECT_GE(fired - released, 0.5 - 1e-6);
    EXPECT_LE(fired - released, 0.55 + 1.0 / 60 + 1e-6);
}

TEST(ShootingReload, ReloadDoneMovesWhatTheReserveHas) {
    struct Case {
        int reserve, capacity, magazine;
        int magazineAfter, reserveAfter;
    };
    const Case cases[] = {{3, 10, 2, 5, 0}, {100, 10, 2, 10, 92}, {-4, 10, 2, 2, -4}, {0, 10, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserve);
        ArmedScene a;
        Shooting* s = a.Owner(ShooterKind::Enemy, WpTypeName::Pistol1);
        Weapon& w = *s->_currentWeapon;
        w._totalBulletCount = c.reserve;
        w._capacity = c.capacity;
        w._loadedBulletCount = c.magazine;
        ArmedScene::OwnerOf(*s).clean = true;
        s->ReloadDone();
        EXPECT_EQ(w._loadedBulletCount, c.magazineAfter);
        EXPECT_EQ(w._totalBulletCount, c.reserveAfter);
        EXPECT_FALSE(ArmedScene::OwnerOf(*s).clean);
        EXPECT_FALSE(s->_animShootLock);
    }
}

TEST(ShootingReload, EmptyMagazineReloadsAndAnEmptyReserveDoesNot) {
    ArmedScene a;
    Shooting* s = a.Owner(ShooterKind::Enemy, WpTypeName::Pistol1);
    Weapon& w = *s->_currentWeapon;
    w._loadedBulletCount = 0;
    s->ShootingCheck();
    EXPECT_TRUE(s->_reloading);
    EXPECT_TRUE(ArmedScene::OwnerOf(*s).clean);  // not in cover: re-acquire the target
    s->ReloadDone();
    EXPECT_EQ(w._loadedBulletCount, w._capacity);

    w._loadedBulletCount = 0;
    w._totalBulletCount = 0;  // a mounted weapon loaded with less than one magazine
    testing::RunSeconds(*a.world, 1);
    s->ShootingCheck();
    EXPECT_FALSE(s->_reloading);
    EXPECT_EQ(w._loadedBulletCount, 0);
}

TEST(ShootingShot, TheMagazineNeverGoesBelowZero) {
    ArmedScene a;
    Aim aim = Armed(a, ShooterKind::Enemy, WpTypeName::Pistol1);
    aim.s->_currentWeapon->_loadedBulletCount = 1;
    aim.s->_currentWeapon->_totalBulletCount = 0;
    aim.s->ShootRAY(nullptr);
    aim.s->ShootRAY(nullptr);
    EXPECT_EQ(aim.s->_currentWeapon->_loadedBulletCount, 0);
}

}  // namespace
}  // namespace sw
