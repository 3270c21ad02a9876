#pragma once
// The Animator component: plays a controller asset on its object. Curves drive the local
// position, rotation and scale of transforms found by child path below the object, their
// active flags, and reflected float and colour fields of their components (an interface
// panel's alpha, a material parameter). Stepped by the AnimationSystem in the animation stage
// of the frame (after updates and due routines, before late updates).
// Per step, in order: the controller advances (scaled or unscaled time, decision 19); the pose
// is written; hooks and state callbacks run in the order they happened; then root motion:
// when a component on this object implements the after-animation-step callback (and is
// enabled), its OnAfterAnimationStep runs and reads deltaPosition()/rootPosition(); otherwise,
// with applyRootMotion, the animator moves its own transform (decision 9).
// Hooks reach every component on this object (enabled or not) with an operation of that name,
// with the hook's int, float or string argument (decision 25); a hook with no receiver logs one
// warning per clip and name. Delivery stops for the step if a hook deactivates this animator. Each animator has its own clip override slots, named by the controller clip
// they replace, and its own state callback instances (decision 26). Re-activating the object
// (or re-enabling the animator) restarts it from the entry states with default parameters.
// Names that the controller lacks log one warning per animator and name, and do nothing.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/controller_instance.h"
#include "platform/animation/state_callback.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class Transform;

class Animator : public Component {
public:
    // --- Authored fields ---
    AssetRef<AnimationController> controller;  // resource path of a controller asset
    bool applyRootMotion = false;              // move this transform by the clips' root motion
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Scaled;
    float speed = 1.0f;                        // playback speed multiplier [>= 0]

    static void Describe(TypeBuilder<Animator>& t);

    Animator();
    ~Animator() override;

    // --- Controller ---
    // Plays another controller from its entry states (nullptr: stops animating).
    void SetController(std::shared_ptr<const AnimationController> controller);
    // Returns the controller played, or nullptr.
    const AnimationController* controllerAsset() const;

    // --- Parameters ---
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    // Moves a float toward value by a critically damped spring: dampTime [s] smoothing time,
    // deltaTime [s] the time since the last damped write (the frame time).
    void SetFloat(const std::string& name, float value, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    void SetInt(const std::string& name, int value);
    int GetInt(const std::string& name) const;
    // Tells whether the controller has a parameter of that name.
    bool HasParameter(const std::string& name) const;

    // --- Playback ---
    // Sets the playback speed multiplier [>= 0].
    void SetSpeed(float value);
    // Switches to a state by name at once (layer -1: the first layer that has it).
    void Play(const std::string& state, int layer = -1, float normalizedTime = 0.0f);
    // Play(state) with the defaults; the operation "Play" for authored bindings.
    void PlayState(const std::string& state) { Play(state); }
    // Sets a layer's weight [0..1]; layer 0 always counts in full.
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    int layerCount() const;
    // Tells whether a layer is cross-fading between two states.
    bool IsInTransition(int layer) const;
    // Returns the name of a layer's current state ("" when none).
    std::string_view CurrentStateName(int layer) const;
    void SetUpdateMode(AnimatorUpdateMode mode);

    // --- Root motion of the last step ---
    void SetApplyRootMotion(bool apply) { applyRootMotion = apply; }
    // Returns this step's root displacement in world space [m].
    Vec3 deltaPosition() const { return deltaPosition_; }
    // Returns this step's root turn in world space.
    Quat deltaRotation() const { return deltaRotation_; }
    // Returns where root motion puts the object: its position plus deltaPosition [m, world].
    Vec3 rootPosition() const { return rootPosition_; }
    Quat rootRotation() const { return rootRotation_; }

    // --- Clip overrides (this animator only) ---
    // Puts clip into the slot of the controller clip named slotName (nullptr restores it).
    void SetClipOverride(const std::string& slotName, std::shared_ptr<const AnimationClip> clip);
    // Returns the clip now in a slot, or nullptr for an unknown slot.
    const AnimationClip* SlotClip(const std::string& slotName) const;

    // --- State callbacks (this animator's instances) ---
    // Returns the callbacks on a state of a layer.
    std::vector<StateCallback*> StateCallbacks(int layer, std::string_view state) const;
    // Returns the first callback of type T on any state, or nullptr.
    template <class T>
    T* GetStateCallback() const {
        for (const auto& states : callbacks_)
            for (const auto& list : states)
                for (const auto& c : list)
                    if (auto* t = dynamic_cast<T*>(c.callback)) return t;
        return nullptr;
    }

    // --- For the animation system and tests ---
    // Returns the evaluator (null without a controller).
    ControllerInstance* instance() { return instance_.get(); }
    // Advances, writes the pose, delivers events and root motion (the AnimationSystem calls it).
    void StepAnimation(const AnimationTime& time);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    struct Bound {
        PropertyKind kind = PropertyKind::LocalPosition;
        Transform* transform = nullptr;
        void* field = nullptr;                // float* or Color*
        std::shared_ptr<bool> alive;          // the object's or component's life token
        bool resolved = false;
    };

    // Returns the evaluator, making it from the authored controller on first use.
    ControllerInstance* Ensure();
    void MakeInstance(std::shared_ptr<const AnimationController> controller);
    void MakeCallbacks();
    void BindNew();
    void RetryUnresolved();
    void Resolve(int binding);
    void WritePose();
    // Marks the transform properties of inactive objects idle: nobody sees them this step.
    void MarkIdle();
    void Deliver(const AnimationStepResult& result, const std::shared_ptr<ControllerInstance>& keep);
    void DeliverHook(const AnimationEvent& e);
    void ApplyRootMotion(const RootDelta& root);
    void WarnName(const std::string& what, const std::string& name) const;
    void Register(bool on);
    void Check(ParameterStatus status, const char* kind, const std::string& name) const;

    std::shared_ptr<ControllerInstance> instance_;
    std::vector<Bound> bound_;
    std::vector<uint8_t> idle_;  // per binding: 1 when its object is inactive (MarkIdle)
    // Per layer, per state: the callback instances.
    std::vector<std::vector<std::vector<StateCallbackInstance>>> callbacks_;
    bool restartOnEnable_ = false;
    bool registered_ = false;
    bool triedAuthored_ = false;              // the authored controller was turned into instance_
    bool delivering_ = false;                 // events are being delivered: controller changes wait
    bool pendingController_ = false;
    std::shared_ptr<const AnimationController> nextController_;
    Vec3 deltaPosition_{0};
    Quat deltaRotation_ = math::kIdentity;
    Vec3 rootPosition_{0};
    Quat rootRotation_ = math::kIdentity;
    mutable std::set<std::string> warned_;
};

}  // namespace sw
