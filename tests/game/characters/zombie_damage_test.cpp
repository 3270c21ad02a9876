// Zombie damage on the Sandbox yard's placed zombie (the shipped Zombie template with its
// ragdoll and loose pieces): a hit breaks off the pieces its part names (an unnamed part by the
// hit's side), bleeds there and shrinks the limb on the body that is shown; a boss's first four
// hits take the arms in their order and only the fifth the head; the blow effects are used in
// turn and the eleventh blast takes the first again; the marbles are made inactive in the hit
// skin's colour; a death hands the shown body to the ragdoll without a jump (sideways in first
// person), and the ragdoll's bodies go once it rests or the body is hidden. The shipped Zombie,
// Enemy and SideKick die into ragdolls that cost no bodies while alive; an enemy's hit of a
// thousand ends in one a quarter second after its death.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/enemy_controller.h"
#include "characters/side_kick_controller.h"
#include "characters/zombie_controller.h"
#include "characters/zombie_damage_controller.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/static_zombie_setup.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

// Loose pieces by name: L0 lower left arm, L1 upper left arm, R0, R1, H the head.
using Pieces = std::set<std::string>;

class ZombieDamageTest : public testing::GameWorldFixture<> {
protected:
    ZombieDamageTest() : GameWorldFixture("sw-zdamage") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        GlobalVars::FindOrCreate(*world)->gameData->levelInd = 1;
        StartScene("Sandbox");
        for (auto* s : world->FindObjectsOfType<StaticZombieSetup>())
            if (s->object().name() == "ZombieWalker") z = s->staticZombie.zombieController.get();
        ASSERT_NE(z, nullptr);
        dc = z->_damageController.get();
        ASSERT_NE(dc, nullptr);
        puppet = dc->ragdoll.get();
        ASSERT_NE(puppet, nullptr);
        ASSERT_GE(puppet->muscleCount(), 15);
    }
    Pieces Broken() const {
        Pieces out;
        auto add = [&](const std::vector<Ref<Object>>& v, const char* side) {
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i] && v[i]->activeSelf()) out.insert(side + std::to_string(i));
        };
        add(dc->_leftArmParts, "L");
        add(dc->_rightArmParts, "R");
        if (dc->_headPart && dc->_headPart->activeSelf()) out.insert("H");
        return out;
    }
    // A boss that no hit can kill: every hit takes the next limb.
    void MakeUnkillableBoss() {
        z->boss = true;
        z->_lifeCount = 3;
        z->_health = z->_healthStarted = 1e6f;
    }
    void Shot() { z->GetHit(true, 0, Vec3(0), 10, false, false, true, TargetBodyPart::Head, true); }

    ZombieController* z = nullptr;
    ZombieDamageController* dc = nullptr;
    RagdollPuppet* puppet = nullptr;
};

struct PartCase {
    const char* name;
    int part;       // TargetBodyPart value (7 is outside the enumeration)
    float angle;    // [deg] of the hit
    Pieces always;  // broken whatever the draw
    Pieces maybe;   // may break too (an unnamed part breaks one or two pieces at random)
    int muscle;     // the limb muscle shrunk on the shown body; -1 none
};

class ZombieDamagePartTest : public ZombieDamageTest, public ::testing::WithParamInterface<PartCase> {};

