// The controller evaluator without a scene: transition timing, triggers, hooks over long steps
// and loops, damped floats, override slots, root motion, layers, update modes, state events.
// Fixtures are tiny controllers built in code; clips drive "bone" position x with a value that
// names the clip (clip A writes 1, B writes 2, ...), so the pose shows who is playing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/controller_instance.h"

namespace sw {
namespace {

const PropertyBinding kBoneX{"bone", PropertyKind::LocalPosition, "", ""};

// Both keys carry the same value, so the pose does not depend on the clip's time and a blend shows
// its weights directly: 1.5 between clips writing 1 and 2 means half of each.
std::shared_ptr<AnimationClip> ConstClip(const std::string& name, float length, bool loop, float value,
                                         const std::string& path = "bone") {
    auto c = std::make_shared<AnimationClip>(name, length, loop);
    Curve& curve = c->AddTrack(PropertyBinding{path, PropertyKind::LocalPosition, "", ""});
    curve.AddKey(0.0f, Vec4{value, 0, 0, 0});
    curve.AddKey(length, Vec4{value, 0, 0, 0});
    c->Finalize();
    return c;
}

// State and clip names are given separately because they are used apart: Play and the transitions
// go by state name, overrides by clip name.
StateSpec ClipState(const std::string& name, const std::string& clip) {
    StateSpec s;
    s.name = name;
    s.motion.clip = clip;
    return s;
}

// The default duration of 0 makes a cut, which reports the old state's exit before the new state's
// entry. With a duration the order turns round: the target is entered when the fade starts and the
// source is left when it ends.
TransitionSpec To(const std::string& to, float duration = 0.0f) {
    TransitionSpec t;
    t.to = to;
    t.duration = duration;
    return t;
}

// Changes the spec in place and returns it, so calls can be nested, as in If(Exit(t, 0.25f),
// "Go"). The reference cannot bind to the temporary that To returns, so the spec needs a named
// variable first. Repeated calls add further conditions.
TransitionSpec& If(TransitionSpec& t, const std::string& param, ConditionMode mode = ConditionMode::If, float threshold = 0) {
    t.conditions.push_back(TransitionCondition{param, mode, threshold, -1});
    return t;
}

// exitTime counts in lengths of the state's clip, not in seconds: 0.8 on a 0.5 s clip is 0.4 s.
// The flag has to be set with it, so that an exit time is distinct from none.
TransitionSpec& Exit(TransitionSpec& t, float exitTime) {
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// Takes the controller by value and moves it into shared ownership before building, so callers
// pass std::move and must not use their own copy afterwards. A failed build is recorded with its
// pointer but does not stop the test.
std::shared_ptr<AnimationController> Build(AnimationController c) {
    auto sp = std::make_shared<AnimationController>(std::move(c));
    auto err = sp->Build();
    EXPECT_FALSE(err) << (err ? err->jsonPointer + ": " + err->reason : "");
    return sp;
}

// The whole binding is the key, so path and property kind must both match. A path that is not
// bound gives -1.
int BoneIndex(const ControllerInstance& inst, const std::string& path = "bone") {
    return inst.bindings().Find(PropertyBinding{path, PropertyKind::LocalPosition, "", ""});
}

// The path must be bound in this instance: a -1 from BoneIndex would turn into a huge index here.
// The value is that of the last evaluated pose, so a changed parameter or weight shows only after
// a step.
float BoneX(const ControllerInstance& inst, const std::string& path = "bone") {
    return inst.pose().values[static_cast<size_t>(BoneIndex(inst, path))].x;
}

// One event reduced to text, with the time in seconds from the start of the step at which it
// happened.
struct Seen {
    std::string what;  // "+State", "-State" or the hook's operation
    float offset;
};

// Events carry layer and state as indices, so the result must come from a step of this same
// instance. The names are copied out, which lets callers pass the temporary result of Step
// directly.
std::vector<Seen> Events(const ControllerInstance& inst, const AnimationStepResult& r) {
    std::vector<Seen> out;
    for (const auto& e : r.events) {
        const auto& st = inst.controller().layers()[static_cast<size_t>(e.layer)].states[static_cast<size_t>(e.state)];
        switch (e.kind) {
            case AnimationEventKind::StateEntered: out.push_back({"+" + st.name, e.offset}); break;
            case AnimationEventKind::StateExited: out.push_back({"-" + st.name, e.offset}); break;
            case AnimationEventKind::Hook: out.push_back({e.hook->operation, e.offset}); break;
        }
    }
    return out;
}

// Drops the offsets, for tests that care about the order alone.
std::vector<std::string> Names(const std::vector<Seen>& seen) {
    std::vector<std::string> out;
    for (const auto& s : seen) out.push_back(s.what);
    return out;
}

// A (1 s, held) -> B (2 s, looping) at exit time 0.5 with a 0.2 s cross-fade.
std::shared_ptr<AnimationController> ExitTimeController() {
    AnimationController c("ExitTime");
    c.AddClip(ConstClip("A", 1.0f, false, 1.0f));
    c.AddClip(ConstClip("B", 2.0f, true, 2.0f));
    LayerSpec base;
    base.states.push_back(ClipState("A", "A"));
    base.states.push_back(ClipState("B", "B"));
    TransitionSpec t = To("B", 0.2f);
    // Half of A's 1 s length, so the fade runs from 0.5 s to 0.7 s. The tests that use this
    // controller rely on these two moments.
    base.states[0].transitions.push_back(Exit(t, 0.5f));
    c.AddLayer(base);
    return Build(std::move(c));
}

TEST(ControllerTransitions, ExitTimeTransitionStartsAtItsTimeAndBlendsForItsDuration) {
    ControllerInstance inst(ExitTimeController());
    auto first = Events(inst, inst.Step(0.4f));
    // Entering the start state is reported by the first step.
    EXPECT_EQ(Names(first), (std::vector<std::string>{"+A"}));
    EXPECT_FALSE(inst.IsInTransition(0));
    EXPECT_FLOAT_EQ(BoneX(inst), 1.0f);

    auto second = Events(inst, inst.Step(0.2f));  // crosses 0.5 s at 0.1 s into the step
    ASSERT_EQ(Names(second), (std::vector<std::string>{"+B"}));
    EXPECT_NEAR(second[0].offset, 0.1f, 1e-5f);
    EXPECT_TRUE(inst.IsInTransition(0));
    LayerStatus s = inst.layerStatus(0);
    EXPECT_EQ(s.nextState, 1);
    // At 0.6 s, 0.1 s of the 0.2 s fade has passed.
    EXPECT_NEAR(s.transitionProgress, 0.5f, 1e-4f);
    EXPECT_NEAR(BoneX(inst), 1.5f, 1e-4f);  // half A, half B

    auto third = Events(inst, inst.Step(0.15f));  // the fade ends at 0.7 s, 0.1 s into the step
    ASSERT_EQ(Names(third), (std::vector<std::string>{"-A"}));
    EXPECT_NEAR(third[0].offset, 0.1f, 1e-5f);
    EXPECT_FALSE(inst.IsInTransition(0));
    EXPECT_EQ(inst.CurrentStateName(0), "B");
    // B has played since 0.5 s: 0.25 s of its 2 s.
    EXPECT_NEAR(inst.layerStatus(0).normalizedTime, 0.125, 1e-5);
    EXPECT_FLOAT_EQ(BoneX(inst), 2.0f);
}

TEST(ControllerTransitions, OneLongStepSpendsTheRestOfItsTimeInTheTransitionAndBeyond) {
    ControllerInstance inst(ExitTimeController());
    // The step is divided at 0.5 s and at 0.7 s instead of being handled as a whole, so each event
    // keeps its own offset and no time is lost between the states.
    auto seen = Events(inst, inst.Step(1.0f));
    ASSERT_EQ(Names(seen), (std::vector<std::string>{"+A", "+B", "-A"}));
    EXPECT_NEAR(seen[1].offset, 0.5f, 1e-5f);
    EXPECT_NEAR(seen[2].offset, 0.7f, 1e-5f);
    // B's clock starts with the fade at 0.5 s, not at its end, so at 1.0 s it has played 0.5 s of
    // its 2 s.
    EXPECT_NEAR(inst.layerStatus(0).normalizedTime, 0.5 / 2.0, 1e-5);
}

TEST(ControllerTransitions, ExitTimeBelowOneOnALoopWaitsForTheNextCrossing) {
    AnimationController c;
    c.AddParameter({"Go", ParameterKind::Bool});
    c.AddClip(ConstClip("Loop", 1.0f, true, 1.0f));
    c.AddClip(ConstClip("Next", 1.0f, true, 2.0f));
    LayerSpec base;
    base.states.push_back(ClipState("Loop", "Loop"));
    base.states.push_back(ClipState("Next", "Next"));
    TransitionSpec t = To("Next");
    If(Exit(t, 0.25f), "Go");
    // The state gets a copy, so the exit time and the condition must be on t before this line.
    base.states[0].transitions.push_back(t);
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    // An exit time is a moment to be crossed, not a threshold. At 0.5 the clip is already beyond
    // 0.25, yet setting Go now must not fire the transition at once.
    inst.Step(0.5f);  // past 0.25 with Go false
    inst.SetBool("Go", true);
    auto seen = Events(inst, inst.Step(1.0f));  // next crossing at 1.25 s, 0.75 s into the step
    ASSERT_EQ(Names(seen), (std::vector<std::string>{"-Loop", "+Next"}));
    EXPECT_NEAR(seen[0].offset, 0.75f, 1e-5f);
}

TEST(ControllerTriggers, ATriggerIsTakenOnceAndStaysSetUntilTaken) {
    AnimationController c;
    c.AddParameter({"Hit", ParameterKind::Trigger});
    c.AddClip(ConstClip("Idle", 1.0f, true, 1.0f));
    c.AddClip(ConstClip("Hit", 0.5f, false, 2.0f));
    c.AddClip(ConstClip("Again", 0.5f, false, 3.0f));
    LayerSpec base;
    base.states.push_back(ClipState("Idle", "Idle"));
    base.states.push_back(ClipState("Hit", "Hit"));
    base.states.push_back(ClipState("Again", "Again"));
    TransitionSpec toHit = To("Hit", 0.1f);
    base.states[0].transitions.push_back(If(toHit, "Hit"));
    TransitionSpec again = To("Again");
    base.states[1].transitions.push_back(If(again, "Hit"));
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));

