// The ragdoll puppet on the physics service: a kill fades the pins over its duration and lets
// the bodies fall (the character's targets falling with them); a kinematic puppet's bodies
// follow their targets exactly and the targets get their animated pose back when a puppet
// turns kinematic; unpinned bodies are free and pinned ones hold their targets; forces and
// strikes at a muscle move that body; hinges bend only within their range; the standard
// humanoid's ragdoll joins the right bones and settles on the ground, and while pinned follows
// its walking animation; authored puppets load.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "clipgen/procedural_clips.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_install.h"
#include "platform/animation/animator.h"
#include "platform/animation/ragdoll_builder.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/animation/ragdoll_registration.h"
#include "platform/animation/rig_builder.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/level_geometry.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

namespace sw {
namespace {

constexpr double kStep = 0.02;  // one physics step a frame, so times are exact

// Signed turn [deg] of child relative to parent about the parent's x axis.
float BendAboutX(const Quat& parent, const Quat& child) {
    const Quat rel = glm::inverse(parent) * child;
    const Vec3 down = rel * Vec3(0, -1, 0);
    return std::atan2(-down.z, -down.y) * math::kRad2Deg;
}

class RagdollTest : public ::testing::Test {
protected:
    RagdollTest() {
        testing::InstallBulletPhysics(world);
        InstallAnimation(world);
        RegisterRagdollTypes(world.types());
    }

    // A small character at `at`: an animated rig Torso (0.4 × 0.6 × 0.3 m) with an Arm
    // (0.1 × 0.5 × 0.1 m) hanging from its right shoulder, and a ragdoll copy of both (10 and
    // 2 kg) under "Ragdoll"; muscle 0 the torso, muscle 1 the arm on `arm` joint.
    struct Character {
        Object* root = nullptr;
        Transform* torso = nullptr;  // targets
        Transform* arm = nullptr;
        RagdollPuppet* puppet = nullptr;
    };
    Character Make(Vec3 at, PuppetMode mode, const RagdollMuscle& arm = Cone()) {
        Character c;
        c.root = world.CreateObject("Character");
        c.root->transform().SetPosition(at);
        c.torso = &world.CreateObject("Torso", &c.root->transform())->transform();
        c.arm = &world.CreateObject("Arm", c.torso)->transform();
        c.arm->SetLocalPosition({0.3f, 0.25f, 0});
        Object* ragdoll = world.CreateObject("Ragdoll", &c.root->transform());
        Transform* bones[2];
        const Vec3 local[2] = {{0, 0, 0}, {0.3f, 0.25f, 0}};
        const Vec3 size[2] = {{0.4f, 0.6f, 0.3f}, {0.1f, 0.5f, 0.1f}};
        const Vec3 center[2] = {{0, 0, 0}, {0, -0.25f, 0}};
        for (int i = 0; i < 2; ++i) {
            Object* b = world.CreateObject(i == 0 ? "Torso" : "Arm", &ragdoll->transform());
            b->transform().SetLocalPosition(local[i]);
            auto* rb = b->AddComponent<Rigidbody>();
            rb->mass = i == 0 ? 10.0f : 2.0f;
            rb->isKinematic = mode == PuppetMode::Kinematic;
            auto* box = b->AddComponent<BoxCollider>();
            box->size = size[i];
            box->center = center[i];
            bones[i] = &b->transform();
        }
        c.puppet = c.root->AddComponent<RagdollPuppet>();
        c.puppet->mode = mode;
        RagdollMuscle torso;  // not strikeable
        torso.bone = bones[0];
        torso.target = c.torso;
        torso.joint = MuscleJoint::None;
        RagdollMuscle limb = arm;
        limb.bone = bones[1];
        limb.target = c.arm;
        limb.parent = 0;
        c.puppet->muscles = {torso, limb};
        c.puppet->Rebuild();
        return c;
    }
    static RagdollMuscle Cone() {
        RagdollMuscle m;
        m.joint = MuscleJoint::ConeTwist;
        m.swing1 = m.swing2 = 45;
        m.twist = 20;
        m.strikeable = true;
        return m;
    }
    // A 40 × 40 m floor whose top is at y = 0.
    void Floor() {
        Object* o = world.CreateObject("Floor");
        auto* g = o->AddComponent<LevelGeometry>();
        g->boxes.push_back(LevelBox{{0, -0.5f, 0}, {40, 1, 40}});
        g->SetEnabled(false);  // authored lists are read when enabled
        g->SetEnabled(true);
    }
    void Frames(int n) { testing::RunFrames(world, n, kStep); }
    void Seconds(double s) { Frames(int(std::lround(s / kStep))); }
    PhysicsService& physics() { return *world.GetService<PhysicsService>(); }

