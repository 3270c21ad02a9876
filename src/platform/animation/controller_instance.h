#pragma once
// The per-animator evaluator of a controller: parameter values, per-layer playback, transitions,
// clip overrides, and a step that produces a pose (one value per bound property), this step's
// root motion, and the ordered list of fired event hooks and state entries and exits.
// Pure: it knows nothing of objects or components; the Animator component binds the pose to
// transforms and fields and delivers the events. Called by the animation system each frame.
//
// Rules (see docs/architecture.md, "Animation"):
//  - Parameters are read as set before the step; damped floats follow a critically damped
//    spring with the damp time as smoothing time.
//  - A layer checks transitions at the start of its step and after each one completes; an exit
//    time is honoured at the exact time it is crossed inside a long step, and the rest of the
//    step is spent in the transition. While a layer is in a transition it takes no other.
//    Any-state transitions come first, then the state's own, in authored order.
//  - Taken transitions reset the triggers they test (unless told not to); triggers otherwise stay
//    set until taken or reset.
//  - Hooks fire once each, in clip order, also over long steps and loops, from every state of a
//    layer with weight > 0 (layer 0 always); in a blend, from its heaviest clip only.
//  - State entry is reported when a state starts playing (entry state on the first step after
//    construction or Restart, a transition's destination when it starts); exit when it stops
//    (a transition's source when it completes). An instant switch reports the exit first.
//  - Root motion comes from layer 0, blended like the pose, in the animated object's frame.
//  - Every bound property is written every step: unanimated ones get their default value.
// Limits: no nested blends, blends of at most 16 clips, no transition interruption, speeds
// below 0 count as 0.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/binding_table.h"

namespace sw {

enum class AnimationEventKind : uint8_t { Hook, StateEntered, StateExited };

// Something that happened during a step, in the order it happened.
struct AnimationEvent {
    AnimationEventKind kind = AnimationEventKind::Hook;
    int layer = 0;
    int state = 0;                        // index in the layer
    const EventHook* hook = nullptr;      // Hook only; valid until the next step
    const AnimationClip* clip = nullptr;  // Hook only: the clip that carries it
    float offset = 0;                     // [s] into the step when it happened
};

// The outcome of one step; valid until the next step.
struct AnimationStepResult {
    float deltaTime = 0;                 // [s] the time the step advanced (per update mode)
    RootDelta root;                      // this step's root motion (layer 0)
    std::vector<AnimationEvent> events;  // hooks and state entries and exits, in order
};

// One value per binding of the instance's table: positions and scales (x, y, z), rotations
// (x, y, z, w), floats and active flags in x (active when >= 0.5), colours (r, g, b, a).
struct AnimationPose {
    std::vector<Vec4> values;
};

// What a layer is doing now.
struct LayerStatus {
    int state = -1;               // current state index (the source while in a transition)
    double normalizedTime = 0;    // of the current state; counts loops (1.5 = half into the 2nd)
    bool inTransition = false;
    int nextState = -1;           // destination while in a transition
    float transitionProgress = 0; // [0..1]
};

class ControllerInstance {
public:
    // Makes an instance of a built controller, at its defaults, before its first step.
    explicit ControllerInstance(std::shared_ptr<const AnimationController> controller);

    const AnimationController& controller() const { return *controller_; }
    const std::shared_ptr<const AnimationController>& sharedController() const { return controller_; }

    // --- Parameters (by name; the Index forms skip the lookup) ---
    ParameterStatus SetFloat(std::string_view name, float value);
    // Moves a float toward target by a critically damped spring: dampTime [s, > 0] smoothing time,
    // deltaTime [s] the time since the last damped write (usually the frame time).
    ParameterStatus SetFloatDamped(std::string_view name, float target, float dampTime, float deltaTime);
    ParameterStatus SetInt(std::string_view name, int value);
    ParameterStatus SetBool(std::string_view name, bool value);
    ParameterStatus SetTrigger(std::string_view name);
    ParameterStatus ResetTrigger(std::string_view name);
    // Returns the value, or 0/false when the name is unknown or of another kind (status says which).
    float GetFloat(std::string_view name, ParameterStatus* status = nullptr) const;
    int GetInt(std::string_view name, ParameterStatus* status = nullptr) const;
    bool GetBool(std::string_view name, ParameterStatus* status = nullptr) const;
    // Returns whether a trigger is set (waiting to be taken).
    bool GetTrigger(std::string_view name, ParameterStatus* status = nullptr) const;
    int FindParameter(std::string_view name) const { return controller_->FindParameter(name); }
    void SetFloatIndex(int index, float value);
    void SetFloatDampedIndex(int index, float target, float dampTime, float deltaTime);

    // --- Playback ---
    // Sets the playback speed multiplier [>= 0] of every state.
    void SetSpeed(float speed);
    float speed() const { return speed_; }
    // Sets which clock Advance uses.
    void SetUpdateMode(AnimatorUpdateMode mode) { updateMode_ = mode; }
    AnimatorUpdateMode updateMode() const { return updateMode_; }
    // Switches a layer (-1: the first layer that has the state) to a state at once on the next
    // step, at a normalised time; a transition in progress is dropped.
    AnimationStatus Play(std::string_view state, int layer = -1, float normalizedTime = 0.0f);
    // Sets a layer's weight [0..1] (layer 0 always counts in full).
    AnimationStatus SetLayerWeight(int layer, float weight);
    float LayerWeight(int layer) const;
    int layerCount() const { return static_cast<int>(layers_.size()); }
    // Returns whether a layer is cross-fading between two states.
    bool IsInTransition(int layer) const;
    // Returns what a layer is doing now.
    LayerStatus layerStatus(int layer) const;
    // Returns the name of a layer's current state ("" for a bad layer).
    std::string_view CurrentStateName(int layer) const;