    inst.SetTrigger("Hit");
    inst.Step(0.05f);
    EXPECT_TRUE(inst.IsInTransition(0));
    EXPECT_FALSE(inst.GetTrigger("Hit"));  // consumed by Idle -> Hit
    // These two steps finish the 0.1 s fade and leave time in Hit, so a trigger that was still set
    // would have moved the layer on to Again.
    inst.Step(0.1f);
    inst.Step(0.1f);
    EXPECT_EQ(inst.CurrentStateName(0), "Hit");  // not Again: one trigger, one transition

    // Set during a cross-fade, a trigger waits and is taken when the layer is free.
    inst.Play("Idle");
    inst.Step(0.01f);
    inst.SetTrigger("Hit");
    // Starts the fade from Idle to Hit and uses up the trigger just set. The one set next
    // therefore falls inside the fade, where nothing can take it yet.
    inst.Step(0.01f);
    inst.SetTrigger("Hit");
    EXPECT_TRUE(inst.IsInTransition(0));
    // About 0.09 s go to the rest of the fade and the remainder to Hit, so the end of the fade and
    // the cut to Again fall into one step.
    inst.Step(0.2f);  // the fade ends; the waiting trigger takes Hit -> Again
    EXPECT_EQ(inst.CurrentStateName(0), "Again");
    EXPECT_FALSE(inst.GetTrigger("Hit"));
}

TEST(ControllerTriggers, NonConsumingTransitionLeavesTheTriggerAndResetClearsIt) {
    AnimationController c;
    c.AddParameter({"Go", ParameterKind::Trigger});
    c.AddClip(ConstClip("A", 1.0f, true, 1.0f));
    c.AddClip(ConstClip("B", 1.0f, true, 2.0f));
    LayerSpec base;
    base.states.push_back(ClipState("A", "A"));
    base.states.push_back(ClipState("B", "B"));
    TransitionSpec t = To("B");
    // The transition still needs Go to be set, but taking it does not clear the trigger. B has no
    // way out, so the trigger left standing cannot cause another transition here.
    t.consumesTriggers = false;
    base.states[0].transitions.push_back(If(t, "Go"));
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    inst.SetTrigger("Go");
    inst.Step(0.1f);
    EXPECT_EQ(inst.CurrentStateName(0), "B");
    EXPECT_TRUE(inst.GetTrigger("Go"));
    inst.ResetTrigger("Go");
    EXPECT_FALSE(inst.GetTrigger("Go"));
}

// One looping clip with four hooks, or a held shot clip whose last frame carries a hook.
std::shared_ptr<AnimationController> HookController() {
    AnimationController c;
    c.AddParameter({"Shot", ParameterKind::Trigger});
    // The hook at 0 lies on the loop point and is the one most easily fired twice or missed; the
    // others divide the second into equal parts.
    auto walk = ConstClip("Walk", 1.0f, true, 1.0f);
    walk->AddHook(0.0f, "A");
    walk->AddHook(0.25f, "B");
    walk->AddHook(0.5f, "C");
    walk->AddHook(0.75f, "D");
    auto shot = ConstClip("Shot", 0.5f, false, 2.0f);
    shot->AddHook(0.1f, "ShootEffect");
    shot->AddHook(0.5f, "AnimShootLockFalse");
    // ConstClip has already finalized both clips, so the hooks added since then call for a second
    // pass.
    walk->Finalize();
    shot->Finalize();
    c.AddClip(walk);
    c.AddClip(shot);
    LayerSpec base;
    base.states.push_back(ClipState("Walk", "Walk"));
    base.states.push_back(ClipState("Shot", "Shot"));
    TransitionSpec in = To("Shot", 0.1f);
    base.states[0].transitions.push_back(If(in, "Shot"));
    TransitionSpec out = To("Walk", 0.2f);
    base.states[1].transitions.push_back(Exit(out, 0.8f));  // leaves before the clip's end
    c.AddLayer(base);
    return Build(std::move(c));
}

// Filters on the sign that Events puts before state names, so a hook whose operation began with +
// or - would be dropped too.
std::vector<std::string> HookNames(const std::vector<Seen>& seen) {
    std::vector<std::string> out;
    for (const auto& s : seen)
        if (s.what[0] != '+' && s.what[0] != '-') out.push_back(s.what);
    return out;
}

TEST(ControllerHooks, HooksFireOnceEachInOrderAcrossALongFrameAndTheLoop) {
    ControllerInstance inst(HookController());
    EXPECT_EQ(HookNames(Events(inst, inst.Step(0.3f))), (std::vector<std::string>{"A", "B"}));
    // Goes from 0.3 s to 2.3 s in one step, over two loop points and two full sets of hooks.
    auto seen = Events(inst, inst.Step(2.0f));
    EXPECT_EQ(HookNames(seen), (std::vector<std::string>{"C", "D", "A", "B", "C", "D", "A", "B"}));
    // Offsets count from the start of the step and do not wrap with the clip. The layer stays in
    // Walk, so seen holds hooks only.
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].offset, seen[i - 1].offset);
    // C sits at 0.5 s and the step began at 0.3 s.
    EXPECT_NEAR(seen.front().offset, 0.2f, 1e-5f);
    // A step of no length covers no time and must not repeat a hook.
    EXPECT_TRUE(HookNames(Events(inst, inst.Step(0.0f))).empty());

    // Many small steps see every hook exactly once too.
    ControllerInstance small(HookController());
    std::vector<std::string> all;
    // The end lies between D at 1.75 s and the next A at 2 s, so rounding in the summed steps
    // cannot change the number of hooks seen.
    for (int i = 0; i < 110; ++i)  // 1.83 s
        for (auto& n : HookNames(Events(small, small.Step(1.0f / 60.0f)))) all.push_back(n);
    EXPECT_EQ(all, (std::vector<std::string>{"A", "B", "C", "D", "A", "B", "C", "D"}));
}

