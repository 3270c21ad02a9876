#pragma once
// Small types of the animation service: what a curve is bound to, how keys interpolate,
// event hooks and their arguments, parameter and condition kinds, layer blending, update
// modes and the status codes the service returns. No library headers; std and our maths only.

#include <cstdint>
#include <string>
#include <variant>

#include "platform/scene/math.h"

namespace sw {

// The property of an object under the animated object that a curve drives.
enum class PropertyKind : uint8_t {
    LocalPosition,  // transform position relative to the parent [m], 3 components
    LocalRotation,  // transform rotation relative to the parent, authored as Euler [deg]
    LocalScale,     // transform scale, 3 components
    Active,         // the object's own active flag, 1 component (>= 0.5 means active)
    Float,          // a reflected float field of a component, 1 component
    Color,          // a reflected colour field of a component, 4 components (r, g, b, a)
};

// Returns the number of float components a value of that kind has once sampled (rotation: 4, xyzw).
int ComponentCount(PropertyKind kind);
// Returns the JSON name of a kind ("position", "rotation", "scale", "active", "float", "color").
const char* PropertyKindName(PropertyKind kind);

// Where a curve writes: a child path below the animated object plus a property.
struct PropertyBinding {
    std::string path;       // "" is the animated object itself; "hips/spine" a descendant by names
    PropertyKind kind = PropertyKind::LocalPosition;
    std::string component;  // Float and Color only: the component type name ("CanvasGroup")
    std::string field;      // Float and Color only: the reflected field name ("alpha")

    friend bool operator==(const PropertyBinding&, const PropertyBinding&) = default;
};

// How a curve moves from one key to the next (set on the key where the segment starts).
enum class Interpolation : uint8_t {
    Linear,  // straight line (rotations: shortest way at constant rate)
    Step,    // holds the key's value until the next key
    Smooth,  // cubic with automatic tangents; flat at the ends of open curves
};

// The optional argument an event hook hands to the operation it calls.
using HookArgument = std::variant<std::monostate, int, float, std::string>;

// An operation called by name on the animated object's components when the clip passes time.
struct EventHook {
    float time = 0;          // [s, clip time, 0..length]
    std::string operation;   // operation name, as registered by the receiving component
    HookArgument argument;   // none, int, float or string
};

// Kinds of controller parameters.
enum class ParameterKind : uint8_t { Float, Int, Bool, Trigger };

// Tests a transition condition applies to its parameter.
enum class ConditionMode : uint8_t {
    If,        // bool true, trigger set
    IfNot,     // bool false, trigger not set
    Greater,   // float or int strictly above threshold
    Less,      // float or int strictly below threshold
    Equals,    // int equal to threshold
    NotEqual,  // int different from threshold
};

// How a layer above the base combines with what lies below it.
enum class LayerBlending : uint8_t {
    Override,  // replaces the lower layers' values by the layer's weight
    Additive,  // adds the difference to the clip's first frame, scaled by the weight
};

// Which clock advances an animator (int-sized: it is a reflected field).
enum class AnimatorUpdateMode : int {
    Scaled,    // the frame time scaled by the global time scale (default)
    Unscaled,  // real frame time: runs while the game is paused (interface panels)
};

// Result of setting or reading a parameter by name.
enum class ParameterStatus : uint8_t { Ok, Unknown, WrongKind };

// Result of a request that names a state, layer or clip slot.
enum class AnimationStatus : uint8_t { Ok, UnknownState, UnknownLayer, UnknownSlot };

// Why an animation asset failed to load: where in the JSON and what is wrong.
struct AnimationAssetError {
    std::string jsonPointer;  // "/tracks/2/keys/0", "" for the whole document
    std::string reason;       // human readable
};

// The two clocks of a frame, so that an animator can pick the one its update mode names.
struct AnimationTime {
    float scaled = 0;    // [s] frame time scaled by the time scale
    float unscaled = 0;  // [s] real frame time
};

}  // namespace sw