TEST_P(ZombieDamagePartTest, TheHitBreaksThePiecesItsPartNamesAndShrinksThatLimbOnTheShownBody) {
    const PartCase& c = GetParam();
    Object* blood = gpm->_zombieBloodFX.get();
    ASSERT_NE(blood, nullptr);
    blood->SetActive(false);
    dc->Damage(c.angle, 1.0f, false, static_cast<TargetBodyPart>(c.part));

    const Pieces broken = Broken();
    for (const std::string& p : c.always) EXPECT_TRUE(broken.count(p)) << p;
    for (const std::string& p : broken) EXPECT_TRUE(c.always.count(p) || c.maybe.count(p)) << p << " broke";
    const bool inRange = c.part >= 0 && c.part <= 6;
    EXPECT_EQ(blood->activeSelf(), inRange);
    EXPECT_EQ(puppet->mode == PuppetMode::Active, inRange);  // the push hands the body to physics
    if (c.muscle >= 0) {
        Transform* limb = puppet->MuscleTarget(c.muscle);
        ASSERT_NE(limb, nullptr);
        EXPECT_TRUE(limb->object().activeInHierarchy()) << "the shrunk limb is on the body shown";
        EXPECT_FLOAT_EQ(limb->localScale().x, 0.01f);
        // The piece wears the shown body's materials of the limb it stands for.
        const std::string name = limb->object().name().substr(0, limb->object().name().find('.'));
        for (const std::string& p : broken) {
            Object* piece = p == "H" ? dc->_headPart.get()
                            : (p[0] == 'L' ? dc->_leftArmParts : dc->_rightArmParts)[size_t(p[1] - '0')].get();
            for (MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>(true))
                if (r->object().name() == name)
                    EXPECT_EQ(r->materials.front().path(), limb->object().GetComponent<MeshRenderer>()->materials.front().path());
        }
    }
    // A broken piece falls on its own, comes to lie on the ground and stays where it fell when
    // the zombie is reset.
    testing::RunFrames(*world, 90);
    auto lying = [&](const std::vector<Ref<Object>>& v) {
        for (const auto& p : v)
            if (p && p->activeSelf()) {
                EXPECT_GT(p->transform().position().y, -0.05f) << p->name() << " fell through the ground";
                EXPECT_LT(p->transform().position().y, 0.5f) << p->name() << " is still in the air";
            }
    };
    lying(dc->_leftArmParts);
    lying(dc->_rightArmParts);
    lying({dc->_headPart});
    z->ResetZombie();
    EXPECT_EQ(Broken(), broken);
    if (c.muscle >= 0) EXPECT_FLOAT_EQ(puppet->MuscleTarget(c.muscle)->localScale().x, 1.0f);
    EXPECT_EQ(puppet->mode, PuppetMode::Kinematic);
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ZombieDamagePartTest,
    ::testing::Values(PartCase{"Head", 1, 0, {"H"}, {}, 14}, PartCase{"LUpArm", 2, 0, {"L0", "L1"}, {}, 8},
                      PartCase{"LLowArm", 3, 0, {"L0"}, {}, 9}, PartCase{"RUpArm", 4, 0, {"R0", "R1"}, {}, 11},
                      PartCase{"RLowArm", 5, 0, {"R0"}, {}, 12}, PartCase{"Body", 0, 0, {}, {}, -1},
                      PartCase{"NoneFromTheLeft", 6, -30, {"R0"}, {"R1"}, 12},
                      PartCase{"NoneFromTheRight", 6, 30, {"L0"}, {"L1"}, 9},
                      PartCase{"NoneHeadOn", 6, 0, {"L0"}, {"L1"}, 9},
                      PartCase{"OutsideTheParts", 7, -30, {}, {}, -1}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return std::string(info.param.name); });

TEST_F(ZombieDamageTest, ABossLosesTheArmsInTheirOrderAndItsHeadOnlyOnTheFifthHitFlinchingEachTime) {
    MakeUnkillableBoss();
    const std::vector<Pieces> after = {
        {"L0"}, {"L0", "L1"}, {"L0", "L1", "R0"}, {"L0", "L1", "R0", "R1"}, {"L0", "L1", "R0", "R1", "H"}};
    for (size_t hit = 0; hit < after.size(); ++hit) {
        SCOPED_TRACE("hit " + std::to_string(hit + 1));
        Shot();
        EXPECT_EQ(z->_zombieState == ZombieState::Death, false);
        EXPECT_EQ(Broken(), after[hit]);
        EXPECT_EQ(puppet->mode, PuppetMode::Active) << "the hit pushes the body";
        // Half a second on, the body blends back into the animation over 0.3 s.
        testing::RunFrames(*world, 40);
        EXPECT_EQ(puppet->mode, PuppetMode::Kinematic);
        EXPECT_GT(puppet->mappingWeight(), 0.0f);
        testing::RunFrames(*world, 20);
        EXPECT_EQ(puppet->mappingWeight(), 0.0f);
        EXPECT_FALSE(puppet->bodiesLive());
    }
}

TEST_F(ZombieDamageTest, BlowEffectsAreUsedInTurnAndTheEleventhBlastTakesTheFirstAgain) {
    // The level's own effect shows where the stage's objects are.
    ASSERT_FALSE(gpm->_zombieBlowFXs.empty());
    Object* own = gpm->_zombieBlowFXs[size_t(gpm->_zombieBlowFxIndex)].get();
    dc->BlowFX();
    EXPECT_TRUE(own->activeInHierarchy());
    gpm->_zombieBlowFXs.clear();
    for (int i = 0; i < 10; ++i) {
        Object* fx = world->CreateObject("Blow" + std::to_string(i));
        fx->SetActive(false);
        gpm->_zombieBlowFXs.emplace_back(fx);
    }
    gpm->_zombieBlowFxIndex = 0;
    Transform& body = dc->transform();
    for (int blast = 0; blast < 11; ++blast) {
        body.SetPosition(Vec3(float(blast), 0, 0));
        dc->BlowFX();
        EXPECT_EQ(gpm->_zombieBlowFxIndex, (blast + 1) % 10) << "after blast " << blast + 1;
    }
    for (int i = 0; i < 10; ++i) {
        Object* fx = gpm->_zombieBlowFXs[size_t(i)].get();
        EXPECT_TRUE(fx->activeSelf());
        const float x = i == 0 ? 10.0f : float(i);  // the eleventh blast moved the first effect
        EXPECT_NEAR(fx->transform().position().x, x, 1e-4f) << fx->name();
        EXPECT_NEAR(fx->transform().position().y, 1.5f, 1e-4f);
    }
}