    World world;
};

// ---- Killing ----------------------------------------------------------------------------------

struct KillCase {
    float killDuration;
    PuppetMode startMode;
};

class KillTest : public RagdollTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, PinsFadeOverTheKillDurationThenTheBodiesFallAndTheTargetsWithThem) {
    const KillCase k = GetParam();
    Character c = Make({0, 20, 0}, k.startMode);
    Rigidbody* torso = c.puppet->MuscleBody(0);
    Seconds(0.5);
    EXPECT_NEAR(c.puppet->MuscleBone(0)->position().y, 20.0f, 0.02f);  // held up by pins or kinematic
    EXPECT_EQ(c.puppet->pinWeight(), 1.0f);

    c.puppet->stateSettings.killDuration = k.killDuration;
    c.puppet->Kill();
    EXPECT_EQ(c.puppet->state, PuppetState::Dead);
    EXPECT_EQ(c.puppet->mode, PuppetMode::Active);  // a kinematic puppet turns active to fall
    EXPECT_FALSE(torso->isKinematic);
    if (k.killDuration > 0) {
        Seconds(k.killDuration / 2);
        EXPECT_NEAR(c.puppet->pinWeight(), 0.5f, 1e-4f);
        EXPECT_NEAR(c.puppet->MusclePin(1), 0.5f, 1e-4f);
        EXPECT_TRUE(c.puppet->killing());
        EXPECT_NEAR(torso->transform().position().y, 20.0f, 0.05f) << "half-pinned bodies still hold";
        Seconds(k.killDuration / 2);
    }
    EXPECT_EQ(c.puppet->pinWeight(), 0.0f);
    EXPECT_FALSE(c.puppet->killing());