TEST(ControllerHooks, SourceStateHooksStillFireDuringTheCrossFadeOut) {
    ControllerInstance inst(HookController());
    inst.Step(0.1f);  // walk: A
    // Set once, so Shot plays once in the second that follows and each of its hooks can be counted
    // against 1, although Walk comes back and loops.
    inst.SetTrigger("Shot");
    std::vector<std::string> all;
    for (int i = 0; i < 60; ++i)
        for (auto& n : HookNames(Events(inst, inst.Step(1.0f / 60.0f)))) all.push_back(n);
    // Shot leaves at 0.4 s into the 0.5 s clip with a 0.2 s fade: its end hook fires in the fade.
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(std::count(all.begin(), all.end(), "ShootEffect"), 1);
    EXPECT_EQ(std::count(all.begin(), all.end(), "AnimShootLockFalse"), 1);
    auto shoot = std::find(all.begin(), all.end(), "ShootEffect");
    auto lock = std::find(all.begin(), all.end(), "AnimShootLockFalse");
    // Vector iterators compare by position, so this checks that the hook at 0.1 s came before the
    // one at the clip's end.
    EXPECT_LT(shoot, lock);
}

TEST(ControllerHooks, LayerAtZeroWeightFiresNoHooks) {
    AnimationController c;
    auto loop = ConstClip("Loop", 1.0f, true, 1.0f);
    loop->AddHook(0.5f, "Base");
    auto upper = ConstClip("Upper", 1.0f, true, 2.0f);
    upper->AddHook(0.5f, "Upper");
    loop->Finalize();
    upper->Finalize();
    c.AddClip(loop);
    c.AddClip(upper);
    LayerSpec base;
    base.states.push_back(ClipState("Loop", "Loop"));
    LayerSpec top;
    top.states.push_back(ClipState("Upper", "Upper"));
    c.AddLayer(base);
    c.AddLayer(top);
    ControllerInstance inst(Build(std::move(c)));
    // Both hooks lie at 0.5 s. The tie goes by layer order, the base layer first.
    EXPECT_EQ(HookNames(Events(inst, inst.Step(1.0f))), (std::vector<std::string>{"Base", "Upper"}));
    // The state on the upper layer stays as it is; the weight alone silences its hook.
    inst.SetLayerWeight(1, 0.0f);
    EXPECT_EQ(HookNames(Events(inst, inst.Step(1.0f))), (std::vector<std::string>{"Base"}));
}

