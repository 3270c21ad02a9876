// Tweens, timelines and IK on scene objects: a new tween on the same property replaces the
// running one and a paused game holds scaled tweens; timeline signals reach their objects'
// operations at their times; aim and look-at solvers bend the animated pose by their weight
// without accumulating; a skin swap re-dresses a rig.
#include <gtest/gtest.h>

#include "platform/animation/aim_solver.h"
#include "platform/animation/animation_install.h"
#include "platform/animation/look_at_solver.h"
#include "platform/animation/rig_builder.h"
#include "platform/animation/rig_part.h"
#include "platform/animation/timeline_asset.h"
#include "platform/animation/timeline_player.h"
#include "platform/animation/tweener.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"
#include "support/world_runner.h"

namespace sw {
namespace {

class Spawner : public Component {
public:
    std::vector<std::string> calls;
    void Spawn(int n) { calls.push_back("Spawn " + std::to_string(n) + " at " + std::to_string(world().clock().frameCount())); }
    void Setup(Object* o) { calls.push_back(std::string("Setup ") + (o ? o->name() : "none")); }
    void Next() { calls.push_back("Next at " + std::to_string(world().clock().frameCount())); }
    static void Describe(TypeBuilder<Spawner>& t) {
        t.Op("SpawnZombie", &Spawner::Spawn);
        t.Op("SetupZS", &Spawner::Setup);
        t.Op("ExecuteNextEvent", &Spawner::Next);
    }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        InstallAnimation(world);
        RegisterComponent<Spawner>(world.types(), "Spawner");
    }
    World world;
};

TEST_F(SceneTest, NewTweenOnTheSamePropertyReplacesTheRunningOne) {
    Object* target = world.CreateObject("AimTarget");
    Tweener& tw = Tweener::Of(*target);
    EXPECT_EQ(&Tweener::Of(*target), &tw);
    Tweener::Options o;  // 1 s, ease out quad
    int first = tw.MoveToLocal(Vec3{1, 0, 0}, o);
    testing::RunFrames(world, 30);
    EXPECT_NEAR(target->transform().localPosition().x, 0.75f, 1e-3f);
    int second = tw.MoveToLocal(Vec3{0, 2, 0}, o);  // the next shot's jitter, before the first ended
    EXPECT_FALSE(tw.IsRunning(first));
    testing::RunFrames(world, 30);
    Vec3 p = target->transform().localPosition();
    EXPECT_NEAR(p.x, 0.75f * 0.25f, 1e-3f);  // from where the first stopped, three quarters of the way
    EXPECT_NEAR(p.y, 1.5f, 1e-3f);
    testing::RunFrames(world, 40);
    EXPECT_FALSE(tw.IsRunning(second));
    EXPECT_NEAR(target->transform().localPosition().y, 2.0f, 1e-5f);
}

TEST_F(SceneTest, ScaledTweensHoldWhilePausedAndAFullTurnLoops) {
    Object* prop = world.CreateObject("Prop");
    Tweener::Options turn;
    turn.duration = 5.0f;
    turn.easing = Easing::Linear;
    turn.loop = TweenLoop::Restart;
    Tweener::Of(*prop).RotateBy(Vec3{0, 360, 0}, turn);
    testing::RunSeconds(world, 1.25);
    EXPECT_NEAR(prop->transform().eulerAngles().y, 90.0f, 0.1f);
    world.clock().SetTimeScale(0.0f);
    testing::RunSeconds(world, 2.0);
    EXPECT_NEAR(prop->transform().eulerAngles().y, 90.0f, 0.1f);
    world.clock().SetTimeScale(1.0f);
    testing::RunSeconds(world, 5.0);
    EXPECT_NEAR(prop->transform().eulerAngles().y, 90.0f, 0.2f);  // one more full turn
    EXPECT_TRUE(Tweener::Of(*prop).IsTweening());
}

TEST_F(SceneTest, TimelineSignalsCallOperationsOnTheirObjectsAtTheirTimes) {
    Object* director = world.CreateObject("CutScene");
    Object* spawner = world.CreateObject("Spawner", &director->transform());
    auto* sp = spawner->AddComponent<Spawner>();
    Object* manager = world.CreateObject("GamePlayManager");
    auto* own = director->AddComponent<Spawner>();
    auto tl = ParseTimelineJson(R"({ "duration": 1, "signals": [
        { "t": 0.51, "object": "Spawner", "op": "SpawnZombie", "int": 3 },
        { "t": 0.25, "object": "Spawner", "op": "SetupZS", "objectArg": "GamePlayManager" },
        { "t": 1, "op": "ExecuteNextEvent" } ] })");
    ASSERT_FALSE(tl.error);
    auto* player = director->AddComponent<TimelinePlayer>();
    player->Play(tl.timeline);
    EXPECT_TRUE(player->isPlaying());
    testing::RunFrames(world, 70);
    // Frame n ends at n/60 s; a signal at t fires in the frame whose step passes t (0.51 s: frame 31),
    // the one at the end in the frame that reaches the end.
    EXPECT_EQ(sp->calls, (std::vector<std::string>{"Setup GamePlayManager", "Spawn 3 at 31"}));
    EXPECT_EQ(own->calls, (std::vector<std::string>{"Next at 60"}));
    EXPECT_FALSE(player->isPlaying());
    (void)manager;

    player->Play(tl.timeline);
    testing::RunFrames(world, 20);  // past SetupZS at 0.25 s, short of SpawnZombie
    player->Stop();
    testing::RunFrames(world, 60);
    EXPECT_EQ(sp->calls.size(), 3u);  // only SetupZS again, before the stop
}