    const float y0 = torso->transform().position().y;
    Seconds(0.5);
    EXPECT_LT(torso->transform().position().y, y0 - 0.9f);  // free fall drops 1.23 m in 0.5 s
    EXPECT_LT(torso->velocity().y, -4.0f);
    // The character shows the ragdoll: its animated bones are where the bodies are.
    EXPECT_LT(glm::distance(c.torso->position(), c.puppet->MuscleBone(0)->position()), 1e-4f);
    EXPECT_LT(glm::distance(c.arm->position(), c.puppet->MuscleBone(1)->position()), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Durations, KillTest,
                         ::testing::Values(KillCase{0.0f, PuppetMode::Active}, KillCase{1.0f, PuppetMode::Kinematic},
                                           KillCase{5.0f, PuppetMode::Active}));

// ---- Kinematic mode ---------------------------------------------------------------------------

TEST_F(RagdollTest, KinematicBodiesFollowTheirTargetsExactly) {
    Character c = Make({0, 1, 0}, PuppetMode::Kinematic);
    for (int frame = 0; frame < 60; ++frame) {
        // The "animation": the character walks and swings its arm.
        c.root->transform().SetPosition({0.05f * float(frame), 1, 0});
        c.arm->SetLocalRotation(math::AngleAxis(40.0f * std::sin(0.2f * float(frame)), {1, 0, 0}));
        world.Step(kStep);
        for (int m = 0; m < 2; ++m) {
            Transform* bone = c.puppet->MuscleBone(m);
            Transform* target = c.puppet->MuscleTarget(m);
            ASSERT_LT(glm::distance(bone->position(), target->position()), 1e-5f) << "frame " << frame;
            ASSERT_GT(std::abs(glm::dot(bone->rotation(), target->rotation())), 1.0f - 1e-6f) << "frame " << frame;
            const BodyId body = c.puppet->MuscleBody(m)->body();
            ASSERT_TRUE(physics().IsKinematic(body));
        }
    }
    // The bodies were carried along: the service's pose is the last step's target pose.
    EXPECT_NEAR(physics().BodyPose(c.puppet->MuscleBody(0)->body()).position.x, 0.05f * 59, 1e-4f);
    EXPECT_EQ(c.puppet->mappingWeight(), 0.0f);
}

TEST_F(RagdollTest, TurningKinematicGivesTheTargetsTheirAnimatedPoseBackOverTheBlendTime) {
    Floor();
    Character c = Make({0, 1, 0}, PuppetMode::Active);
    const Vec3 armLocal = c.arm->localPosition();
    const Quat armTurn = c.arm->localRotation();
    c.puppet->SetBehaviour(PinBehaviour::Unpinned);
    Seconds(1.5);  // slumped on the floor; the targets show it
    ASSERT_LT(c.torso->position().y, 0.6f);

    c.puppet->blendTime = 1.0f;
    c.puppet->SetMode(PuppetMode::Kinematic);
    Seconds(0.5);
    EXPECT_NEAR(c.puppet->mappingWeight(), 0.5f, 1e-3f);
    const float halfway = c.torso->position().y;
    EXPECT_GT(halfway, 0.5f);
    EXPECT_LT(halfway, 0.95f);  // between the slumped pose and the animated one at 1 m
    // The ragdoll bones are at the animated pose already.
    EXPECT_NEAR(c.puppet->MuscleBone(0)->position().y, 1.0f, 1e-5f);
    Seconds(0.5);
    EXPECT_EQ(c.puppet->mappingWeight(), 0.0f);
    EXPECT_NEAR(c.torso->position().y, 1.0f, 1e-5f);
    // Bones no clip writes keep their own pose, not the ragdoll's.
    EXPECT_LT(glm::distance(c.arm->localPosition(), armLocal), 1e-5f);
    EXPECT_GT(std::abs(glm::dot(c.arm->localRotation(), armTurn)), 1.0f - 1e-6f);
}

// ---- Pins, forces and strikes -----------------------------------------------------------------

TEST_F(RagdollTest, PinnedBodiesHoldTheirTargetsAndUnpinnedOnesAreFree) {
    Character c = Make({0, 10, 0}, PuppetMode::Active);
    Rigidbody* arm = c.puppet->MuscleBody(1);
    Seconds(1.0);
    EXPECT_LT(glm::distance(arm->transform().position(), c.arm->position()), 0.02f);

    c.puppet->SetBehaviour(PinBehaviour::Unpinned);
    EXPECT_EQ(c.puppet->pinWeight(), 0.0f);
    EXPECT_EQ(c.puppet->MusclePin(1), 0.0f);
    EXPECT_EQ(c.puppet->state, PuppetState::Alive);
    Seconds(0.5);
    EXPECT_LT(arm->transform().position().y, 10.0f + 0.25f - 0.9f);
    // Unpinned bodies still hang together.
    const Pose torso = physics().BodyPose(c.puppet->MuscleBody(0)->body());
    EXPECT_LT(glm::distance(torso.position + torso.rotation * Vec3(0.3f, 0.25f, 0), arm->transform().position()),
              0.03f);

    c.puppet->SetBehaviour(PinBehaviour::Pinned);  // back to the animated pose, which stayed up there
    Seconds(1.5);
    EXPECT_LT(glm::distance(arm->transform().position(), Vec3(0.3f, 10.25f, 0)), 0.05f);
}

TEST_F(RagdollTest, ForceAtAMuscleMovesThatBodyAndAStrikeUnpinsIt) {
    Character c = Make({0, 10, 0}, PuppetMode::Active);
    Seconds(0.2);
    Rigidbody* torso = c.puppet->MuscleBody(0);
    Rigidbody* arm = c.puppet->MuscleBody(1);

    // Unpinned: a force on the arm throws the arm, and the torso less.
    c.puppet->SetBehaviour(PinBehaviour::Unpinned);
    EXPECT_EQ(c.puppet->AddForceAtMuscle(1, {0, 0, 2000}), PuppetStatus::Ok);
    Frames(1);
    EXPECT_GT(arm->velocity().z, 5.0f);
    EXPECT_LT(torso->velocity().z, arm->velocity().z);
    EXPECT_EQ(c.puppet->AddForceAtMuscle(2, {0, 0, 1}), PuppetStatus::NoSuchMuscle);

    // Alive and pinned again: a strike lets only the struck muscle go and pushes it.
    c.puppet->SetBehaviour(PinBehaviour::Pinned);
    Seconds(1.0);
    EXPECT_EQ(c.puppet->Strike(0, 10, {0, 0, 100}, c.torso->position()), PuppetStatus::NotStrikeable);
    EXPECT_EQ(c.puppet->Strike(1, 10, {0, 4000, 0}, c.arm->position()), PuppetStatus::Ok);
    EXPECT_EQ(c.puppet->MusclePin(1), 0.0f);
    EXPECT_EQ(c.puppet->MusclePin(0), 1.0f);
    Frames(1);
    EXPECT_GT(arm->velocity().y, 5.0f);
    Seconds(1.0);
    EXPECT_LT(glm::distance(torso->transform().position(), c.torso->position()), 0.05f);  // still pinned
    c.puppet->Kill();
    c.puppet->Resurrect();
    EXPECT_EQ(c.puppet->MusclePin(1), 1.0f);  // life brings the pins back
}

TEST_F(RagdollTest, HingeMusclesBendOnlyWithinTheirRangeByTheRightHandRule) {
    RagdollMuscle knee;
    knee.joint = MuscleJoint::Hinge;
    knee.axis = {1, 0, 0};
    knee.swingAxis = {0, -1, 0};
    knee.lowerAngle = 0;
    knee.upperAngle = 90;
    for (float spin : {12.0f, -12.0f}) {
        physics().SetGravity(Vec3(0));
        Character c = Make({0, 10, 0}, PuppetMode::Active, knee);
        Rigidbody* torso = c.puppet->MuscleBody(0);
        torso->freezePositionX = torso->freezePositionY = torso->freezePositionZ = true;
        torso->freezeRotationX = torso->freezeRotationY = torso->freezeRotationZ = true;
        c.puppet->SetBehaviour(PinBehaviour::Unpinned);
        Frames(2);
        c.puppet->MuscleBody(1)->SetAngularVelocity({spin, 0, 0});
        float least = 0, most = 0;
        for (int i = 0; i < 40; ++i) {
            Frames(1);
            const float bend = BendAboutX(c.puppet->MuscleBone(0)->rotation(), c.puppet->MuscleBone(1)->rotation());
            least = std::min(least, bend);
            most = std::max(most, bend);
        }
        if (spin > 0) {
            EXPECT_GT(most, 60.0f);
            EXPECT_LT(most, 100.0f);
        } else {
            EXPECT_GT(least, -10.0f) << "bent the wrong way";
        }
        world.Destroy(c.root);
        Frames(1);
    }
}

// ---- The humanoid's ragdoll -------------------------------------------------------------------

TEST_F(RagdollTest, HumanoidRagdollJoinsTheRightBonesAndSettlesOnTheGround) {
    Floor();
    const RigDescription rig = RigDescription::Humanoid();
    Object* character = world.CreateObject("Zombie");
    BuildRig(world, character->transform(), rig);
    ApplySkin(world, character->transform(), rig, RigDescription::HumanoidSkin(rig));
    RagdollPuppet* puppet = BuildHumanoidRagdoll(world, *character, character->transform(), rig,
                                                 {.mode = PuppetMode::Kinematic});
    ASSERT_NE(puppet, nullptr);
    ASSERT_EQ(puppet->muscleCount(), 16);
    Frames(2);

    // The muscles are numbered as the game expects and hang from their rig parents.
    const char* names[16] = {"Hips", "UpperLeg.L", "LowerLeg.L", "Foot.L", "UpperLeg.R", "LowerLeg.R",
                             "Foot.R", "Spine", "UpperArm.L", "LowerArm.L", "Hand.L", "UpperArm.R",
                             "LowerArm.R", "Hand.R", "Head", "Chest"};
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_NE(puppet->MuscleTarget(i), nullptr);
        EXPECT_EQ(puppet->MuscleTarget(i)->object().name(), names[i]);
        EXPECT_EQ(puppet->MuscleBone(i)->object().name(), names[i]);
        EXPECT_NE(puppet->MuscleBone(i), puppet->MuscleTarget(i));
        ASSERT_NE(puppet->MuscleBody(i), nullptr);
        const int rigParent = rig.bones()[size_t(rig.Find(names[i]))].parent;
        const int parent = puppet->muscles[size_t(i)].parent;
        if (rigParent < 0) {
            EXPECT_EQ(parent, -1);
            EXPECT_FALSE(puppet->JointOf(i).id);
            continue;
        }
        ASSERT_GE(parent, 0);
        EXPECT_EQ(puppet->MuscleTarget(parent)->object().name(), rig.bones()[size_t(rigParent)].name);
        const MuscleJointInfo joint = puppet->JointOf(i);
        EXPECT_TRUE(physics().Contains(joint.id));
        EXPECT_EQ(joint.body, puppet->MuscleBody(i)->body());
        EXPECT_EQ(joint.connected, puppet->MuscleBody(parent)->body());
    }
    for (int hinge : {2, 3, 5, 6, 9, 12}) EXPECT_EQ(puppet->muscles[size_t(hinge)].joint, MuscleJoint::Hinge);