TEST(ControllerParameters, DampedFloatFollowsACriticallyDampedSpring) {
    AnimationController c;
    c.AddParameter({"Speed", ParameterKind::Float});
    c.AddClip(ConstClip("A", 1.0f, true, 1.0f));
    LayerSpec base;
    base.states.push_back(ClipState("A", "A"));
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    // x(t) = 1 - (1 + w t) e^(-w t), w = 2 / dampTime: the smoothing time of the usual smooth-damp.
    const float damp = 0.5f, dt = 1.0f / 60.0f, w = 2.0f / damp;
    float last = 0;
    for (int i = 1; i <= 90; ++i) {
        // Each call moves the value on by the dt it is given. No Step is needed in between, and
        // this test never makes one.
        inst.SetFloatDamped("Speed", 1.0f, damp, dt);
        float v = inst.GetFloat("Speed");
        // A critically damped spring rises towards its target without passing it, so the value may
        // neither fall back nor exceed 1.
        EXPECT_GE(v, last);
        EXPECT_LE(v, 1.0f);
        last = v;
        // Compared every 0.25 s. At 0.5 s, for example, w t is 2 and the formula gives 1 - 3 e^-2
        // = 0.594.
        if (i % 15 == 0) {
            float t = i * dt;
            EXPECT_NEAR(v, 1.0f - (1.0f + w * t) * std::exp(-w * t), 0.01f) << "at " << t;
        }
    }
    // After 90 frames, or 1.5 s, w t is 6, so 1 - 7 e^-6 = 0.983.
    EXPECT_NEAR(inst.GetFloat("Speed"), 0.98f, 0.01f);
}

TEST(ControllerParameters, UnknownNamesAndWrongKindsAreReported) {
    AnimationController c;
    c.AddParameter({"Crouch", ParameterKind::Bool});
    // The defaults follow the kind, the float one before the int one, so an Int parameter has to
    // pass a 0 before its own default of 1.
    c.AddParameter({"WeaponType", ParameterKind::Int, 0, 1, false});
    c.AddClip(ConstClip("A", 1.0f, true, 1.0f));
    LayerSpec base;
    base.states.push_back(ClipState("A", "A"));
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    // A bad name or kind comes back as a status, so callers can tell a misspelt parameter from one
    // of another type.
    EXPECT_EQ(inst.SetBool("Nope", true), ParameterStatus::Unknown);
    EXPECT_EQ(inst.SetFloat("Crouch", 1.0f), ParameterStatus::WrongKind);
    EXPECT_EQ(inst.GetInt("WeaponType"), 1);
    EXPECT_EQ(inst.SetBool("Crouch", !inst.GetBool("Crouch")), ParameterStatus::Ok);
    EXPECT_TRUE(inst.GetBool("Crouch"));
    // Restart puts parameters back to their defaults as well, so the Crouch switched on above is
    // off again.
    inst.Restart();
    EXPECT_FALSE(inst.GetBool("Crouch"));
}