// A chain of two bones standing up +y with an aim point at its tip, looking along +z.
struct Chain {
    Transform* spine;
    Transform* chest;
    Transform* tip;
};

Chain MakeChain(World& w) {
    Object* root = w.CreateObject("Rig");
    Object* spine = w.CreateObject("Spine", &root->transform());
    Object* chest = w.CreateObject("Chest", &spine->transform());
    chest->transform().SetLocalPosition(Vec3{0, 0.5f, 0});
    Object* tip = w.CreateObject("Tip", &chest->transform());
    tip->transform().SetLocalPosition(Vec3{0, 0.3f, 0});
    return {&spine->transform(), &chest->transform(), &tip->transform()};
}

TEST_F(SceneTest, AimSolverTurnsTheChainTowardTheTargetByItsWeightWithoutAccumulating) {
    Chain c = MakeChain(world);
    Object* target = world.CreateObject("Target");
    target->transform().SetPosition(Vec3{5, 0.8f, 5});  // 45 deg to the right, at tip height
    auto* aim = c.spine->object().AddComponent<AimSolver>();
    aim->SetBones({c.spine, c.chest});
    aim->aimTransform = c.tip;
    aim->target = &target->transform();
    auto aimError = [&] {
        Vec3 want = target->transform().position() - c.tip->position();
        return math::Angle(c.tip->forward(), want);
    };
    testing::RunFrames(world, 3);
    EXPECT_LT(aimError(), 0.5f);
    float spineYaw = math::DeltaAngle(0.0f, c.spine->localEulerAngles().y);
    EXPECT_GT(spineYaw, 5.0f);    // the spine took part of the turn
    EXPECT_LT(spineYaw, 44.0f);
    testing::RunFrames(world, 30);
    EXPECT_NEAR(math::DeltaAngle(0.0f, c.spine->localEulerAngles().y), spineYaw, 0.01f);  // no creep

    aim->SetWeight(0.5f);
    testing::RunFrames(world, 1);
    EXPECT_NEAR(math::Angle(c.tip->forward(), math::kForward), 22.5f, 1.0f);
    aim->SetEnabled(false);
    EXPECT_NEAR(math::Angle(c.tip->forward(), math::kForward), 0.0f, 1e-3f);  // back to the animated pose
}

TEST_F(SceneTest, LookAtSolverTurnsTheHeadAndSomeOfTheSpine) {
    Chain c = MakeChain(world);
    Object* target = world.CreateObject("Target");
    target->transform().SetPosition(Vec3{-3, 0.8f, 3});  // 45 deg to the left
    auto* look = c.spine->object().AddComponent<LookAtSolver>();
    look->head = c.tip;
    look->spine = c.spine;
    look->bodyWeight = 0.4f;
    look->target = &target->transform();
    testing::RunFrames(world, 1);
    Vec3 want = target->transform().position() - c.tip->position();
    EXPECT_LT(math::Angle(c.tip->forward(), want), 0.5f);
    EXPECT_NEAR(math::DeltaAngle(0.0f, c.spine->localEulerAngles().y), -0.4f * 45.0f, 1.5f);
    look->maxDegrees = 20.0f;
    testing::RunFrames(world, 1);
    EXPECT_NEAR(math::Angle(c.tip->forward(), math::kForward), 20.0f, 0.5f);
}

TEST_F(SceneTest, RigBuildsBonesAndASkinSwapRedressesThem) {
    RigDescription rig = RigDescription::Humanoid();
    Object* root = world.CreateObject("Zombie");
    auto bones = BuildRig(world, root->transform(), rig);
    ASSERT_EQ(bones.size(), 16u);
    EXPECT_EQ(root->transform().Find(rig.PathOf("Hand.L")), bones[static_cast<size_t>(rig.Find("Hand.L"))]);
    EXPECT_NEAR(bones[static_cast<size_t>(rig.Find("Foot.R"))]->position().y, 0.05f, 1e-4f);

    RigSkin plain = RigDescription::HumanoidSkin(rig, Color{0.5f, 0.7f, 0.5f, 1});
    ApplySkin(world, root->transform(), rig, plain);
    auto parts = root->GetComponentsInChildren<RigPart>();
    ASSERT_EQ(parts.size(), 16u);
    EXPECT_EQ(parts[0]->transform().object().name(), "Hips");  // parts sit on their bones
    Transform* head = bones[static_cast<size_t>(rig.Find("Head"))];
    RigPart* headPart = head->object().GetComponent<RigPart>();
    ASSERT_NE(headPart, nullptr);
    EXPECT_NEAR(Vec3(headPart->localToWorld()[3]).y, head->position().y + 0.12f, 1e-4f);

    RigSkin armoured = plain;
    armoured.parts.erase(armoured.parts.begin() + 3);  // no head part
    for (auto& p : armoured.parts) p.material = "Materials/Armour";
    ApplySkin(world, root->transform(), rig, armoured);
    parts = root->GetComponentsInChildren<RigPart>();
    ASSERT_EQ(parts.size(), 16u);  // the same components, re-dressed
    int drawn = 0;
    for (auto* p : parts)
        if (p->enabled()) {
            ++drawn;
            EXPECT_EQ(p->material, "Materials/Armour");
        }
    EXPECT_EQ(drawn, 15);
    EXPECT_FALSE(headPart->enabled());  // hidden, not destroyed
}

}  // namespace
}  // namespace sw