    // Dead on the spot: it crumples onto the floor in one piece, nothing flung, and calms down.
    puppet->stateSettings.killDuration = 0;
    puppet->Kill();
    float fastest = 0, fastestLate = 0, widestGap = 0;
    for (int frame = 1; frame <= 150; ++frame) {
        Frames(1);
        for (int i = 0; i < 16; ++i) {
            const float speed = glm::length(puppet->MuscleBody(i)->velocity());
            fastest = std::max(fastest, speed);
            if (frame > 100) fastestLate = std::max(fastestLate, speed);
            const int parent = puppet->muscles[size_t(i)].parent;
            if (parent < 0) continue;
            // A joint holds when the bone's origin stays at its rest place in its parent's frame.
            const Transform* p = puppet->MuscleBone(parent);
            const Vec3 socket = p->position() + p->rotation() * rig.bones()[size_t(rig.Find(names[i]))].restPosition;
            widestGap = std::max(widestGap, glm::distance(socket, puppet->MuscleBone(i)->position()));
        }
    }
    EXPECT_LT(fastest, 8.0f);       // falling from standing height, nothing flung
    EXPECT_LT(fastestLate, 0.5f);   // after 2 s only small settling moves
    EXPECT_LT(widestGap, 0.08f);    // joints stretch a little when it lands on folded knees
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(names[i]);
        const Vec3 at = puppet->MuscleBone(i)->position();
        EXPECT_GT(at.y, -0.02f);
        EXPECT_LT(at.y, 0.6f);  // lying down
        EXPECT_LT(glm::length(Vec3(at.x, 0, at.z)), 2.0f);
        // The character lies where its ragdoll lies.
        EXPECT_LT(glm::distance(puppet->MuscleTarget(i)->position(), at), 1e-4f);
    }
}