TEST(ControllerOverrides, SlotsAreAddressedByTheReplacedClipNameAndArePerInstance) {
    AnimationController c;
    c.AddClip(ConstClip("ZWalk", 1.0f, true, 1.0f));
    LayerSpec base;
    base.states.push_back(ClipState("Walk", "ZWalk"));
    c.AddLayer(base);
    auto shared = Build(std::move(c));
    // Both instances use one controller. An override belongs to the instance, so a change in a
    // must not reach b or the shared clips.
    ControllerInstance a(shared), b(shared);

    EXPECT_EQ(a.SetClipOverride("ZWalk", ConstClip("WalkVariant2", 1.0f, true, 5.0f)), AnimationStatus::Ok);
    // The slot keeps the name of the controller's own clip. The name of the replacement now
    // playing in it addresses nothing.
    EXPECT_EQ(a.SetClipOverride("WalkVariant2", ConstClip("X", 1.0f, true, 9.0f)), AnimationStatus::UnknownSlot);
    a.Step(0.1f);
    b.Step(0.1f);
    EXPECT_FLOAT_EQ(BoneX(a), 5.0f);
    EXPECT_FLOAT_EQ(BoneX(b), 1.0f);
    EXPECT_EQ(a.SlotClip("ZWalk")->name(), "WalkVariant2");

    // A replacement may animate more than the original: the instance's bindings grow.
    auto wider = ConstClip("WalkWide", 1.0f, true, 7.0f);
    // The original clip has no track for "arm", so this path is not in the bindings before the
    // override.
    Curve& arm = wider->AddTrack(PropertyBinding{"arm", PropertyKind::LocalPosition, "", ""});
    arm.AddKey(0.0f, Vec4{3, 0, 0, 0});
    wider->Finalize();
    a.SetClipOverride("ZWalk", wider);
    a.Step(0.1f);
    EXPECT_FLOAT_EQ(BoneX(a, "arm"), 3.0f);
    // The new binding was added to a's own table only; b still does not know the path.
    EXPECT_EQ(b.bindings().Find(PropertyBinding{"arm", PropertyKind::LocalPosition, "", ""}), -1);

    // Null removes the override and brings ZWalk back. The "arm" binding stays in a's table, which
    // the last check needs in order to read it.
    a.SetClipOverride("ZWalk", nullptr);
    a.Step(0.1f);
    EXPECT_FLOAT_EQ(BoneX(a), 1.0f);
    EXPECT_FLOAT_EQ(BoneX(a, "arm"), 0.0f);  // back to its default
}

TEST(ControllerRootMotion, DisplacementBlendsWithTheStatesAndTheirWeights) {
    AnimationController c;
    c.AddParameter({"Speed", ParameterKind::Float});
    auto walk = ConstClip("Walk", 1.0f, true, 1.0f);
    walk->SetRootVelocity(Vec3{0, 0, 1});
    auto run = ConstClip("Run", 1.0f, true, 2.0f);  // same length: no time warping in the blend
    run->SetRootVelocity(Vec3{0, 0, 3});
    c.AddClip(walk);
    c.AddClip(run);
    LayerSpec base;
    StateSpec move;
    move.name = "Move";
    move.motion.kind = MotionKind::Blend1D;
    move.motion.parameterX = "Speed";
    // With thresholds 0 and 1 the value of Speed is itself the weight of Run.
    move.motion.children = {BlendChild{"Walk", 0.0f, {}, -1}, BlendChild{"Run", 1.0f, {}, -1}};
    base.states.push_back(move);
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));

    // Speed is 0, so Walk plays alone: 1 m/s for 0.5 s.
    EXPECT_NEAR(inst.Step(0.5f).root.displacement.z, 0.5f, 1e-5f);
    inst.SetFloat("Speed", 0.5f);
    EXPECT_NEAR(inst.Step(0.5f).root.displacement.z, 1.0f, 1e-5f);  // (1 + 3) / 2 m/s
    EXPECT_NEAR(BoneX(inst), 1.5f, 1e-5f);
    inst.SetFloat("Speed", 1.0f);
    inst.SetSpeed(2.0f);
    // Run plays alone at 3 m/s and the doubled speed turns 0.5 s into 1 s of clip time. Root
    // motion follows the playback speed, not just the pose.
    EXPECT_NEAR(inst.Step(0.5f).root.displacement.z, 3.0f, 1e-5f);
}

