#pragma once
// RagdollPuppet: a physical ragdoll that follows a character's animation and can be let go.
// It is built on the physics service's bodies, joints and drives (Rigidbody components on the
// ragdoll bones; PhysicsService joints and BodyDrive), never on the physics library itself.
//
// Numbered muscles (RagdollMuscle) pair a ragdoll bone, which carries a Rigidbody and its
// collider, with the animated bone it follows (its target). Joints between muscles (cone-twist
// or hinge, with limits) are made from the muscles' description, in the pose the ragdoll bones
// had when the puppet first read its muscles (the rest pose), and remade when a body is made
// again (its object was deactivated and activated).
//
// In each fixed step (OnPhysicsStep, before the simulation):
//  - Active mode: the bodies are dynamic; each muscle's body is driven toward its target's
//    pose with strength pinStrength × its pin (MusclePin), or left free at pin 0.
//  - Kinematic mode: the bodies are kinematic and carried to their targets' poses.
//  - A kill fades the pins linearly from 1 to 0 over the kill duration (in fixed steps), then
//    the bodies only fall. Forces and strikes asked for since the last step are applied.
// After the animation stage (OnLateUpdate): in kinematic mode the ragdoll bones are put at
// their targets' poses, so they match exactly; then the targets show the ragdoll by the
// mapping weight (1 in active mode, 0 in kinematic mode, blended over blendTime when the mode
// changes), so the character's parts, hung on the targets, fall with the bodies. The targets'
// animated poses are put back at the puppet's next physics step or update (or operation), so
// the drives see the animation and bones no clip writes do not keep the ragdoll's pose.
//
// Authored settings written by code (mode, state, behaviour, blendTime, the muscles' pins)
// are picked up at the next step and by every operation below before it acts. Local scale of
// a muscle's bone or target may be set by game code (a limb shrunk away); the puppet writes
// positions and rotations only.
// Bodies on demand: with `bodies` set (the object holding the ragdoll bones), the bodies exist
// only while physics shows the ragdoll. While the puppet is kinematic the object stays inactive
// (no bodies, nothing carried each step); when the puppet turns active the bones are put at
// their targets' current pose and then the object is activated, so the ragdoll takes over from
// the animated pose with no jump. A dead puppet comes to rest when, its pins gone, every body
// has been slower than sleepSpeed for sleepTime (or restAfterKill after its pins went, when that
// is above 0): its
// bodies go and the bones stay where they lie in their parent's frame, so the character keeps
// showing them and moves with its object from then on; the targets keep that pose (it is
// mapped once, not every frame) until the puppet is alive or kinematic again.
// Limits: a ragdoll bone has its target's frame; the drive turns a body by at most 45° a step;
// without a physics service the puppet only maps and places transforms.

#include <cstdint>
#include <vector>

#include "platform/animation/ragdoll_types.h"
#include "platform/scene/component.h"

namespace sw {

class PhysicsService;
class Rigidbody;

class RagdollPuppet : public Component {
public:
    // ---- Authored settings ----
    std::vector<RagdollMuscle> muscles;      // numbered from 0; read again when their number changes (else Rebuild)
    PuppetMode mode = PuppetMode::Active;
    PuppetState state = PuppetState::Alive;  // setting Dead kills with stateSettings
    PinBehaviour behaviour = PinBehaviour::Pinned;
    float blendTime = 0.0f;                  // [s, scaled, >= 0] how long a mode change takes to show
    PuppetStateSettings stateSettings{};
    float pinStrength = 0.5f;                // [0..1] share of the gap to its target a fully pinned body closes per step
    Ref<Object> bodies;                      // optional: the ragdoll bones' holder, active only while physics shows them
    float sleepSpeed = 0.3f;                 // [m/s] a dead puppet slower than this in every body ...
    float sleepTime = 0.3f;                  // [s, scaled] ... for this long comes to rest (with bodies)
    float restAfterKill = 0.0f;              // [s, scaled] a dead puppet rests this long after its pins are gone at the latest; 0: only when still
    // [N·s, >= 0] when a kill's pins are gone, the highest bone is tipped backward by this
    // impulse, so that a body left standing balanced still falls.
    float killNudge = 0.0f;

    // Registers the fields (in the order above) and the operations "Kill" and "Resurrect".
    static void Describe(TypeBuilder<RagdollPuppet>& t);

    // ---- Mode, state and behaviour ----
    // Switches between physics (active) and animation (kinematic); the look blends over blendTime.
    void SetMode(PuppetMode mode);
    // Kills (Dead, with stateSettings) or brings back to life (Alive: pinned again at full pin).
    void SetState(PuppetState state);
    // Kills the puppet with its state settings: the pins fade to zero over killDuration and the
    // bodies are left falling. A kinematic puppet turns active first. Nothing while already dead.
    void Kill();
    // Brings a dead puppet back to life: full pins, behaviour pinned, strikes forgotten.
    void Resurrect() { SetState(PuppetState::Alive); }
    // Pins the bodies to the animation, or unpins them all (bodies free, no drive).
    void SetBehaviour(PinBehaviour behaviour);

    // ---- Muscles ----
    // Returns the number of muscles.
    int muscleCount() const { return static_cast<int>(muscles.size()); }
    // Returns muscle index, or nullptr when out of range.
    RagdollMuscle* muscle(int index);
    // Returns the Rigidbody on the muscle's ragdoll bone, or nullptr.
    Rigidbody* MuscleBody(int index) const;
    // Returns the muscle's ragdoll bone, or nullptr.
    Transform* MuscleBone(int index) const;
    // Returns the muscle's animated target, or nullptr.
    Transform* MuscleTarget(int index) const;
    // Returns the joint hanging the muscle from its parent, as made so far.
    MuscleJointInfo JointOf(int index) const;

