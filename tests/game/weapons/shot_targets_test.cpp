// ShotTargets hands each struck component the values of the hit through its seam: stand-in
// receivers that are neither characters nor colorables record what reached them.
#include <gtest/gtest.h>

#include "play/enemy_target.h"
#include "play/zombie_target.h"
#include "weapons/shot_targets.h"
#include "weapons_fixture.h"

namespace sw {
namespace {

using testing::ArmedScene;

// Copies the arguments of GetHit into a ShotRecord, the same type the tests pass in, so sent and
// received values compare field by field. The counter tells a single delivery from a repeated one,
// which the stored values alone can't show.
struct StandInZombie : ZombieTarget {
    int hits = 0;
    ShotRecord got;
    void GetHit(bool player, float angle, Vec3 direction, float damage, bool kill, bool weekShot, bool headShot,
                TargetBodyPart bodyPart, bool newDamageSystem) override {
        ++hits;
        got.player = player;
        got.angle = angle;
        got.direction = direction;
        got.damage = damage;
        got.kill = kill;
        got.weekShot = weekShot;
        got.headShot = headShot;
        got.bodyPart = bodyPart;
        got.newDamageSystem = newDamageSystem;
    }
    // Blow, DieWithPainter and ReachSafeArea record nothing, so a call to them leaves hits and got
    // as they were.
    void Blow(bool) override {}
    void DieWithPainter() override {}
    bool ReachSafeArea() override { return false; }
};

struct StandInEnemy : EnemyTarget {
    // Both GetHit and Hit write got.damage, so separate counters are needed to tell which of the
    // two was called.
    int getHits = 0, plainHits = 0;
    ShotRecord got;
    // A constant: neither kind of hit lowers it.
    float health() const override { return 50; }
    void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot) override {
        ++getHits;
        got.damage = damage;
        got.point = hitPos;
        got.heavyHit = heavyHit;
        got.grenade = grenade;
        got.groke = groke;
        got.headShot = headShot;
    }
    void Hit(float damage) override {
        ++plainHits;
        got.damage = damage;
    }
};

// Each flag and value is set alone in one case, so a swapped or dropped argument shows.
TEST(ShotTargetsDelivery, AZombieGetsEveryValueOfTheHit) {
    struct Case {
        const char* what;
        ShotRecord hit;
    };
    ShotRecord all;
    all.player = true;
    all.angle = -35;
    // Three different components, like the negative angle, make a reordered axis or a lost sign
    // show up in the comparison.
    all.direction = Vec3{1, 2, 3};
    all.damage = 7.5f;
    all.bodyPart = TargetBodyPart::LLowArm;
    ShotRecord kill, weak, head, newer;
    kill.kill = true;
    weak.weekShot = true;
    head.headShot = true;
    newer.newDamageSystem = true;
    const Case cases[] = {{"values", all}, {"kill", kill}, {"weak", weak}, {"head", head}, {"new damage", newer}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArmedScene a;
        auto* z = a.world->CreateObject("Stand-in")->AddComponent<StandInZombie>();
        ShotTargets::Of(*a.world).ZombieGetHit(*z, c.hit);
        ASSERT_EQ(z->hits, 1);
        EXPECT_EQ(z->got.player, c.hit.player);
        EXPECT_FLOAT_EQ(z->got.angle, c.hit.angle);
        EXPECT_EQ(z->got.direction, c.hit.direction);
        EXPECT_FLOAT_EQ(z->got.damage, c.hit.damage);
        EXPECT_EQ(z->got.kill, c.hit.kill);
        EXPECT_EQ(z->got.weekShot, c.hit.weekShot);
        EXPECT_EQ(z->got.headShot, c.hit.headShot);
        EXPECT_EQ(z->got.bodyPart, c.hit.bodyPart);
        EXPECT_EQ(z->got.newDamageSystem, c.hit.newDamageSystem);
        ASSERT_EQ(a.log->Count(ShotCall::ZombieGetHit), 1u);
        // No case sets a target, so this match shows that the delivery itself logs the struck
        // object.
        EXPECT_EQ(a.log->Last(ShotCall::ZombieGetHit)->target, &z->object());
    }
}

// A shot hit hands over the damage, point and reaction; a projectile's is a plain Hit.
TEST(ShotTargetsDelivery, AnEnemyGetsTheDamagePointAndReactionOfTheHit) {
    ArmedScene a;
    auto* e = a.world->CreateObject("Stand-in")->AddComponent<StandInEnemy>();
    ShotTargets& targets = ShotTargets::Of(*a.world);
    // The two flags are opposite in each pass: false sends damage 3 with only headShot set, true
    // sends 12 with only heavyHit set. Swapping them would fail both times.
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        ShotRecord hit;
        hit.damage = flag ? 12 : 3;
        hit.point = Vec3{4, flag ? 1.0f : 2.0f, -1};
        hit.heavyHit = flag;
        hit.headShot = !flag;
        targets.EnemyGetHit(*e, hit);
        EXPECT_FLOAT_EQ(e->got.damage, hit.damage);
        EXPECT_EQ(e->got.point, hit.point);
        EXPECT_EQ(e->got.heavyHit, hit.heavyHit);
        EXPECT_EQ(e->got.headShot, hit.headShot);
    }
    EXPECT_EQ(e->getHits, 2);
    targets.EnemyHit(*e, 2.7f);
    EXPECT_EQ(e->plainHits, 1);
    EXPECT_FLOAT_EQ(e->got.damage, 2.7f);
    // Still two after the plain hit, which is logged under its own call.
    EXPECT_EQ(a.log->Count(ShotCall::EnemyGetHit), 2u);
    EXPECT_EQ(a.log->Last(ShotCall::EnemyHit)->target, &e->object());
}

}  // namespace
}  // namespace sw