TEST(ControllerLayers, OverrideLayerBlendsByWeightWithinItsMaskAndAdditiveAdds) {
    AnimationController c;
    auto body = std::make_shared<AnimationClip>("Body", 1.0f, true);
    // The same three paths appear in both clips, so each bone shows whether the upper layer
    // reached it: 1 is the base value and 3 the upper one.
    for (const char* p : {"hips", "hips/spine", "hips/spine/arm"}) {
        Curve& k = body->AddTrack(PropertyBinding{p, PropertyKind::LocalPosition, "", ""});
        k.AddKey(0.0f, Vec4{1, 0, 0, 0});
    }
    body->Finalize();
    auto upper = std::make_shared<AnimationClip>("Upper", 1.0f, true);
    for (const char* p : {"hips", "hips/spine", "hips/spine/arm"}) {
        Curve& k = upper->AddTrack(PropertyBinding{p, PropertyKind::LocalPosition, "", ""});
        k.AddKey(0.0f, Vec4{3, 0, 0, 0});
    }
    upper->Finalize();
    auto breathe = std::make_shared<AnimationClip>("Breathe", 1.0f, true);
    Curve& k = breathe->AddTrack(PropertyBinding{"hips", PropertyKind::LocalPosition, "", ""});
    k.AddKey(0.0f, Vec4{0, 0, 0, 0});
    // The peak at half the clip's length is what the 0.5 s step below lands on. The first frame is
    // 0, so the amount added there is the full 1.
    k.AddKey(0.5f, Vec4{0, 1, 0, 0});
    k.AddKey(1.0f, Vec4{0, 0, 0, 0});
    breathe->Finalize();
    c.AddClip(body);
    c.AddClip(upper);
    c.AddClip(breathe);
    LayerSpec base;
    base.states.push_back(ClipState("Body", "Body"));
    LayerSpec top;
    // Only the middle bone is named; its parent "hips" lies outside and its child "arm" is
    // included.
    top.mask = {"hips/spine"};
    top.weight = 0.5f;
    top.states.push_back(ClipState("Upper", "Upper"));
    LayerSpec add;
    add.blending = LayerBlending::Additive;
    add.states.push_back(ClipState("Breathe", "Breathe"));
    c.AddLayer(base);
    c.AddLayer(top);
    c.AddLayer(add);
    ControllerInstance inst(Build(std::move(c)));

    inst.Step(0.5f);
    // Fetches the pose anew on each call, so the same lambda reads the result of whichever step
    // came last.
    auto at = [&](const char* p) { return inst.pose().values[static_cast<size_t>(BoneIndex(inst, p))]; };
    EXPECT_FLOAT_EQ(at("hips").x, 1.0f);            // outside the mask
    EXPECT_FLOAT_EQ(at("hips/spine").x, 2.0f);      // half way to 3
    EXPECT_FLOAT_EQ(at("hips/spine/arm").x, 2.0f);  // the mask covers what is below
    EXPECT_FLOAT_EQ(at("hips").y, 1.0f);            // additive: + (value - first frame)
    inst.SetLayerWeight(1, 1.0f);
    inst.SetLayerWeight(2, 0.5f);
    // A step of no time evaluates the pose again with the new weights. Breathe stays at its peak,
    // so half the weight adds 0.5.
    inst.Step(0.0f);
    EXPECT_FLOAT_EQ(at("hips/spine").x, 3.0f);
    EXPECT_FLOAT_EQ(at("hips").y, 0.5f);
    inst.SetLayerWeight(1, 0.0f);
    // At weight 0 the upper layer leaves no trace and the base value of 1 returns.
    inst.Step(0.0f);
    EXPECT_FLOAT_EQ(at("hips/spine").x, 1.0f);
}

TEST(ControllerLayers, RotationsBlendTheShortWay) {
    AnimationController c;
    auto a = std::make_shared<AnimationClip>("A", 1.0f, true);
    a->AddTrack(PropertyBinding{"bone", PropertyKind::LocalRotation, "", ""}).AddKey(0.0f, RotationValue(Vec3{0, 10, 0}));
    a->Finalize();
    auto b = std::make_shared<AnimationClip>("B", 1.0f, true);
    b->AddTrack(PropertyBinding{"bone", PropertyKind::LocalRotation, "", ""}).AddKey(0.0f, RotationValue(Vec3{0, 350, 0}));
    b->Finalize();
    // The default of 0.5 gives both rotations equal weight without a SetFloat call.
    c.AddParameter({"X", ParameterKind::Float, 0.5f});
    c.AddClip(a);
    c.AddClip(b);
    LayerSpec base;
    StateSpec s;
    s.name = "Blend";
    s.motion.kind = MotionKind::Blend1D;
    s.motion.parameterX = "X";
    s.motion.children = {BlendChild{"A", 0, {}, -1}, BlendChild{"B", 1, {}, -1}};
    base.states.push_back(s);
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    inst.Step(0.1f);
    // Both clips drive the same single binding, so it is the first and only entry of the pose.
    Vec4 q = inst.pose().values[0];
    float yaw = math::ToEuler(Quat{q.w, q.x, q.y, q.z}).y;
    // 10 and 350 degrees meet at 0, while averaging the angles would give 180. Rounding can leave
    // the yaw just below 360 instead of just above 0, so both ends are accepted.
    EXPECT_TRUE(yaw < 0.01f || yaw > 359.99f) << yaw;
}

TEST(ControllerBlends, TwoDimensionalBlendGivesFullWeightAtAClipsPosition) {
    AnimationController c;
    c.AddParameter({"X", ParameterKind::Float});
    c.AddParameter({"Y", ParameterKind::Float});
    c.AddClip(ConstClip("Idle", 1.0f, true, 0.0f));
    c.AddClip(ConstClip("Fwd", 1.0f, true, 10.0f));
    c.AddClip(ConstClip("Right", 1.0f, true, 20.0f));
    c.AddClip(ConstClip("Left", 1.0f, true, 30.0f));
    c.AddClip(ConstClip("Back", 1.0f, true, 40.0f));
    LayerSpec base;
    StateSpec s;
    s.name = "Move";
    s.motion.kind = MotionKind::Blend2D;
    s.motion.parameterX = "X";
    s.motion.parameterY = "Y";
    s.motion.children = {BlendChild{"Idle", 0, {0, 0}, -1}, BlendChild{"Fwd", 0, {0, 1}, -1},
                         BlendChild{"Right", 0, {1, 0}, -1}, BlendChild{"Left", 0, {-1, 0}, -1},
                         BlendChild{"Back", 0, {0, -1}, -1}};
    base.states.push_back(s);
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    // The clips write values 10 apart, so a stray weight on a neighbour would show. (0, 2) lies
    // beyond the outermost clip and still gives plain Fwd, and (0, 0.5) is midway between Idle's 0
    // and Fwd's 10.
    struct Case {
        float x, y, expected;
    } cases[] = {{0, 0, 0}, {0, 1, 10}, {1, 0, 20}, {-1, 0, 30}, {0, -1, 40}, {0, 2, 10}, {0, 0.5f, 5}};
    for (const auto& k : cases) {
        inst.SetFloat("X", k.x);
        inst.SetFloat("Y", k.y);
        // The new parameters reach the pose only through a step; its length does not matter, as
        // the clips are constant.
        inst.Step(0.01f);
        EXPECT_NEAR(BoneX(inst), k.expected, 1e-3f) << k.x << "," << k.y;
    }
}

