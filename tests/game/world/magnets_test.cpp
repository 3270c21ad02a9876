// Magnets: a caught marble flies to the player at 2 × max(10 / d, 5) m/s, a caught zombie is
// drawn in and shrinks with the distance, the deactivators swallow what reaches them, and a
// marble spot without marble kinds does nothing.

#include <gtest/gtest.h>

#include "characters/zombie_controller.h"
#include "game/world/world_fixture.h"
#include "platform/log/log.h"
#include "world/enemy_magnet.h"
#include "world/enemy_magnet_deactivator.h"
#include "world/marble_magnet.h"
#include "world/marble_magnet_deactivator.h"
#include "world/marble_picker.h"

namespace sw {
namespace {

using testing::WorldLevel;

// Checks the magnets by calling their callbacks by hand where exact numbers matter and by running
// the level where physics has to find the contact. For a marble, the player's closeness sets the
// availability flag, the update turns the distance into a velocity, and the deactivator switches
// the object off. A zombie keeps the distance of its first contact, and each physics step moves it
// and scales it against that value.
MarbleMagnet* Marble(WorldLevel& level, Vec3 at) {
    Object* o = level.world->CreateObject("Marble");
    o->SetActive(false);
    o->SetTag("Marble");
    o->transform().SetPosition(at);
    auto* rb = o->AddComponent<Rigidbody>();
    rb->useGravity = false;
    o->AddComponent<SphereCollider>()->isTrigger = true;
    auto* m = o->AddComponent<MarbleMagnet>();
    m->_gamePlayManager = level.gpm;
    o->SetActive(true);
    return m;
}

TEST(MarbleMagnetTest, CaughtMarbleSpeedFollowsTheDistance) {
    struct Case {
        float distance;
        float speed;
    };
    // At 20 m the floor of 5 holds and gives 10 m/s. At 2 m, 10 / 2 just equals the floor; at 1 m,
    // 2 × 10 gives 20, and at 0.5 m, 2 × 20 gives 40.
    for (Case c : {Case{20, 10}, Case{2, 10}, Case{1, 20}, Case{0.5f, 40}}) {
        WorldLevel level(Vec3{0, 0, 0});
        MarbleMagnet* m = Marble(level, Vec3{0, 0, c.distance});
        level.Frames(1);
        // Set by hand, so the speed rule is tested without needing a contact first.
        m->isAvailableFormagnet = true;
        m->OnUpdate();
        const Vec3 v = m->rb->velocity();
        EXPECT_NEAR(math::Length(v), c.speed, 1e-3f) << "at " << c.distance;
        EXPECT_LT(v.z, 0);  // toward the player
    }
}

TEST(MarbleMagnetTest, ThePlayerCloseByCatchesTheMarbleAndTheDeactivatorSwallowsIt) {
    WorldLevel level(Vec3{0, 0, 0});
    MarbleMagnet* m = Marble(level, Vec3{0, 1, 6});
    Object* mouth = level.world->CreateObject("Vacuum", &level.player->transform());
    mouth->transform().SetLocalPosition(Vec3{0, 1, 0});
    mouth->AddComponent<SphereCollider>()->isTrigger = true;
    mouth->AddComponent<MarbleMagnetDeactivator>();
    level.Frames(5);
    EXPECT_FALSE(m->isAvailableFormagnet);
    level.player->transform().SetPosition(Vec3{0, 0, 5.5f});
    level.Frames(2);
    EXPECT_TRUE(m->isAvailableFormagnet);
    // The flag stays set when the player leaves, so the marble has to follow over roughly 9 m. At
    // 10 m/s or more that takes under a second, and the mouth rides on the player at the marble's
    // height of 1 m.
    level.player->transform().SetPosition(Vec3{0, 0, -3});
    for (int i = 0; i < 120 && m->object().activeSelf(); ++i) level.Frames(1);
    EXPECT_FALSE(m->object().activeSelf());
}

TEST(EnemyMagnetTest, ZombieCaughtAtFourIsAtHalfScaleTwoAway) {
    WorldLevel level(Vec3{0, 0, 0});
    log::LogCapture capture;
    Object* z = level.world->CreateObject("Zombie");
    z->SetActive(false);
    z->SetTag("Zombie");
    z->transform().SetPosition(Vec3{0, 0, 4});
    z->AddComponent<SphereCollider>()->isTrigger = true;
    auto* magnet = z->AddComponent<EnemyMagnet>();
    magnet->_gamePlayManager = level.gpm;
    z->SetActive(true);
    level.Frames(1);
    // The second contact must neither log again nor take a new first distance, since that distance
    // is the reference for the scale.
    magnet->OnTriggerStay(*level.player->object().GetComponent<Collider>());
    magnet->OnTriggerStay(*level.player->object().GetComponent<Collider>());
    EXPECT_EQ(capture.Count("Collided"), 1);
    EXPECT_FLOAT_EQ(magnet->firstDistance, 4);
    for (int i = 0; i < 10; ++i) magnet->OnPhysicsStep();  // 10 steps of 0.2 m
    EXPECT_NEAR(z->transform().position().z, 2, 1e-4f);
    // The scale is the distance left over the first distance: 2 / 4 = 0.5.
    EXPECT_NEAR(z->transform().localScale().x, 0.5f, 1e-4f);

    Object* mouth = level.world->CreateObject("Vacuum");
    // This mouth has no collider of its own, so the handler is given the zombie's collider
    // directly.
    mouth->AddComponent<EnemyMagnetDeactivator>()->OnTriggerStay(*z->GetComponent<Collider>());
    EXPECT_FALSE(z->activeSelf());
}

TEST(MarblePickerTest, WithoutMarbleKindsItDoesNothing) {
    WorldLevel level;
    Object* spot = level.world->CreateObject("Spot");
    spot->SetActive(false);
    auto* picker = spot->AddComponent<MarblePicker>();
    // Counted once the spot and its picker exist, so a difference could only come from objects
    // spawned on activation.
    const size_t before = level.world->objectCount();
    spot->SetActive(true);
    EXPECT_EQ(level.world->objectCount(), before);
    EXPECT_EQ(picker->index, 0);
    picker->ActivateDeactivate(false);
    EXPECT_FALSE(spot->activeSelf());
}

}  // namespace
}  // namespace sw