TEST_F(RagdollTest, PinnedHumanoidFollowsItsWalkingAnimation) {
    // Two walkers in place, one a puppet (active, alive, pinned) and one plain: the puppet's
    // bodies, and so what the puppet's character shows, stay close to the plain walker's pose.
    Floor();
    const RigDescription rig = RigDescription::Humanoid();
    AnimationController controller;
    controller.AddClip(clipgen::Walk(rig));
    LayerSpec base;
    StateSpec walk;
    walk.name = "Walk";
    walk.motion.clip = "Walk";
    base.states.push_back(walk);
    controller.AddLayer(base);
    auto shared = std::make_shared<AnimationController>(std::move(controller));
    ASSERT_FALSE(shared->Build());
    const Vec3 apart{2, 0, 0};
    Object* plain = world.CreateObject("Plain");
    Object* puppeted = world.CreateObject("Puppeted");
    puppeted->transform().SetPosition(apart);
    for (Object* o : {plain, puppeted}) {
        BuildRig(world, o->transform(), rig);
        o->AddComponent<Animator>()->SetController(shared);
    }
    RagdollPuppet* puppet = BuildHumanoidRagdoll(world, *puppeted, puppeted->transform(), rig,
                                                 {.mode = PuppetMode::Active});
    ASSERT_NE(puppet, nullptr);
    float farthest = 0, farthestFoot = 0, widestTurn = 0;
    for (int frame = 1; frame <= 100; ++frame) {
        Frames(1);
        if (frame < 25) continue;  // the first steps catch up with the animation
        for (int i = 0; i < 16; ++i) {
            const Transform* reference = plain->transform().Find(rig.PathOf(puppet->MuscleTarget(i)->object().name()));
            const Transform* shown = puppet->MuscleTarget(i);
            const float off = glm::distance(shown->position(), reference->position() + apart);
            float& worst = i == 3 || i == 6 ? farthestFoot : farthest;
            worst = std::max(worst, off);
            widestTurn = std::max(widestTurn, math::Angle(shown->rotation(), reference->rotation()));
        }
    }
    EXPECT_EQ(puppet->mappingWeight(), 1.0f);  // what is shown is the ragdoll
    EXPECT_LT(farthest, 0.04f);
    EXPECT_LT(farthestFoot, 0.1f);  // the floor holds up feet the clip dips into it
    EXPECT_LT(widestTurn, 12.0f);
}

