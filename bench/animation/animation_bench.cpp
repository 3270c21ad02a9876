// 500 animated humanoid rigs (16 bones): a 2D locomotion blend of five procedural clips on
// the base layer, an upper-body aim/shoot layer over it, footstep and shot hooks.
// Goal: one frame of all 500 in at most 1 ms on one core.
//   BM_EvaluatorFrame  the evaluator alone (state machines, blending, hooks, root motion)
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/controller_instance.h"
#include "platform/animation/procedural_clips.h"
#include "platform/animation/rig_description.h"

namespace sw {
namespace {

constexpr int kRigs = 500;

std::shared_ptr<AnimationController> RigController(const RigDescription& rig) {
    AnimationController c("Bench");
    c.AddParameter({"X", ParameterKind::Float});
    c.AddParameter({"Y", ParameterKind::Float});
    c.AddParameter({"Shot", ParameterKind::Trigger});
    clipgen::GaitParams g;
    g.footstepHook = "FootStep";
    auto gait = [&](const char* name, Vec2 dir) {
        clipgen::GaitParams p = g;
        p.name = name;
        p.direction = dir;
        return clipgen::Walk(rig, p);
    };
    c.AddClip(clipgen::Idle(rig));
    c.AddClip(gait("Fwd", {0, 1}));
    c.AddClip(gait("Back", {0, -1}));
    c.AddClip(gait("Left", {-1, 0}));
    c.AddClip(gait("Right", {1, 0}));
    clipgen::PoseParams aim;
    aim.rightArmOnly = false;
    c.AddClip(clipgen::Aim(rig, aim));
    clipgen::ShootParams shot;
    shot.fireHooks = {"ShootEffect", "CapacityDowner"};
    shot.hooks = {EventHook{shot.length, "AnimShootLockFalse", {}}};
    c.AddClip(clipgen::Shoot(rig, shot));

    LayerSpec base;
    base.name = "Base";
    StateSpec move;
    move.name = "Move";
    move.motion.kind = MotionKind::Blend2D;
    move.motion.parameterX = "X";
    move.motion.parameterY = "Y";
    move.motion.children = {BlendChild{"Idle", 0, {0, 0}, -1}, BlendChild{"Fwd", 0, {0, 1}, -1},
                            BlendChild{"Back", 0, {0, -1}, -1}, BlendChild{"Left", 0, {-1, 0}, -1},
                            BlendChild{"Right", 0, {1, 0}, -1}};
    base.states.push_back(move);

    LayerSpec upper;
    upper.name = "UpperBody";
    upper.mask = {rig.PathOf("Spine")};
    StateSpec aimState;
    aimState.name = "Aim";
    aimState.motion.clip = "Aim";
    TransitionSpec toShot;
    toShot.to = "Shoot";
    toShot.duration = 0.05f;
    toShot.conditions.push_back(TransitionCondition{"Shot", ConditionMode::If, 0, -1});
    aimState.transitions.push_back(toShot);
    StateSpec shootState;
    shootState.name = "Shoot";
    shootState.motion.clip = "Shoot";
    TransitionSpec back;
    back.to = "Aim";
    back.hasExitTime = true;
    back.exitTime = 0.9f;
    back.duration = 0.05f;
    shootState.transitions.push_back(back);
    upper.states = {aimState, shootState};
    c.AddLayer(base);
    c.AddLayer(upper);
    auto shared = std::make_shared<AnimationController>(std::move(c));
    shared->Build();
    return shared;
}

void BM_EvaluatorFrame(benchmark::State& state) {
    RigDescription rig = RigDescription::Humanoid();
    auto controller = RigController(rig);
    std::vector<std::unique_ptr<ControllerInstance>> rigs;
    for (int i = 0; i < kRigs; ++i) {
        rigs.push_back(std::make_unique<ControllerInstance>(controller));
        rigs.back()->Step(0.013f * static_cast<float>(i % 50));  // spread the phases
    }
    int frame = 0;
    size_t hooks = 0;
    for (auto _ : state) {
        ++frame;
        for (int i = 0; i < kRigs; ++i) {
            ControllerInstance& r = *rigs[static_cast<size_t>(i)];
            float a = 0.01f * static_cast<float>(frame + i);
            r.SetFloatDamped("X", std::sin(a), 0.5f, 1.0f / 60.0f);
            r.SetFloatDamped("Y", std::cos(a * 0.7f), 0.5f, 1.0f / 60.0f);
            if ((frame + i) % 30 == 0) r.SetTrigger("Shot");
            hooks += r.Step(1.0f / 60.0f).events.size();
        }
    }
    state.counters["rigs"] = kRigs;
    state.counters["events/frame"] = benchmark::Counter(static_cast<double>(hooks) / static_cast<double>(frame));
}
BENCHMARK(BM_EvaluatorFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
