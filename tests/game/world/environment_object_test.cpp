// Props react to shots and blasts: the force factor is held to [1, 5], a prop with a hit
// count disappears on its last hit (never with none), a light prop is kicked up, a prop
// breaks into its replacement when its strength is used up, and the material picks the sound.

#include <gtest/gtest.h>

#include "game/world/world_fixture.h"
#include "world/environment_object.h"

namespace sw {
namespace {

using testing::WorldLevel;

// Builds the prop inactive so that a test can still set health, hit count or replacement before
// switching it on. Activation does the set-up at once: the tests read the rigidbody, the force and
// the detached replacement straight after SetActive(true), without running a frame. Set those
// fields first, then activate, then hit.
EnvironmentObject* Prop(WorldLevel& level, const char* name, EnvironmentObjMaterial material, Forcing force) {
    Object* o = level.world->CreateObject(name);
    o->SetActive(false);
    o->transform().SetPosition(Vec3{0, 0.5f, 5});
    o->AddComponent<BoxCollider>();
    auto* e = o->AddComponent<EnvironmentObject>();
    e->material = material;
    e->forceMode = force;
    e->_gamePlayManager = level.gpm;
    return e;
}

// With a health of 100 no case can break the pane, so the health lost in one hit equals the factor
// after clamping: 0.5 counts as 1 and leaves 99, while 8 counts as 5 and leaves 95.
TEST(EnvironmentObjectTest, ForceFactorIsHeldBetweenOneAndFive) {
    struct Case {
        float factor;
        float strengthUsed;
    };
    for (Case c : {Case{0.5f, 1}, Case{1, 1}, Case{3, 3}, Case{8, 5}}) {
        WorldLevel level;
        EnvironmentObject* e = Prop(level, "Pane", EnvironmentObjMaterial::none, Forcing::none);
        e->health = 100;
        e->breakObject = level.world->CreateObject("Broken", &e->transform());
        e->object().SetActive(true);
        e->EnvironmentEffect(Vec3{0, 0.5f, 5}, Vec3{0, 0, 1}, nullptr, c.factor);
        EXPECT_FLOAT_EQ(e->health, 100 - c.strengthUsed) << "factor " << c.factor;
    }
}

TEST(EnvironmentObjectTest, HitCountDisablesOnTheLastHitOnlyWhenAskedAndNeverWithoutACount) {
    struct Case {
        int hitCount;
        bool disable;
        int hits;
        bool activeAfter;
    };
    // The first two cases bracket the limit: one hit of two leaves the box, the second removes it.
    // The third goes past the count with disabling turned off, and the last shows that a count of
    // 0 means no limit rather than a limit already reached.
    for (Case c : {Case{2, true, 1, true}, Case{2, true, 2, false}, Case{2, false, 3, true}, Case{0, true, 10, true}}) {
        WorldLevel level;
        EnvironmentObject* e = Prop(level, "Box", EnvironmentObjMaterial::none, Forcing::none);
        e->hitCount = c.hitCount;
        e->disableAfterHitCount = c.disable;
        e->object().SetActive(true);
        for (int i = 0; i < c.hits; ++i) e->EnvironmentEffect(Vec3{0, 0.5f, 5}, Vec3{0, 0, 1}, nullptr, 1);
        EXPECT_EQ(e->object().activeSelf(), c.activeAfter) << c.hitCount << " hits " << c.hits;
    }
}

TEST(EnvironmentObjectTest, LightPropIsPushedAndKickedUpThreeToSixMetresPerSecond) {
    for (int run = 0; run < 8; ++run) {
        WorldLevel level;
        // Fixed seeds 1 to 8 sample several random kicks while keeping every run repeatable.
        level.world->random().Seed(static_cast<uint64_t>(run + 1));
        EnvironmentObject* e = Prop(level, "Can", EnvironmentObjMaterial::none, Forcing::light);
        e->object().SetActive(true);
        ASSERT_TRUE(e->_rigidbody);
        EXPECT_FLOAT_EQ(e->_rigidbody->mass, 1.0f);  // rigidMass 0 means 1
        EXPECT_FLOAT_EQ(e->_rigidbody->drag, 1.0f);
        EXPECT_FLOAT_EQ(e->_force, 200.0f);
        level.Frames(1);
        // The frame just run may already have given the prop some falling speed, so the kick is
        // measured as a difference.
        const float before = e->_rigidbody->velocity().y;
        e->EnvironmentEffect(e->transform().position(), Vec3{0, 0, 1}, nullptr, 1);
        // Read before another frame runs, so gravity cannot blur the kick. It is 3, 4, 5 or 6 m/s,
        // which is why the upper bound is a strict 7.
        const float kick = e->_rigidbody->velocity().y - before;
        EXPECT_GE(kick, 3.0f);
        EXPECT_LT(kick, 7.0f);
        EXPECT_EQ(kick, std::floor(kick));  // a whole number of m/s
        // Unlike the upward kick, the push along the shot is checked only after a physics step,
        // since a force changes the velocity when the step integrates it.
        level.Frames(1);
        EXPECT_GT(e->_rigidbody->velocity().z, 0.5f);  // the push along the shot
    }
    WorldLevel level;
    EnvironmentObject* normal = Prop(level, "Barrel", EnvironmentObjMaterial::metal, Forcing::normal);
    normal->object().SetActive(true);
    EXPECT_FLOAT_EQ(normal->_force, 80.0f);
}

TEST(EnvironmentObjectTest, SpentStrengthSwapsInTheReplacementAtTheRememberedHeight) {
    WorldLevel level;
    EnvironmentObject* e = Prop(level, "Pane", EnvironmentObjMaterial::glass, Forcing::none);
    // Each hit with factor 1 uses up one point: the first leaves 1 and the pane stands, the second
    // reaches 0 and triggers the swap.
    e->health = 2;
    e->breakSoundInd = 52;
    Object* broken = level.world->CreateObject("Broken", &e->transform());
    broken->SetActive(false);
    e->breakObject = broken;
    e->object().SetActive(true);
    EXPECT_EQ(broken->transform().parent(), nullptr);  // detached when created
    e->transform().SetPosition(Vec3{1, 3, 6});          // the pane was knocked up since
    e->EnvironmentEffect(Vec3{0, 0.5f, 5}, Vec3{0, 0, 1}, nullptr, 1);
    EXPECT_FALSE(broken->activeSelf());
    e->EnvironmentEffect(Vec3{0, 0.5f, 5}, Vec3{0, 0, 1}, nullptr, 1);
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_FALSE(e->object().activeSelf());
    // The replacement takes x and z from where the pane is now (1 and 6) but its height from where
    // the pane was when activated (0.5), not the 3 it was knocked up to.
    EXPECT_EQ(broken->transform().position(), (Vec3{1, 0.5f, 6}));
    // The break sound was set to 52, the same number as the glass impact sound, so the two cannot
    // be told apart here: two impacts plus one break make 3.
    EXPECT_EQ(level.Played(52), 3);  // the break sound and the glass sound of both hits
}

TEST(EnvironmentObjectTest, MaterialChoosesTheImpactSound) {
    struct Case {
        EnvironmentObjMaterial material;
        int sound;  // -1: none played
    };
    // Stone and wood share sound 2, so a change to one of them must not be assumed to leave the
    // other alone.
    for (Case c : {Case{EnvironmentObjMaterial::stone, 2}, Case{EnvironmentObjMaterial::plastic, 1},
                   Case{EnvironmentObjMaterial::metal, 34}, Case{EnvironmentObjMaterial::glass, 52},
                   Case{EnvironmentObjMaterial::wood, 2}, Case{EnvironmentObjMaterial::none, -1}}) {
        WorldLevel level;
        EnvironmentObject* e = Prop(level, "Prop", c.material, Forcing::none);
        e->SoundIndex = 77;  // the authored value, kept only for none (which plays nothing)
        e->object().SetActive(true);
        // Only sounds added by the hit matter, so the list is compared with its length just before
        // it.
        const size_t before = level.noise->played().size();
        e->EnvironmentEffect(Vec3{0, 0.5f, 5}, Vec3{0, 0, 1}, level.noise, 1);
        if (c.sound < 0) {
            EXPECT_EQ(level.noise->played().size(), before);
            EXPECT_EQ(e->SoundIndex, 77);
        } else {
            // This must stop the test on failure, because calling back() on an empty list is
            // undefined.
            ASSERT_EQ(level.noise->played().size(), before + 1);
            EXPECT_EQ(level.noise->played().back(), c.sound);
        }
    }
}

}  // namespace
}  // namespace sw