    // --- Clip overrides (per instance; slots named by the clip they replace) ---
    // Puts a clip into the slot of the controller clip named slotName; nullptr restores the original.
    AnimationStatus SetClipOverride(std::string_view slotName, std::shared_ptr<const AnimationClip> clip);
    // Returns the clip now playing in a slot (nullptr for an unknown name).
    const AnimationClip* SlotClip(std::string_view slotName) const;

    // --- Bindings and defaults ---
    // Returns the properties the pose holds (grows when overrides bring new ones).
    const BindingTable& bindings() const { return bindings_; }
    // Sets the value a binding takes when no layer animates it (the bind pose).
    void SetDefault(int binding, const Vec4& value);
    const std::vector<Vec4>& defaults() const { return defaults_; }

    // --- Lifecycle ---
    // Puts every layer back at its entry state, parameters at their defaults, weights as authored;
    // the next step reports the entry states again. Overrides are kept.
    void Restart();

    // --- Stepping ---
    // Advances by dt [s, >= 0] and returns what happened; the pose is then pose().
    const AnimationStepResult& Step(float dt);
    // Advances by the clock the update mode names.
    const AnimationStepResult& Advance(const AnimationTime& time);
    // Returns the pose of the last step (defaults before the first).
    const AnimationPose& pose() const { return pose_; }
    // Names bindings nobody sees (1 each; nullptr or a shorter list: none past its end): steps
    // leave them at their defaults without evaluating their curves. The list is the caller's
    // and must outlive the steps that read it.
    void SetIdleBindings(const std::vector<uint8_t>* idle) { idle_ = idle; }
    const AnimationStepResult& lastStep() const { return result_; }

private:
    struct ParamValue {
        float f = 0;
        int i = 0;
        bool b = false;
        float velocity = 0;  // damped floats' spring state
    };
    // Blend weights of a state's motion for this step.
    struct MotionWeights {
        int count = 0;
        int slots[16];
        float weights[16];
        int dominant = 0;        // index into slots of the heaviest clip
        float effectiveLength = 1;  // [s] weighted length; normalised time advances by dt / this
    };
    struct LayerRuntime {
        float weight = 1;
        bool started = false;
        int current = -1;
        double currentTime = 0;    // normalised
        bool inTransition = false;
        int next = -1;
        double nextTime = 0;       // normalised
        float transitionElapsed = 0;
        float transitionDuration = 0;
        int pendingPlay = -1;
        float pendingPlayTime = 0;
        std::vector<uint8_t> mask;  // per binding: covered by the layer
    };

    ParamValue* Param(std::string_view name, ParameterKind kind, ParameterStatus& status);
    const ParamValue* Param(std::string_view name, ParameterKind kind, ParameterStatus& status) const;
    void ResetParameters();
    void RebuildMasks();
    void EnsureDefaults();

    bool ConditionsHold(const TransitionSpec& t) const;
    void ConsumeTriggers(const TransitionSpec& t);
    const MotionWeights& WeightsOf(int layer, int state);
    double RateOf(int layer, int state);
    void AdvanceState(int layer, int state, double& time, float seconds, float offset, float weightMid);
    void StepLayer(int layer, float dt);
    void Emit(AnimationEventKind kind, int layer, int state, float offset);

    void EvaluatePose();
    void AccumulateState(int layer, int state, double time, float weight, std::vector<Vec4>& acc,
                         std::vector<float>& wsum, bool additive, const std::vector<Vec4>& below);

    std::shared_ptr<const AnimationController> controller_;
    BindingTable bindings_;
    std::vector<const ClipBinding*> slots_;             // current clip of each slot
    std::vector<std::unique_ptr<ClipBinding>> overrides_;  // owned override bindings, per slot
    std::vector<std::unique_ptr<ClipBinding>> retired_;    // replaced this step; freed next step
    std::vector<ParamValue> params_;
    std::vector<LayerRuntime> layers_;
    std::vector<Vec4> defaults_;
    float speed_ = 1;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Scaled;

    // Per-step caches.
    std::vector<MotionWeights> weightCache_;  // per (layer, state), valid when stamp matches
    std::vector<uint32_t> weightStamp_;
    std::vector<int> stateBase_;              // first cache index of each layer
    uint32_t stamp_ = 1;
    std::vector<HookHit> hookScratch_;
    RootDelta subRoot_;                       // root motion of the current sub-step
    std::vector<Vec4> acc_;
    std::vector<uint8_t> isRotation_;  // per binding
    std::vector<float> wsum_;
    std::vector<CurveSegment> segments_;  // per key-time group of the clip being accumulated

    const std::vector<uint8_t>* idle_ = nullptr;

    AnimationStepResult result_;
    AnimationPose pose_;
};

}  // namespace sw
