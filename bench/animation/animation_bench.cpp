// 500 animated humanoid rigs (16 bones): a 2D locomotion blend of five procedural clips on
// the base layer, an upper-body aim/shoot layer over it, footstep and shot hooks.
// Goal: one frame of all 500 in at most 1 ms on one core.
//   BM_EvaluatorFrame  the evaluator alone (state machines, blending, hooks, root motion)
//   BM_AnimationStage  the animation stage of a world's frame: 500 Animator components on built
//                      rigs (16 bone objects each, dressed with a skin of 16 parts), the pose
//                      written to the transforms, hooks delivered to a receiver component,
//                      after the parameters were set (not timed)
//   BM_WorldFrame      whole world frames of the same scene (the core's other stages included:
//                      the frame loop over the 1500 components that drive the rigs and the
//                      8000 part components)
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "clipgen/procedural_clips.h"
#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_install.h"
#include "platform/animation/animation_system.h"
#include "platform/animation/animator.h"
#include "platform/animation/controller_instance.h"
#include "platform/animation/rig_builder.h"
#include "platform/animation/rig_description.h"
#include "platform/log/log.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/world.h"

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

// Receives the rigs' hooks.
class HookSink : public Component {
public:
    int calls = 0;
    void Hit() { ++calls; }
    static void Describe(TypeBuilder<HookSink>& t) {
        for (const char* op : {"FootStep", "ShootEffect", "CapacityDowner", "AnimShootLockFalse"}) t.Op(op, &HookSink::Hit);
    }
};

// Steers the blend like a character's update would: damped X/Y, a shot now and then.
class BlendDriver : public Component {
public:
    Animator* animator = nullptr;
    int phase = 0;
    void Drive(float dt) {
        ++phase;
        float a = 0.01f * static_cast<float>(phase);
        animator->SetFloat("X", std::sin(a), 0.5f, dt);
        animator->SetFloat("Y", std::cos(a * 0.7f), 0.5f, dt);
        if (phase % 30 == 0) animator->SetTrigger("Shot");
    }
    void OnUpdate() override { Drive(world().clock().deltaTime()); }
    static void Describe(TypeBuilder<BlendDriver>&) {}
};

struct RigScene {
    World world;
    std::vector<BlendDriver*> drivers;
    RigScene() {
        log::SetConsoleLevel(2);
        RigDescription rig = RigDescription::Humanoid();
        auto controller = RigController(rig);
        RigSkin skin = RigDescription::HumanoidSkin(rig);
        InstallAnimation(world);
        RegisterComponent<HookSink>(world.types(), "HookSink");
        RegisterComponent<BlendDriver>(world.types(), "BlendDriver");
        for (int i = 0; i < kRigs; ++i) {
        Object* o = world.CreateObject("Rig" + std::to_string(i));
        o->transform().SetPosition(Vec3{static_cast<float>(i % 25), 0, static_cast<float>(i / 25)});
        ApplySkin(world, o->transform(), rig, skin);
        o->AddComponent<HookSink>();
        auto* a = o->AddComponent<Animator>();
        a->SetController(controller);
        auto* d = o->AddComponent<BlendDriver>();
        d->animator = a;
        d->phase = i * 7;
        drivers.push_back(d);
        }
        for (int i = 0; i < 10; ++i) world.Step(1.0 / 60.0);
    }
};

void BM_AnimationStage(benchmark::State& state) {
    RigScene scene;
    AnimationSystem* system = AnimationSystem::Of(scene.world);
    const float dt = 1.0f / 60.0f;
    for (auto _ : state) {
        for (BlendDriver* d : scene.drivers) d->Drive(dt);  // not timed: the characters' updates
        auto start = std::chrono::steady_clock::now();
        system->AnimationStep(dt, dt);
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["rigs"] = kRigs;
    state.counters["bones"] = 16;
}
BENCHMARK(BM_AnimationStage)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_WorldFrame(benchmark::State& state) {
    RigScene scene;
    for (auto _ : state) scene.world.Step(1.0 / 60.0);
    state.counters["rigs"] = kRigs;
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sw

BENCHMARK_MAIN();
