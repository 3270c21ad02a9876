#pragma once
// A controller asset: the parameters, layers, states and transitions that animators play.
// Shared, immutable once built, between every animator that uses it; each animator keeps its
// own parameter values, playback and clip overrides in a ControllerInstance.
//  - Parameters: float, int, bool, trigger, each with a default.
//  - Layers: index = position, default weight, mask of child paths (empty = all), override or
//    additive, an entry state, states and "any state" transitions.
//  - States: a clip, or a 1D or 2D blend over parameters (2D: gradient-band weights), a speed,
//    an optional speed multiplier parameter, a loop flag (default: the clip's), state callbacks
//    (type names and fields; the animator instantiates them per instance) and transitions.
//  - Transitions: conditions on parameters, optional exit time (normalised), duration [s],
//    destination offset (normalised), whether they consume the triggers they test.
// Clips are held in slots addressed by the clip's name; override tables replace slots by name.
// Build() resolves names and checks the asset; the instance needs a built controller.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animation_types.h"
#include "platform/animation/binding_table.h"
#include "platform/reflect/value.h"

namespace sw {

struct ParameterSpec {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // filled by Build
};

struct TransitionSpec {
    std::string to;                  // destination state name
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;           // [normalised time of the source; < 1 repeats every loop]
    float duration = 0.0f;           // [s] cross-fade length; 0 switches at once
    float offset = 0.0f;             // [normalised] where the destination starts
    bool consumesTriggers = true;    // reset the triggers tested when taken
    bool canTransitionToSelf = false;  // any-state transitions only
    int toIndex = -1;                // filled by Build
};

enum class MotionKind : uint8_t { Clip, Blend1D, Blend2D };

struct BlendChild {
    std::string clip;     // slot name
    float threshold = 0;  // 1D position
    Vec2 position{0};     // 2D position
    int slot = -1;        // filled by Build
};

struct MotionSpec {
    MotionKind kind = MotionKind::Clip;
    std::string clip;                // Clip: slot name
    std::string parameterX;          // Blend1D and Blend2D
    std::string parameterY;          // Blend2D
    std::vector<BlendChild> children;  // Blend1D sorted by threshold in Build
    int slot = -1;                   // filled by Build (Clip)
    int paramX = -1, paramY = -1;    // filled by Build
};

// A state callback to instantiate per animator: a registered type name and its authored fields.
struct StateCallbackSpec {
    std::string type;
    Value fields = Value::MakeObject();
};

struct StateSpec {
    std::string name;
    MotionSpec motion;
    float speed = 1.0f;
    std::string speedParameter;      // optional float multiplying the speed
    std::optional<bool> loop;        // default: the (first) clip's loop flag
    std::vector<StateCallbackSpec> callbacks;
    std::vector<TransitionSpec> transitions;
    int speedParam = -1;             // filled by Build
    bool loops = false;              // filled by Build
};

struct LayerSpec {
    std::string name;
    float weight = 1.0f;             // default weight [0..1]; layer 0 always counts in full
    LayerBlending blending = LayerBlending::Override;
    std::vector<std::string> mask;   // child paths the layer touches; empty = all
    std::string entryState;          // default: the first state
    std::vector<StateSpec> states;
    std::vector<TransitionSpec> anyState;
    int entry = 0;                   // filled by Build
};

class AnimationController {
public:
    AnimationController() = default;
    explicit AnimationController(std::string name) : name_(std::move(name)) {}

    // Adds a parameter and returns its index.
    int AddParameter(const ParameterSpec& desc);
    // Adds a clip slot named by the clip; returns its index (an existing slot of that name is replaced).
    int AddClip(std::shared_ptr<const AnimationClip> clip);
    // Adds a layer and returns its index.
    int AddLayer(LayerSpec layer);
    // Returns a layer to keep authoring it before Build.
    LayerSpec& layer(int index) { return layers_[static_cast<size_t>(index)]; }
    // Resolves names, sorts blend children and binds clips; returns the first problem found.
    std::optional<AnimationAssetError> Build();

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool built() const { return built_; }
    const std::vector<ParameterSpec>& parameters() const { return parameters_; }
    const std::vector<LayerSpec>& layers() const { return layers_; }
    // Returns the clip slots (index = slot).
    const std::vector<ClipBinding>& slots() const { return slots_; }
    // Returns the bindings of every clip in the slots.
    const BindingTable& bindings() const { return bindings_; }

    // Returns the index of a parameter by name, or -1.
    int FindParameter(std::string_view name) const;
    // Returns the index of a clip slot by the clip's name, or -1.
    int FindSlot(std::string_view clipName) const;
    // Returns the index of a state by name in a layer, or -1.
    int FindState(int layer, std::string_view name) const;

private:
    std::string name_;
    std::vector<ParameterSpec> parameters_;
    std::vector<LayerSpec> layers_;
    std::vector<ClipBinding> slots_;
    BindingTable bindings_;
    bool built_ = false;
};

}  // namespace sw