    // Applies a force [N] (continuous, world space) or impulse [N·s] at the muscle's position
    // (its bone's origin) during the next fixed step; kinematic bodies ignore it.
    PuppetStatus AddForceAtMuscle(int index, const Vec3& force, ForceMode forceMode = ForceMode::Force);
    // Strikes a muscle that carries a collision broadcaster: lowers its pin by unpin [>= 0; 1
    // or more lets it go] until the puppet is brought back to life, and applies the force [N]
    // at the world position [m] during the next fixed step.
    PuppetStatus Strike(int index, float unpin, const Vec3& force, const Vec3& position);

    // ---- Readings ----
    // Returns the puppet's pin [0..1]: 1 alive and pinned, fading during a kill, 0 dead or unpinned.
    float pinWeight() const;
    // Returns a muscle's pin [0..1]: the puppet's pin × its pinWeight × what strikes left (0 out of range).
    float MusclePin(int index) const;
    // Returns how far the targets show the ragdoll [0..1] (1 active, 0 kinematic, between in a blend).
    float mappingWeight() const { return mapping_; }
    // Returns whether a kill is still fading the pins.
    bool killing() const;

    // Points the muscles whose targets lie below fromRoot at the transforms of the same paths
    // below toRoot (another copy of the rig, such as a character's other skin). The targets'
    // local scales move along: the new targets take the old ones' and the old ones go back to 1.
    void Retarget(Transform& fromRoot, Transform& toRoot);
    // Returns whether a dead puppet has come to rest (its bodies gone when `bodies` is set).
    bool resting() const { return resting_; }
    // Returns whether the ragdoll bones' bodies exist (always true without `bodies`).
    bool bodiesLive() const;

    // Reads the muscles again: the ragdoll bones' current poses become the rest pose, and the
    // joints are made again at the next fixed step. Call after moving bones to their rest pose.
    void Rebuild();

    void OnCreated() override;
    void OnEnabled() override;
    void OnStarted() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;
    void OnLateUpdate() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    // What the puppet keeps about each muscle besides its authored description.
    struct Live {
        Ref<Rigidbody> body;
        Pose restInParent{};  // the bone's rest pose in its parent muscle's bone frame
        bool hasRest = false;
        MuscleJointInfo joint{};
        float strikePin = 1.0f;  // [0..1] what strikes left of the pin
        Ref<Transform> savedTarget;  // the target whose animated local pose is kept below
        Vec3 savedLocalPosition{0};  // put back after mapping
        Quat savedLocalRotation{1, 0, 0, 0};
        Pose animated{};       // the target's animated world pose while mapping
        Pose shownAtSwitch{};  // the ragdoll pose shown when the puppet turned kinematic
        Pose left{};           // the target's local pose left by the last mapping at rest
    };
    struct PendingForce {
        int muscle;
        Vec3 force;
        Vec3 point;
        ForceMode mode;
    };

    PhysicsService* physics() const;
    // Reads the muscles when never read or their number changed.
    void EnsureBound();
    void Bind();
    // Hands changed authored settings over (puts the animated targets back first).
    void Apply();
    void ApplyMode(PuppetMode to);
    void PushBodyModes();
    void RestoreTargets();
    void PlaceBonesAtTargets();
    void MapTargets(float weight);
    void SyncJoints(PhysicsService& physics);
    void MakeJoint(PhysicsService& physics, int index, BodyId body, BodyId connected);
    void RemoveJoints();
    void Drive();
    void ClearDrives();
    // Shows or hides the bodies as the applied mode and rest ask (with `bodies` set).
    void SyncBodies();
    void WatchRest();
    // Tips the highest bone backward by killNudge.
    void Nudge();
    // Returns whether the targets still hold the local poses the resting mapping left.
    bool TargetsAsLeft() const;

    std::vector<Live> live_;
    std::vector<int> boneOrder_;    // muscles by bone depth (parents first)
    std::vector<int> targetOrder_;  // muscles by target depth
    std::vector<PendingForce> pending_;
    size_t boundCount_ = 0;
    bool bound_ = false;
    bool mapped_ = false;          // the targets show the ragdoll until put back
    bool bodiesPushed_ = false;    // the bodies' kinematic flags match the applied mode
    PuppetMode appliedMode_ = PuppetMode::Active;
    PuppetState appliedState_ = PuppetState::Alive;
    PinBehaviour appliedBehaviour_ = PinBehaviour::Pinned;
    bool applied_ = false;         // the applied values above were ever set
    float mapping_ = 1.0f;         // [0..1] how far the targets show the ragdoll
    float mappingFrom_ = 1.0f;     // the mapping weight when the mode last changed
    std::int64_t blendTicks_ = 0;  // [ticks, scaled] since the mode last changed
    float statePin_ = 1.0f;        // [0..1] 1 alive, fading to 0 during a kill
    // Fades are timed in clock ticks so that they end exactly on time.
    std::int64_t killElapsedTicks_ = 0;   // [ticks, scaled] of fixed steps since the kill
    std::int64_t killDurationTicks_ = 0;  // [ticks] of the running kill
    bool resting_ = false;                // a dead puppet came to rest
    bool nudgePending_ = false;           // a kill's nudge waits for its pins to be gone
    bool frozen_ = false;                 // resting, its pose left on the targets (no mapping a frame)
    std::int64_t stillTicks_ = 0;         // [ticks, scaled] every body has been slow
    std::int64_t unpinnedTicks_ = 0;      // [ticks, scaled] dead with no pin left
};

}  // namespace sw