// ---- Bodies on demand -------------------------------------------------------------------------

TEST_F(RagdollTest, OnDemandBodiesExistOnlyWhileTheRagdollShowsAndTakeOverFromTheAnimatedPose) {
    // A humanoid whose ragdoll lives beside the rig (a skin that may be hidden): kinematic, it has
    // no bodies; killed, its bodies start where the animated bones are; at rest they go and the
    // shown body keeps its pose and moves with the character's object.
    Floor();
    const RigDescription rig = RigDescription::Humanoid();
    Object* character = world.CreateObject("Character");
    Object* skin = world.CreateObject("Skin", &character->transform());
    BuildRig(world, skin->transform(), rig);
    RagdollPuppet* puppet = BuildHumanoidRagdoll(
        world, *character, skin->transform(), rig,
        {.mode = PuppetMode::Kinematic, .containerParent = &character->transform(), .bodiesOnDemand = true});
    ASSERT_NE(puppet, nullptr);
    ASSERT_TRUE(puppet->bodies);
    EXPECT_EQ(puppet->MuscleBone(0)->parent()->parent(), &character->transform()) << "beside the skin";
    puppet->restAfterKill = 2.0f;
    Frames(3);
    EXPECT_FALSE(puppet->bodiesLive());
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(puppet->MuscleBody(i)->body());

    // The animation has moved the arm since the ragdoll was built: the takeover starts there.
    Transform* arm = puppet->MuscleTarget(8);
    arm->SetLocalRotation(math::FromEuler({-80, 0, 0}));
    const Vec3 hand = puppet->MuscleTarget(10)->position();
    puppet->stateSettings.killDuration = 0;
    puppet->Kill();
    EXPECT_TRUE(puppet->bodiesLive());
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(puppet->MuscleBody(i)->body());
    EXPECT_LT(glm::distance(puppet->MuscleBone(10)->position(), hand), 1e-4f);
    Frames(1);
    EXPECT_LT(glm::distance(puppet->MuscleTarget(10)->position(), hand), 0.02f) << "no jump at the takeover";

    Seconds(2.0);
    EXPECT_TRUE(puppet->resting());
    EXPECT_FALSE(puppet->bodiesLive());
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(puppet->MuscleBody(i)->body());
    const Vec3 lying = puppet->MuscleTarget(0)->position();
    character->transform().SetPosition(character->transform().position() + Vec3(0, -1, 0));
    Frames(1);
    EXPECT_LT(glm::distance(puppet->MuscleTarget(0)->position(), lying + Vec3(0, -1, 0)), 1e-3f)
        << "a resting body moves with its object";
    // An animator that writes the rig again does not take the resting pose away.
    puppet->MuscleTarget(8)->SetLocalRotation(math::FromEuler({0, 0, 90}));
    Frames(1);
    EXPECT_LT(glm::distance(puppet->MuscleTarget(10)->position(), puppet->MuscleBone(10)->position()), 1e-3f);

    // Brought back and kinematic again, the bodies go and the animated pose shows.
    puppet->Resurrect();
    puppet->SetMode(PuppetMode::Kinematic);
    Frames(2);
    EXPECT_FALSE(puppet->bodiesLive());
    EXPECT_EQ(puppet->mappingWeight(), 0.0f);
}

