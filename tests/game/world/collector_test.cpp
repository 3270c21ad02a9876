// Pickups fly to their collector points and count once: a coin touched twice by the player
// sounds once and counts once, a gem starts flying a second after its release and money three
// seconds after, a pickup entering its collector twice counts once, and the level's coin
// bursts are taken in turn, the 26th reusing the first.

#include <gtest/gtest.h>

#include "game/world/world_fixture.h"
#include "world/coin_hit.h"
#include "world/dollar_collect.h"

namespace sw {
namespace {

using testing::WorldLevel;

// The player starts at the origin, three metres short of the coin, so the first two frames must
// leave it untouched.
TEST(CollectorTest, CoinTouchedTwiceByThePlayerSoundsOnceFliesAndCountsOnce) {
    WorldLevel level(Vec3{0, 0, 0});
    Collector* coin = level.Pickup("Coin", CollectibleType::Coin, CollectType::WithPlayer, Vec3{0, 0.5f, 3}, false);
    // Pickup hands the object back inactive, with its manager, kind and collector points already
    // set, so it first runs fully wired.
    coin->object().SetActive(true);
    level.Frames(2);
    EXPECT_FALSE(coin->isTriggeredWithPlayer);
    // The player walks onto the coin, away and back.
    level.player->transform().SetPosition(Vec3{0, 0, 3});
    level.Frames(1);
    EXPECT_TRUE(coin->isTriggeredWithPlayer);
    // The coin was built non-kinematic, so this flag shows that the touch itself took the body
    // away from physics.
    EXPECT_TRUE(coin->object().GetComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(level.Played(67), 1);
    // The second entry is called directly instead of walking away and back, so it cannot depend on
    // physics reporting a new contact.
    coin->OnTriggerEnter(*level.player->object().GetComponent<Collider>());
    EXPECT_EQ(level.Played(67), 1);

    // The limit of 240 frames (4 s) turns a coin that never arrives into failed expectations
    // below, not an endless loop.
    for (int i = 0; i < 240 && coin->object().activeSelf(); ++i) level.Frames(1);
    EXPECT_FALSE(coin->object().activeSelf());
    EXPECT_TRUE(coin->isTriggeredWithDollarCollector);
    EXPECT_EQ(level.gpm->_collectedCoinCount, 1);
    EXPECT_EQ(level.gpm->_totalCoinCount, 1);
    EXPECT_EQ(level.Played(67), 2);  // the touch and the collection

    // The coin is inactive by now, so a repeated arrival can only be made by calling the handler;
    // the count must stay at 1.
    coin->OnTriggerEnter(*level.dollarKeeper->GetComponent<Collider>());
    EXPECT_EQ(level.gpm->_collectedCoinCount, 1);
}

TEST(CollectorTest, ReleasedGemWaitsOneSecondThenFliesToTheGemKeeper) {
    WorldLevel level;
    Collector* gem = level.Pickup("Gem", CollectibleType::Gem, CollectType::Automatic, Vec3{0, 2, 5}, true);
    gem->object().SetActive(true);
    level.Frames(2);
    // The one-second wait runs from this flag, not from activation two frames earlier.
    gem->canCollectible = true;
    const Vec3 start = gem->transform().position();
    level.Frames(57);  // 0.95 s
    EXPECT_FALSE(gem->fly);
    EXPECT_EQ(gem->transform().position(), start);
    // 57 + 5 = 62 frames, about 1.03 s, so the flight has begun and the gem has already moved.
    level.Frames(5);
    EXPECT_TRUE(gem->fly);
    EXPECT_NE(gem->transform().position(), start);
    for (int i = 0; i < 240 && gem->object().activeSelf(); ++i) level.Frames(1);
    EXPECT_EQ(level.gpm->_collectedGemCount, 1);
    EXPECT_EQ(level.gpm->_totalGemCount, 1);
    EXPECT_EQ(level.gpm->_collectedCoinCount, 0);
}

TEST(CollectorTest, AutomaticGemIgnoresThePlayersTouch) {
    WorldLevel level(Vec3{0, 0, 0});
    // The gem sits 0.3 m ahead of the player with a trigger radius of 0.5 m, so the two are close
    // enough to touch. canCollectible is not set in this test, so nothing else should start the
    // flight.
    Collector* gem = level.Pickup("Gem", CollectibleType::Gem, CollectType::Automatic, Vec3{0, 0.5f, 0.3f}, true);
    gem->object().SetActive(true);
    level.Frames(30);
    EXPECT_FALSE(gem->isTriggeredWithPlayer);
    EXPECT_FALSE(gem->fly);
    EXPECT_EQ(level.Played(67), 0);
}

TEST(DollarCollectTest, MoneyWaitsThreeSecondsCountsAsCoinsAndMakesNoCollectionSound) {
    WorldLevel level;
    Object* o = level.world->CreateObject("Money");
    // The object stays off until the collider, body and DollarCollect fields are in place.
    o->SetActive(false);
    o->transform().SetPosition(Vec3{0, 1, 5});
    o->AddComponent<Rigidbody>()->isKinematic = true;
    o->AddComponent<SphereCollider>()->isTrigger = true;
    auto* money = o->AddComponent<DollarCollect>();
    money->_gamePlayManager = level.gpm;
    money->dollarCollectorGO = level.dollarKeeper;
    o->SetActive(true);
    level.Frames(1);
    money->canCollectible = true;
    // 174 frames are 2.9 s, just short of the wait; the ten after them reach about 3.07 s.
    level.Frames(60 * 3 - 6);
    EXPECT_FALSE(money->fly);
    level.Frames(10);
    EXPECT_TRUE(money->fly);
    for (int i = 0; i < 300 && o->activeSelf(); ++i) level.Frames(1);
    EXPECT_FALSE(o->activeSelf());
    // amount is left at its default, and the same 100 must reach both the kill count and the coin
    // total.
    EXPECT_EQ(level.gpm->_targetKilledCoinCount, 100);
    EXPECT_EQ(level.gpm->_totalCoinCount, 100);
    EXPECT_EQ(level.Played(67), 0);
}

TEST(DollarCollectTest, MoneyGivenAnotherKindCountsAsGemsWhenCollected) {
    WorldLevel level;
    Object* o = level.world->CreateObject("Money");
    auto* money = o->AddComponent<DollarCollect>();
    money->_gamePlayManager = level.gpm;
    money->_collectibleType = CollectibleType::Coin;
    money->amount = 3;
    level.Frames(1);
    // This object has no body or collider of its own, so the arrival at the keeper is called by
    // hand.
    money->OnTriggerEnter(*level.dollarKeeper->GetComponent<Collider>());
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(level.gpm->_collectedGemCount, 3);
    EXPECT_EQ(level.gpm->_collectedCoinCount, 0);
    EXPECT_EQ(level.gpm->_targetKilledCoinCount, 0);
}

TEST(CoinHitTest, TheTwentySixthBurstReusesTheFirst) {
    WorldLevel level;
    for (int i = 0; i < 25; ++i) {
        Object* fx = level.world->CreateObject("Burst" + std::to_string(i));
        fx->SetActive(false);
        level.gpm->_coinHitParticles.emplace_back(fx);
    }
    level.gpm->_coinHitParticleIndex = 0;
    auto* hit = level.world->CreateObject("CoinHit")->AddComponent<CoinHit>();
    // The 25 calls use slots 0 to 24 and bring the index back round to 0. Each x equals its slot
    // number, so a burst's position tells which call placed it.
    for (int i = 0; i < 25; ++i) hit->CoinHitParticle(Vec3{static_cast<float>(i), 0, 0});
    EXPECT_EQ(level.gpm->_coinHitParticleIndex, 0);
    Object* first = level.gpm->_coinHitParticles[0].get();
    // The burst appears one metre above the point passed in, hence y = 1 for a hit at y = 0.
    EXPECT_EQ(first->transform().position(), (Vec3{0, 1, 0}));
    hit->CoinHitParticle(Vec3{7, 0, 3});
    EXPECT_TRUE(first->activeSelf());
    EXPECT_EQ(first->transform().position(), (Vec3{7, 1, 3}));
    EXPECT_EQ(level.gpm->_coinHitParticleIndex, 1);
}

}  // namespace
}  // namespace sw