TEST_F(ZombieDamageTest, MarblesAreMadeInactiveInTheHitSkinsColourAndTheOldOnesStay) {
    ASSERT_GE(dc->marbleMaterials.size(), 2u);
    dc->EnableRequiredMarbles(1);
    const std::vector<Ref<Object>> first = dc->_marbleObjects;
    ASSERT_EQ(first.size(), 10u);
    for (const auto& m : first) {
        ASSERT_TRUE(m);
        EXPECT_EQ(m->name(), "StandartMarble");
        EXPECT_FALSE(m->activeSelf());
        auto* fx = m->GetComponentInChildren<ParticleEffect>(true);
        ASSERT_NE(fx, nullptr);
        EXPECT_EQ(fx->material.get(), dc->marbleMaterials[1].get());
    }
    dc->EnableRequiredMarbles(0);
    ASSERT_EQ(dc->_marbleObjects.size(), 10u);
    for (size_t i = 0; i < first.size(); ++i) {
        EXPECT_NE(dc->_marbleObjects[i].get(), first[i].get());
        EXPECT_TRUE(first[i]) << "the old marbles stay in the scene";
        EXPECT_EQ(dc->_marbleObjects[i]->GetComponentInChildren<ParticleEffect>(true)->material.get(),
                  dc->marbleMaterials[0].get());
    }
}