// ---- Authored puppets -------------------------------------------------------------------------

TEST_F(RagdollTest, AuthoredPuppetLoadsItsMusclesAndDiesByName) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(::testing::TempDir()) / ("ragdoll_templates_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Dummy.json") << R"({
  "kind": "template",
  "root": {
    "name": "Dummy", "position": [0, 10, 0],
    "components": [
      { "type": "RagdollPuppet", "mode": "Kinematic", "blendTime": 1, "stateSettings": { "killDuration": 1 },
        "pinStrength": 0.8,
        "muscles": [
          { "bone": "Ragdoll/Body", "target": "Rig/Body", "joint": "None" },
          { "bone": "Ragdoll/Leg", "target": "Rig/Body/Leg", "parent": 0, "joint": "Hinge",
            "axis": [1, 0, 0], "lowerAngle": -2, "upperAngle": 120, "pinWeight": 0.5, "strikeable": true } ] }
    ],
    "children": [
      { "name": "Rig", "children": [ { "name": "Body", "children": [ { "name": "Leg", "position": [0, -0.4, 0] } ] } ] },
      { "name": "Ragdoll", "children": [
        { "name": "Body", "components": [ { "type": "Rigidbody", "mass": 5, "isKinematic": true },
                                          { "type": "BoxCollider", "size": [0.3, 0.5, 0.2] } ] },
        { "name": "Leg", "position": [0, -0.4, 0],
          "components": [ { "type": "Rigidbody", "mass": 2, "isKinematic": true },
                          { "type": "CapsuleCollider", "radius": 0.05, "height": 0.4, "center": [0, -0.2, 0] } ] } ] }
    ]
  }
})";
    World authored(WorldOptions{dir});
    testing::InstallBulletPhysics(authored);
    InstallAnimation(authored);
    RegisterRagdollTypes(authored.types());
    Object* dummy = authored.Instantiate("Dummy");
    fs::remove_all(dir);
    auto* puppet = dummy->GetComponent<RagdollPuppet>();
    ASSERT_NE(puppet, nullptr);
    ASSERT_EQ(puppet->muscleCount(), 2);
    EXPECT_EQ(puppet->mode, PuppetMode::Kinematic);
    EXPECT_EQ(puppet->stateSettings.killDuration, 1.0f);
    EXPECT_EQ(puppet->MuscleTarget(1), dummy->transform().Find("Rig/Body/Leg"));
    EXPECT_EQ(puppet->MuscleBone(1), dummy->transform().Find("Ragdoll/Leg"));
    EXPECT_EQ(puppet->muscles[1].joint, MuscleJoint::Hinge);
    EXPECT_TRUE(puppet->muscles[1].strikeable);
    testing::RunFrames(authored, 2, kStep);
    EXPECT_TRUE(authored.GetService<PhysicsService>()->Contains(puppet->JointOf(1).id));

    EXPECT_TRUE(puppet->Call("Kill"));
    EXPECT_EQ(puppet->state, PuppetState::Dead);
    testing::RunFrames(authored, 25, kStep);
    EXPECT_NEAR(puppet->pinWeight(), 0.5f, 1e-4f);
    EXPECT_NEAR(puppet->MusclePin(1), 0.25f, 1e-4f);
    testing::RunFrames(authored, 50, kStep);
    EXPECT_LT(puppet->MuscleBone(0)->position().y, 9.0f);
}

}  // namespace
}  // namespace sw
