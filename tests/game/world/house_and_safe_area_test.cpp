// A house pack's label shows its price first and alternates every 5 s; the player captures it
// once and its ring then fills in 9 s and starts again (the painter it brings: level_one_test). A safe area
// counts each zombie that escapes into it once.

#include <gtest/gtest.h>

#include "characters/zombie_controller.h"
#include "game/world/world_fixture.h"
#include "platform/log/log.h"
#include "platform/ui/ui_image.h"
#include "world/house_pack_controller.h"
#include "world/safe_area_controller.h"

namespace sw {
namespace {

using testing::WorldLevel;

// Builds a house pack or a safe area in code inside a small physics level, steps the world and
// reads the controller's public state. MakeHouse hands back the controller together with its ring
// image, so a test can follow the caption and the fill as time passes. Each level has one running
// clock, so every wait adds to the ones before it. The safe area test calls the trigger handler
// directly instead of moving bodies, so its counts do not depend on physics contacts.
struct House {
    HousePackController* house;
    UiImage* ring;
};

House MakeHouse(WorldLevel& level) {
    Object* o = level.world->CreateObject("House");
    // Kept inactive until the fields, label and ring are in place, so the controller does not
    // start half configured.
    o->SetActive(false);
    o->transform().SetPosition(Vec3{0, 0, 6});
    o->AddComponent<BoxCollider>()->isTrigger = true;
    auto* h = o->AddComponent<HousePackController>();
    h->_gamePlayManager = level.gpm;
    h->priceText = "FREE";
    h->weaponText = "PAINTER";
    h->worldLabel = level.world->CreateObject("Label", &o->transform())->AddComponent<TextLabel3D>();
    auto* ring = level.world->CreateObject("Ring", &o->transform())->AddComponent<UiImage>();
    // A fill other than zero, so the later check for 0 shows that the controller empties the ring
    // itself.
    ring->fillAmount = 0.7f;
    h->houseCircleInList.emplace_back(ring);
    h->painterSpawnPoint = &level.world->CreateObject("SpawnPoint", &o->transform())->transform();
    o->SetActive(true);
    return {h, ring};
}

TEST(HousePackTest, CaptionShowsThePriceFirstAndChangesEveryFiveSeconds) {
    WorldLevel level;
    House h = MakeHouse(level);
    level.Frames(1);
    EXPECT_EQ(h.house->worldLabel->text, "FREE");
    EXPECT_FLOAT_EQ(h.ring->fillAmount, 0);
    // 4.9 s stops just short of the 5 s change and 0.2 s more passes it, at about 5.1 s. The 5 s
    // after that reach about 10.1 s, past the second change.
    testing::RunSeconds(*level.world, 4.9);
    EXPECT_EQ(h.house->worldLabel->text, "FREE");
    testing::RunSeconds(*level.world, 0.2);
    EXPECT_EQ(h.house->worldLabel->text, "PAINTER");
    testing::RunSeconds(*level.world, 5);
    EXPECT_EQ(h.house->worldLabel->text, "FREE");
}

TEST(HousePackTest, CapturedHouseFillsItsRingInNineSecondsAndStartsAgain) {
    WorldLevel level(Vec3{0, 0, 0});
    House h = MakeHouse(level);
    // The player stands 6 m away at the origin, so these two seconds show that the ring does not
    // fill before the capture.
    testing::RunSeconds(*level.world, 2);
    EXPECT_FALSE(h.house->captured);
    EXPECT_FLOAT_EQ(h.ring->fillAmount, 0);
    level.player->transform().SetPosition(Vec3{0, 0, 6});
    level.Frames(1);
    EXPECT_TRUE(h.house->captured);
    level.player->transform().SetPosition(Vec3{0, 0, 0});  // leaving changes nothing
    testing::RunSeconds(*level.world, 4.5);
    EXPECT_TRUE(h.house->captured);
    // 4.5 s of 9 s is half a ring; the tolerance of 0.02 stands for 0.18 s of filling.
    EXPECT_NEAR(h.ring->fillAmount, 0.5f, 0.02f);
    testing::RunSeconds(*level.world, 4.5);
    EXPECT_LT(h.house->fillRate, 10.0f);  // full, then empty again
    EXPECT_LT(h.ring->fillAmount, 0.05f);
}

TEST(SafeAreaTest, AZombieEnteringTwiceIsCountedOnce) {
    WorldLevel level;
    Object* area = level.world->CreateObject("SafeArea");
    area->SetActive(false);
    area->AddComponent<BoxCollider>()->isTrigger = true;
    auto* safe = area->AddComponent<SafeAreaController>();
    safe->worldLabel = level.world->CreateObject("Label", &area->transform())->AddComponent<TextLabel3D>();
    // Placeholder text, so the empty label checked after the first frame can only come from the
    // controller.
    safe->worldLabel->SetText("x");
    area->SetActive(true);
    level.Frames(1);
    EXPECT_EQ(safe->worldLabel->text, "");

    Object* zombie = level.world->CreateObject("Zombie");
    zombie->SetTag("Zombie");
    zombie->AddComponent<ZombieController>();
    auto* collider = zombie->AddComponent<SphereCollider>();
    Object* other = level.world->CreateObject("Zombie2");
    other->SetTag("Zombie");
    other->AddComponent<ZombieController>();
    auto* otherCollider = other->AddComponent<SphereCollider>();

    safe->OnTriggerEnter(*collider);
    safe->OnTriggerEnter(*collider);
    EXPECT_EQ(safe->escapedCount, 1);
    safe->OnTriggerEnter(*otherCollider);
    EXPECT_EQ(safe->escapedCount, 2);
    EXPECT_EQ(safe->worldLabel->text, "2");
    EXPECT_EQ(zombie->GetComponent<ZombieController>()->escapeStatus, ZombieEscapeStatus::Escaped);
    Object* washed = level.world->CreateObject("Washed");
    washed->SetTag("Zombie");
    // Tag and component match the counted zombies, so the status alone sets this one apart.
    washed->AddComponent<ZombieController>()->escapeStatus = ZombieEscapeStatus::Washed;
    safe->OnTriggerEnter(*washed->AddComponent<SphereCollider>());  // washed clean: not an escape
    EXPECT_EQ(safe->escapedCount, 2);
    safe->OnTriggerEnter(*level.player->object().GetComponent<Collider>());  // not a zombie
    EXPECT_EQ(safe->escapedCount, 2);
}

}  // namespace
}  // namespace sw
