// Breakable obstacles count down hits: a coin crate spits one coin per hit and plays the
// last-coin sound only when its hits reach exactly zero, a broken one releases its gem and
// leaves the manager's and the player's lists, and a dead one ignores further hits. The count
// does not shatter the mesh: the strike or the projectile that hit it damages its fracture.
// Hits that take no health never walk the coin index past the pool.

#include <gtest/gtest.h>

#include "game/world/world_fixture.h"
#include "platform/physics/physics_system.h"

namespace sw {
namespace {

using testing::WorldLevel;

struct HitCase {
    const char* name;
    int health;
    bool hasCoin;
    std::vector<int> hits;
    int coinsOut;
    int lastCoinSounds;  // sound 104
    bool dead;
    const char* label;   // after the hits
};

class BreakableHitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(BreakableHitTest, CountsDownDropsCoinsAndBreaks) {
    const HitCase& c = GetParam();
    WorldLevel level;
    level.CoinPool(c.hasCoin ? c.health : 0);
    BreakableOnTheWayController* b = level.Crate("Crate", Vec3{0, 0.5f, 5}, c.health, c.hasCoin);
    level.player->_breakableOnTheWayObjects.emplace_back(b);
    level.Frames(1);
    EXPECT_EQ(b->worldLabel->text, std::to_string(c.health));

    for (int damage : c.hits) b->Hit(damage);

    EXPECT_EQ(level.ActiveCoins(), c.coinsOut);
    EXPECT_EQ(level.Played(104), c.lastCoinSounds);
    EXPECT_EQ(b->_state == BreakableState::Dead, c.dead);
    EXPECT_EQ(b->worldLabel->text, c.label);
    EXPECT_EQ(b->_connectedGem->canCollectible, c.dead);
    EXPECT_FALSE(b->object().GetComponent<Fracturable>()->demolished);
    const auto& all = level.gpm->_allBreakableOnTheWayObjects;
    EXPECT_EQ(std::count(all.begin(), all.end(), b), c.dead ? 0 : 1);
    EXPECT_EQ(level.player->_breakableOnTheWayObjects.empty(), c.dead);
}

INSTANTIATE_TEST_SUITE_P(
    Hits, BreakableHitTest,
    ::testing::Values(
        HitCase{"CoinCrateThreeHitsThreeCoinsSoundOnTheLast", 3, true, {1, 1, 1}, 3, 1, true, ""},
        HitCase{"CoinCrateTwoHitsStillStanding", 3, true, {1, 1}, 2, 0, false, "1"},
        HitCase{"OverkillDiesWithoutTheLastCoinSound", 1, true, {5}, 1, 0, true, ""},
        HitCase{"HitsOnADeadCrateChangeNothing", 1, true, {1, 1, 1}, 1, 1, true, ""},
        HitCase{"PlainCrateBreaksAtOnce", 1, false, {1}, 0, 0, true, ""},
        HitCase{"ZeroDamageTakesNoHealth", 2, false, {0, 0}, 0, 0, false, "2"}),
    [](const ::testing::TestParamInfo<HitCase>& i) { return std::string(i.param.name); });

TEST(BreakableCoinPoolTest, HitsWithoutDamageNeverTakeCoinsPastThePool) {
    WorldLevel level;
    level.CoinPool(3);
    BreakableOnTheWayController* b = level.Crate("Crate", Vec3{0, 0.5f, 5}, 3, true);
    level.Frames(1);
    for (int i = 0; i < 10; ++i) b->Hit(0);  // a weak projectile's damage truncated to 0
    EXPECT_EQ(level.gpm->_breakableCoinFXIndex, 3);
    EXPECT_EQ(level.ActiveCoins(), 3);
    EXPECT_EQ(b->_health, 3);
    for (int i = 0; i < 3; ++i) b->Hit(1);  // the pool is spent: the crate still breaks
    EXPECT_EQ(b->_state, BreakableState::Dead);
    EXPECT_EQ(level.gpm->_breakableCoinFXIndex, 3);
}

TEST(BreakableCoinPoolTest, ThrownCoinRisesUpAndForwardFromAboveTheCrate) {
    WorldLevel level;
    level.CoinPool(1);
    BreakableOnTheWayController* b = level.Crate("Crate", Vec3{0, 0.5f, 5}, 1, true);
    level.Frames(1);
    b->Hit(1);
    Object* coin = level.gpm->_breakableCoinFXs[0].get();
    ASSERT_TRUE(coin->activeSelf());
    EXPECT_TRUE(coin->GetComponent<Collector>()->canCollectible);
    EXPECT_NEAR(coin->transform().position().y, 0.5f + b->coinYPos, 1e-4f);
    level.Frames(6);
    const Vec3 v = coin->GetComponent<Rigidbody>()->velocity();
    EXPECT_GT(v.z, 0.5f);  // forward: b in [1, 2] × 150
    EXPECT_GT(coin->transform().position().y, 0.5f + b->coinYPos);
}

// Shots reach a breakable through its trigger volume on the "Breakable" layer: a ray as the
// shooters cast it (helper volumes on "Collider" left out) and a projectile's sphere sweep.
TEST(BreakableQueryTest, ShotRayAndProjectileSweepFindTheBreakableVolume) {
    WorldLevel level;
    level.CoinPool(0);
    BreakableOnTheWayController* b = level.Crate("Crate", Vec3{0, 0.5f, 5}, 3, false);
    // A camera volume in the line of fire, as levels place them.
    Object* cam = level.world->CreateObject("CamVolume");
    cam->SetTag("Cam");
    cam->SetLayer(level.world->layers().NameToLayer("Collider"));
    cam->transform().SetPosition(Vec3{0, 0.5f, 2});
    cam->AddComponent<BoxCollider>()->isTrigger = true;
    level.Frames(2);
    auto* physics = level.world->GetSystem<PhysicsSystem>();
    ASSERT_NE(physics, nullptr);
    const PhysicsLayers& layers = physics->service()->layers();
    const LayerMask shotMask =
        layers.MaskExcept({"Collider", "FPSTarget", "Armour", "PickedWeapon", "Marble", "AmmoPoint"});

    RayQuery ray;
    ray.origin = Vec3{0, 0.5f, -1};
    ray.direction = Vec3{0, 0, 1};
    ray.mask = shotMask;
    auto rayHit = physics->RayCast(ray);
    ASSERT_TRUE(rayHit.has_value());
    Object& hitObject = rayHit->collider->object();
    ASSERT_TRUE(hitObject.CompareTag("Breakable"));
    EXPECT_EQ(hitObject.layer(), level.world->layers().NameToLayer("Breakable"));
    hitObject.GetComponent<BreakableOnTheWayController>()->Hit(1);

    SphereSweepQuery sweep;
    sweep.origin = Vec3{0, 0.5f, -1};
    sweep.radius = 0.1f;
    sweep.direction = Vec3{0, 0, 1};
    sweep.maxDistance = 10;
    sweep.mask = layers.MaskExcept({"Collider"});
    auto hits = physics->SweepSphereAll(sweep);
    ASSERT_FALSE(hits.empty());
    ASSERT_TRUE(hits.front().collider->object().CompareTag("Breakable"));
    hits.front().collider->object().GetComponent<BreakableOnTheWayController>()->Hit(2);

    EXPECT_EQ(b->_state, BreakableState::Dead);
}

}  // namespace
}  // namespace sw