TEST(ControllerUpdateMode, UnscaledAnimatorRunsAtTimeScaleZero) {
    auto shared = ExitTimeController();
    ControllerInstance scaled(shared), unscaled(shared);
    unscaled.SetUpdateMode(AnimatorUpdateMode::Unscaled);
    // The scaled delta comes first and the unscaled one second: the game is paused while 0.1 s of
    // real time passes.
    AnimationTime paused{0.0f, 0.1f};
    // Ten frames make 1 s of real time, well past the exit time at 0.5 s.
    for (int i = 0; i < 10; ++i) {
        scaled.Advance(paused);
        unscaled.Advance(paused);
    }
    // Compared exactly, because a paused animator must not creep forward at all.
    EXPECT_EQ(scaled.layerStatus(0).normalizedTime, 0.0);
    EXPECT_TRUE(unscaled.IsInTransition(0) || unscaled.CurrentStateName(0) == "B");
}

TEST(ControllerStates, AnyStateTransitionDoesNotRestartItsOwnDestination) {
    AnimationController c;
    c.AddParameter({"Death", ParameterKind::Bool});
    c.AddClip(ConstClip("Idle", 1.0f, true, 1.0f));
    c.AddClip(ConstClip("Dead", 1.0f, false, 2.0f));
    LayerSpec base;
    base.states.push_back(ClipState("Idle", "Idle"));
    base.states.push_back(ClipState("Dead", "Dead"));
    TransitionSpec t = To("Dead");
    base.anyState.push_back(If(t, "Death"));
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    inst.SetBool("Death", true);
    // The entry state is entered and left within the same step, before the any-state cut reaches
    // Dead.
    EXPECT_EQ(Names(Events(inst, inst.Step(0.1f))), (std::vector<std::string>{"+Idle", "-Idle", "+Dead"}));
    // Death is a Bool, which no transition uses up, so the any-state condition holds in this step
    // too. What keeps it quiet is that Dead is already the current state.
    EXPECT_TRUE(Events(inst, inst.Step(0.5f)).empty());
    // 0.1 s and 0.5 s of a 1 s clip. A restart in the second step would have left 0.5 at most.
    EXPECT_NEAR(inst.layerStatus(0).normalizedTime, 0.6, 1e-5);
}

TEST(ControllerStates, PlayJumpsAndRestartReportsTheEntryStateAgain) {
    ControllerInstance inst(ExitTimeController());
    inst.Step(0.55f);  // in the A -> B fade
    // A failed Play leaves the fade as it was; the events below still name both of its states.
    EXPECT_EQ(inst.Play("Nope"), AnimationStatus::UnknownState);
    EXPECT_EQ(inst.Play("A", 0, 0.25f), AnimationStatus::Ok);
    // Play reports its changes through the next step, and one of no length is enough to collect
    // them.
    auto seen = Events(inst, inst.Step(0.0f));
    // Both halves of the broken-off fade are left, the incoming B first, and A counts as newly
    // entered although it was already playing.
    EXPECT_EQ(Names(seen), (std::vector<std::string>{"-B", "-A", "+A"}));
    EXPECT_FALSE(inst.IsInTransition(0));
    EXPECT_NEAR(inst.layerStatus(0).normalizedTime, 0.25, 1e-6);

    // From 0.25 the exit time is 0.25 s away, so 2 s cover the whole fade and leave the layer in
    // B.
    inst.Step(2.0f);
    EXPECT_EQ(inst.CurrentStateName(0), "B");
    inst.Restart();
    // Restart gives no exit event for B; just the entry state is reported.
    EXPECT_EQ(Names(Events(inst, inst.Step(0.1f))), (std::vector<std::string>{"+A"}));
}

TEST(ControllerStates, SpeedParameterAndStateSpeedScaleTime) {
    AnimationController c;
    c.AddParameter({"Mul", ParameterKind::Float, 2.0f});
    c.AddClip(ConstClip("A", 1.0f, true, 1.0f));
    LayerSpec base;
    StateSpec s = ClipState("A", "A");
    // State speed and parameter multiply: 0.5 * 2 = 1, so the first 0.25 s pass at normal rate.
    s.speed = 0.5f;
    s.speedParameter = "Mul";
    base.states.push_back(s);
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    inst.Step(0.25f);
    EXPECT_NEAR(inst.layerStatus(0).normalizedTime, 0.25, 1e-6);
    inst.SetFloat("Mul", 4.0f);
    inst.SetSpeed(0.5f);
    // The speed of the instance joins in as a third factor: 0.5 * 4 * 0.5 = 1 again, which takes
    // the time from 0.25 to 0.5. The new factors apply from here on and do not rescale the time
    // already played.
    inst.Step(0.25f);
    EXPECT_NEAR(inst.layerStatus(0).normalizedTime, 0.5, 1e-6);
}

