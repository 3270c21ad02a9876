#pragma once
// Small types of the ragdoll puppet (ragdoll_puppet.h): its mode, life state and pin
// behaviour, the state settings, the authored description of one muscle (its ragdoll bone,
// the animated bone it follows, and the joint that hangs it from another muscle), and the
// results of requests about a muscle.

#include <cstdint>

#include "platform/physics/physics_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

// Who moves the ragdoll bones.
enum class PuppetMode : int {
    Active,     // physics: the bodies are dynamic, driven toward the animation while pinned
    Kinematic,  // animation: the bodies are kinematic and follow their targets exactly
};

// Whether the puppet is alive (pinned to the animation) or dead (limp).
enum class PuppetState : int { Alive, Dead };

// The pin control: pinned bodies are driven toward their targets; unpinned ones are free.
enum class PinBehaviour : int { Pinned, Unpinned };

// The joint that hangs a muscle from its parent muscle.
enum class MuscleJoint : int {
    None,       // no joint (the root muscle, or a loose one)
    ConeTwist,  // ball joint: swing inside a cone about `axis`, twist about it (limbs, spine)
    Hinge,      // one turn about `axis` (knees, elbows)
};

// How the puppet dies.
struct PuppetStateSettings {
    float killDuration = 1.0f;  // [s, scaled, >= 0] time over which a kill fades the pins to zero

    // Registers the fields.
    static void Describe(TypeBuilder<PuppetStateSettings>& t);
};

// One muscle of a puppet. The ragdoll bone carries a Rigidbody and its collider(s); at rest it
// has the same frame as its target (the ragdoll is a copy of the animated rig's bones). The
// ragdoll bones must not lie below the targets: the puppet writes the targets' poses.
struct RagdollMuscle {
    Ref<Transform> bone;    // ragdoll bone (with a Rigidbody on its object)
    Ref<Transform> target;  // animated bone it follows
    int parent = -1;        // index of the muscle it hangs from; -1: none
    MuscleJoint joint = MuscleJoint::ConeTwist;  // ignored without a parent
    Vec3 axis{0, -1, 0};       // [bone frame] twist axis (cone-twist) or hinge axis
    Vec3 swingAxis{0, 0, 1};   // [bone frame] reference direction at right angles to axis
    float swing1 = 45.0f;      // [deg, 0..180] cone half-angle toward swingAxis
    float swing2 = 45.0f;      // [deg, 0..180] cone half-angle toward axis × swingAxis
    float twist = 20.0f;       // [deg, 0..180] twist half-range about axis
    float lowerAngle = -45.0f; // [deg] hinge: least turn of the bone about axis (right-hand rule)
    float upperAngle = 45.0f;  // [deg] hinge: largest turn, >= lowerAngle
    float pinWeight = 1.0f;    // [0..1] this muscle's share of the puppet's pin
    bool strikeable = false;   // carries a collision broadcaster: RagdollPuppet::Strike acts on it

    // Registers the fields (in the order above).
    static void Describe(TypeBuilder<RagdollMuscle>& t);
};

// What went wrong with a request about one muscle.
enum class PuppetStatus : std::uint8_t {
    Ok,
    NoSuchMuscle,   // index outside 0 .. muscleCount() - 1
    NoBody,         // the muscle's bone has no Rigidbody
    NotStrikeable,  // the muscle has no collision broadcaster (RagdollMuscle::strikeable)
};

// The joint that hangs a muscle from its parent, as made in the physics service.
struct MuscleJointInfo {
    JointId id{};        // none when the muscle has no joint or its bodies do not exist yet
    BodyId body{};       // the muscle's body
    BodyId connected{};  // the parent muscle's body
};

}  // namespace sw