class ZombieRagdollDeathTest : public ZombieDamageTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ZombieRagdollDeathTest, ADeathHandsTheShownBodyToTheRagdollWithoutAJumpAndItsBodiesGoAtRest) {
    const bool thrown = GetParam();  // a shot throws the body, a painter's touch lets it drop
    testing::RunFrames(*world, 30);
    EXPECT_FALSE(puppet->bodiesLive()) << "a living zombie's ragdoll has no bodies";
    if (thrown) Shot();
    else z->DieWithPainter();
    ASSERT_EQ(z->_zombieState, ZombieState::Death);
    // The shown body's bones still hold the pose the last frame showed.
    std::vector<Vec3> before;
    for (int i = 0; i < puppet->muscleCount(); ++i) before.push_back(puppet->MuscleTarget(i)->position());
    const float hipsBefore = before[0].y;
    EXPECT_TRUE(puppet->bodiesLive());
    EXPECT_TRUE(puppet->MuscleTarget(0)->object().activeInHierarchy()) << "the ragdoll moves the body shown";
    testing::RunFrames(*world, 1);
    float jump = 0;
    for (int i = 0; i < puppet->muscleCount(); ++i)
        jump = std::max(jump, glm::distance(before[size_t(i)], puppet->MuscleTarget(i)->position()));
    // Dropped, a frame moves the body by what it fell; thrown, by the throw's first frame.
    EXPECT_LT(jump, thrown ? 0.25f : 0.03f) << "no pose jump";
    for (int i = 0; i < puppet->muscleCount(); ++i) EXPECT_TRUE(puppet->MuscleBody(i)->body());
    testing::RunFrames(*world, 20);
    if (thrown) EXPECT_GT(puppet->MuscleTarget(0)->position().y, hipsBefore + 0.3f) << "the shot throws the body up";
    else EXPECT_LT(puppet->MuscleTarget(0)->position().y, hipsBefore) << "the body drops where it stood";
    // At rest (1.2 s after the pins are gone at the latest: at once for a throw, after the 1 s
    // kill for a drop) the bodies go and the body keeps the pose.
    testing::RunFrames(*world, 115);
    EXPECT_TRUE(puppet->resting());
    EXPECT_FALSE(puppet->bodiesLive());
    for (int i = 0; i < puppet->muscleCount(); ++i) EXPECT_FALSE(puppet->MuscleBody(i)->body());
    EXPECT_LT(glm::distance(puppet->MuscleTarget(0)->position(), puppet->MuscleBone(0)->position()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(ShotOrTouch, ZombieRagdollDeathTest, ::testing::Bool());

TEST_F(ZombieDamageTest, AFirstPersonDeathThrowsTheBodySidewaysAndItsBodiesGoWithTheBody) {
    testing::RunFrames(*world, 30);
    const Vec3 before = puppet->MuscleTarget(0)->position();
    z->Death(true);
    dc->Die(TargetBodyPart::Head, 1.0f, Vec3(1, 0, 0), true, false);
    testing::RunFrames(*world, 20);
    const Vec3 after = puppet->MuscleTarget(0)->position();
    EXPECT_LT(after.x, before.x - 0.2f) << "thrown toward -x, against the direction";
    EXPECT_GT(after.z, before.z + 0.2f) << "and back, as every throw";
    // Hidden while it still falls (DeactivateMe), the body takes its ragdoll's bodies with it.
    ASSERT_TRUE(puppet->MuscleBody(0)->body());
    dc->object().SetActive(false);
    for (int i = 0; i < puppet->muscleCount(); ++i) EXPECT_FALSE(puppet->MuscleBody(i)->body());
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// The shipped characters that die as ragdolls: their puppets have the humanoid's muscles,
// cost no bodies while alive and take over from the animation at a kill.
class CharacterRagdollTest : public testing::GameWorldFixture<::testing::TestWithParam<const char*>> {
protected:
    CharacterRagdollTest() : GameWorldFixture("sw-ragdolls") {}
};

TEST_P(CharacterRagdollTest, ThePuppetHasTheHumanoidsMusclesNoBodiesWhileAliveAndFallsWhenKilled) {
    StartScene("Sandbox");
    Object* character = world->Instantiate(GetParam());
    ASSERT_NE(character, nullptr);
    character->transform().SetPosition(Vec3(0, 0, 0));  // on the yard's floor
    auto* puppet = character->GetComponentInChildren<RagdollPuppet>(true);
    ASSERT_NE(puppet, nullptr);
    ASSERT_EQ(puppet->muscleCount(), 16);
    testing::RunFrames(*world, 10);
    EXPECT_EQ(puppet->mode, PuppetMode::Kinematic);
    EXPECT_FALSE(puppet->bodiesLive());
    // An armed character's death first (it switches its own capsule off), then the ragdoll; a
    // zombie's capsule is a volume, and a plain kill of a zombie standing still must drop it too.
    if (auto* enemy = character->GetComponentInChildren<EnemyController>()) enemy->Die();
    if (auto* sideKick = character->GetComponentInChildren<SideKickController>()) sideKick->Die();
    const Vec3 head = puppet->MuscleTarget(14)->position();
    EXPECT_GT(head.y, 1.3f) << "standing";
    puppet->stateSettings.killDuration = 0.2f;
    puppet->Kill();
    EXPECT_TRUE(puppet->bodiesLive());
    testing::RunFrames(*world, 1);
    EXPECT_LT(glm::distance(puppet->MuscleTarget(14)->position(), head), 0.05f) << "no jump at the takeover";
    testing::RunFrames(*world, 90);
    EXPECT_LT(puppet->MuscleTarget(14)->position().y, 0.6f) << "the body lies on the ground";
    EXPECT_GT(puppet->MuscleTarget(14)->position().y, -0.05f);
}

INSTANTIATE_TEST_SUITE_P(Templates, CharacterRagdollTest, ::testing::Values("Zombie", "Enemy", "SideKick"));

class EnemyRagdollDeathTest : public testing::GameWorldFixture<> {
protected:
    EnemyRagdollDeathTest() : GameWorldFixture("sw-enemy-ragdoll") {}
};

TEST_F(EnemyRagdollDeathTest, AHitOfAThousandEndsInARagdollAQuarterSecondAfterTheDeath) {
    StartScene("Sandbox");
    Object* root = world->Instantiate("Enemy");
    ASSERT_NE(root, nullptr);
    root->transform().SetPosition(Vec3(0, 0, 0));
    testing::RunFrames(*world, 10);
    auto* enemy = root->GetComponentInChildren<EnemyController>();
    auto* puppet = root->GetComponentInChildren<RagdollPuppet>();
    ASSERT_NE(enemy, nullptr);
    ASSERT_NE(puppet, nullptr);
    enemy->GetHit(1000, enemy->transform().position() + Vec3(0, 1.7f, 0), false, false, false, true);
    testing::RunFrames(*world, 3);
    EXPECT_EQ(enemy->_enemyState, EnemyState::Dead);
    EXPECT_EQ(puppet->state, PuppetState::Alive) << "the ragdoll waits a quarter second";
    EXPECT_FALSE(puppet->bodiesLive());
    testing::RunFrames(*world, 15);
    EXPECT_EQ(puppet->state, PuppetState::Dead);
    EXPECT_TRUE(puppet->bodiesLive());
    testing::RunFrames(*world, 90);
    EXPECT_LT(puppet->MuscleTarget(14)->position().y, 0.6f) << "the body lies on the ground";
    EXPECT_GT(puppet->MuscleTarget(14)->position().y, -0.05f);
}

}  // namespace
}  // namespace sw