TEST(ControllerBuild, BrokenControllersSayWhere) {
    // Makes a sound, unbuilt controller with one trigger, one clip and one state, so the single
    // change in each case is the only thing that can fail.
    auto base = [] {
        AnimationController c;
        c.AddParameter({"T", ParameterKind::Trigger});
        c.AddClip(ConstClip("A", 1.0f, true, 1.0f));
        LayerSpec l;
        l.states.push_back(ClipState("A", "A"));
        c.AddLayer(l);
        return c;
    };
    struct Case {
        std::function<void(AnimationController&)> breakIt;
        const char* pointer;
    } cases[] = {
        {[](AnimationController& c) { c.layer(0).states[0].motion.clip = "Missing"; }, "/layers/0/states/0/clip"},
        {[](AnimationController& c) { c.layer(0).entryState = "Nope"; }, "/layers/0/entry"},
        {[](AnimationController& c) { c.layer(0).states[0].transitions.push_back(To("Nope")); },
         "/layers/0/states/0/transitions/0/to"},
        {[](AnimationController& c) { c.layer(0).states[0].transitions.push_back(To("A")); },
         "/layers/0/states/0/transitions/0"},
        {[](AnimationController& c) {
             // T is a trigger and has no value to compare with 1, so the fault is put on the mode
             // rather than on the parameter.
             TransitionSpec t = To("A");
             If(t, "T", ConditionMode::Greater, 1.0f);
             c.layer(0).anyState.push_back(t);
         },
         "/layers/0/anyState/0/conditions/0/mode"},
        {[](AnimationController& c) { c.AddParameter({"T", ParameterKind::Float}); }, "/parameters/1/name"},
        {[](AnimationController& c) { c.layer(0).states.push_back(ClipState("A", "A")); }, "/layers/0/states/1/name"},
    };
    // Build reports one fault. A duplicate name is placed at the second entry, as in
    // /parameters/1/name, since the first was valid until then.
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A new controller for each case keeps one breakage from hiding the next.
        AnimationController c = base();
        cases[i].breakIt(c);
        auto err = c.Build();
        ASSERT_TRUE(err) << i;
        EXPECT_EQ(err->jsonPointer, cases[i].pointer) << i << ": " << err->reason;
        EXPECT_FALSE(c.built());
    }
}

}  // namespace
}  // namespace sw

namespace sw {
namespace {

// A zombie's clips drive eight rigs whose tracks come in a few sets of key times; the evaluator
// locates one segment per set. Each track must still be sampled on its own keys.
TEST(ControllerSampling, TracksInSeveralKeyTimeGroupsSampleTheirOwnKeys) {
    auto clip = std::make_shared<AnimationClip>("Mixed", 1.0f, true);
    // Tracks 0 and 2 have the same key times and should share a group; 1 and 3 have times of their
    // own.
    const std::vector<std::vector<float>> times = {{0, 0.5f, 1}, {0, 0.25f, 0.5f, 0.75f, 1}, {0, 0.5f, 1}, {0, 0.3f, 1}};
    for (size_t k = 0; k < times.size(); ++k) {
        Curve& c = clip->AddTrack(PropertyBinding{"b" + std::to_string(k), PropertyKind::LocalPosition, "", ""});
        // Squaring the key index gives each segment its own slope, so a value taken from the wrong
        // segment is noticed. The factor k + 1 tells tracks 0 and 2 apart although their times
        // agree: their last keys are 0.4 and 1.2.
        for (size_t i = 0; i < times[k].size(); ++i)
            c.AddKey(times[k][i], Vec4{float(k + 1) * float(i * i) * 0.1f, 0, 0, 0},
                     k == 1 ? Interpolation::Smooth : Interpolation::Linear);
    }
    clip->Finalize();
    EXPECT_FALSE(clip->sharedKeyTimes());
    // A group is led by the first track that has its key times, so track 2 adds no leader of its
    // own.
    EXPECT_EQ(clip->keyGroupLeaders(), (std::vector<uint32_t>{0, 1, 3}));
    // The entries are positions in the list of leaders, not track numbers: track 3 belongs to
    // group 2, whose leader is track 3.
    EXPECT_EQ(clip->keyGroupOfTrack(), (std::vector<uint32_t>{0, 1, 0, 2}));

    AnimationController c;
    c.AddClip(clip);
    LayerSpec base;
    base.states.push_back(ClipState("Mixed", "Mixed"));
    c.AddLayer(base);
    ControllerInstance inst(Build(std::move(c)));
    // The samples fall at 0.1, 0.37, 0.7 and 0.9 s. At 0.37 the tracks already disagree on the
    // segment: tracks 0 and 2 are in their first, 1 and 3 in their second.
    for (float step : {0.1f, 0.27f, 0.33f, 0.2f}) {
        inst.Step(step);
        // Turns the layer's normalized time back into clip seconds, so that the direct curve
        // samples below are taken at the moment the evaluator used.
        const float t = clip->WrapTime(inst.layerStatus(0).normalizedTime * clip->length(), true);
        for (size_t k = 0; k < times.size(); ++k)
            EXPECT_FLOAT_EQ(BoneX(inst, "b" + std::to_string(k)), clip->tracks()[k].curve.Sample(t).x) << "track " << k;
    }
}

}  // namespace
}  // namespace sw
