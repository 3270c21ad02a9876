/*
 * Runs a ragdoll beside an animated rig: kinematic bones follow the targets, while active ones are
 * simulated, pulled toward the animation by pins and copied back onto the targets. Apply is the
 * hub: the setters, the force calls and the frame and physics callbacks go through it, and it
 * compares the public fields with the applied copies to carry out changes. Each frame Apply first
 * puts the animated pose back, the physics step drives the bodies toward it, and the late update
 * maps the ragdoll over it again. After a kill the pins fade, the body falls, and once it rests
 * its bodies are switched off and the pose is frozen.
 */
#include "platform/animation/ragdoll_puppet.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/physics/physics.h"
#include "platform/physics/physics_pose.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

using physics_pose::Compose;
using physics_pose::Inverse;

namespace {

Pose PoseOf(const Transform& t) { return Pose{t.position(), t.rotation()}; }

// Counts the ancestors; a null transform gets 0, the same as a root, so muscles with an empty
// reference sort to the front.
int DepthOf(const Transform* t) {
    int depth = 0;
    for (const Transform* p = t ? t->parent() : nullptr; p; p = p->parent()) ++depth;
    return depth;
}

// Returns the muscle indices sorted so that shallower transforms come first.
std::vector<int> ByDepth(const std::vector<RagdollMuscle>& muscles, Transform* (*pick)(const RagdollMuscle&)) {
    std::vector<int> order(muscles.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<int> depth(muscles.size());
    for (size_t i = 0; i < muscles.size(); ++i) depth[i] = DepthOf(pick(muscles[i]));
    // Sorting indices leaves the muscles where they are, which matters because parent fields and
    // callers address them by number.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return depth[size_t(a)] < depth[size_t(b)]; });
    return order;
}

// Returns the path of names from root down to t ("Hips/Spine"), or false when t is not below root.
bool PathBelow(const Transform& root, const Transform* t, std::string& path) {
    path.clear();
    // Names are put in front while climbing. The climb ends at root or at null, and root itself
    // yields an empty path, which counts as not below.
    for (; t && t != &root; t = t->parent()) path = path.empty() ? t->object().name() : t->object().name() + "/" + path;
    return t == &root && !path.empty();
}

}  // namespace

void PuppetStateSettings::Describe(TypeBuilder<PuppetStateSettings>& t) {
    t.Field("killDuration", &PuppetStateSettings::killDuration);
}

void RagdollMuscle::Describe(TypeBuilder<RagdollMuscle>& t) {
    t.Field("bone", &RagdollMuscle::bone);
    t.Field("target", &RagdollMuscle::target);
    t.Field("parent", &RagdollMuscle::parent);
    t.Field("joint", &RagdollMuscle::joint);
    t.Field("axis", &RagdollMuscle::axis);
    t.Field("swingAxis", &RagdollMuscle::swingAxis);
    t.Field("swing1", &RagdollMuscle::swing1);
    t.Field("swing2", &RagdollMuscle::swing2);
    t.Field("twist", &RagdollMuscle::twist);
    t.Field("lowerAngle", &RagdollMuscle::lowerAngle);
    t.Field("upperAngle", &RagdollMuscle::upperAngle);
    t.Field("pinWeight", &RagdollMuscle::pinWeight);
    t.Field("strikeable", &RagdollMuscle::strikeable);
}

void RagdollPuppet::Describe(TypeBuilder<RagdollPuppet>& t) {
    t.Field("muscles", &RagdollPuppet::muscles);
    t.Field("mode", &RagdollPuppet::mode);
    t.Field("state", &RagdollPuppet::state);
    t.Field("behaviour", &RagdollPuppet::behaviour);
    t.Field("blendTime", &RagdollPuppet::blendTime);
    t.Field("stateSettings", &RagdollPuppet::stateSettings);
    t.Field("pinStrength", &RagdollPuppet::pinStrength);
    t.Field("bodies", &RagdollPuppet::bodies);
    t.Field("sleepSpeed", &RagdollPuppet::sleepSpeed);
    t.Field("sleepTime", &RagdollPuppet::sleepTime);
    t.Field("restAfterKill", &RagdollPuppet::restAfterKill);
    t.Field("killNudge", &RagdollPuppet::killNudge);
    t.Op("Kill", &RagdollPuppet::Kill);
    t.Op("Resurrect", &RagdollPuppet::Resurrect);
}

// Can be null when the world has no physics service; the physics step and RemoveJoints both test
// for it.
PhysicsService* RagdollPuppet::physics() const { return world().GetService<PhysicsService>(); }

// ---- Binding ----------------------------------------------------------------------------------

void RagdollPuppet::EnsureBound() {
    // Only a change in the number of muscles is noticed here. Swapping a bone, target or parent
    // while the count stays the same needs Rebuild.
    if (!bound_ || boundCount_ != muscles.size()) Bind();
}

void RagdollPuppet::Bind() {
    frozen_ = false;
    // Both calls need the old live_ entries, which hold the saved target poses and the joint ids,
    // so they must run before live_ is reset.
    RestoreTargets();
    RemoveJoints();
    live_.assign(muscles.size(), Live{});
    for (size_t i = 0; i < muscles.size(); ++i)
        if (Transform* bone = muscles[i].bone.get()) live_[i].body = bone->object().GetComponent<Rigidbody>();
    for (size_t i = 0; i < muscles.size(); ++i) {
        const int p = muscles[i].parent;
        // A muscle whose parent is negative, out of range or itself keeps hasRest false, and
        // SyncJoints then never makes a joint for it.
        if (p < 0 || p >= muscleCount() || size_t(p) == i) continue;
        Transform* bone = muscles[i].bone.get();
        Transform* parentBone = muscles[size_t(p)].bone.get();
        if (!bone || !parentBone) continue;
        // The bone's present pose in its parent's frame becomes the joint's rest pose, so the
        // bones must stand in their rest pose whenever binding happens.
        live_[i].restInParent = Compose(Inverse(PoseOf(*parentBone)), PoseOf(*bone));
        live_[i].hasRest = true;
    }
    boneOrder_ = ByDepth(muscles, [](const RagdollMuscle& m) { return m.bone.get(); });
    targetOrder_ = ByDepth(muscles, [](const RagdollMuscle& m) { return m.target.get(); });
    pending_.clear();
    boundCount_ = muscles.size();
    bound_ = true;
    bodiesPushed_ = false;
}

// Clearing the flag forces a new binding even when the muscle count has not changed. Joints are
// dropped and strike pins return to full.
void RagdollPuppet::Rebuild() {
    bound_ = false;
    EnsureBound();
}

// ---- Settings ---------------------------------------------------------------------------------

void RagdollPuppet::Apply() {
    // A resting ragdoll's pose stays on the targets until it is alive or kinematic again.
    if (frozen_ && !(state == PuppetState::Dead && mode == PuppetMode::Active)) frozen_ = false;
    if (frozen_ && !TargetsAsLeft()) {
        // Something (an animator) wrote the targets since: they hold its pose, map again.
        frozen_ = false;
        // With mapped_ cleared, RestoreTargets leaves the newly written pose alone instead of
        // covering it with the older saved one.
        mapped_ = false;
    }
    // Takes last frame's ragdoll pose off the targets, so whatever reads them next, the drives
    // included, sees the animation and not the ragdoll's own result.
    if (!frozen_) RestoreTargets();
    EnsureBound();
    // The first call adopts the mode as it stands, without a blend: a puppet that starts active is
    // mapped fully from its first frame.
    if (!applied_) {
        applied_ = true;
        appliedMode_ = mode;
        appliedBehaviour_ = behaviour;
        mapping_ = mode == PuppetMode::Active ? 1.0f : 0.0f;
        bodiesPushed_ = false;
    }
    // Runs once per change of state. It comes before the mode check below, so the switch to Active
    // that a kill forces takes effect in this same call.
    if (state != appliedState_) {
        appliedState_ = state;
        if (state == PuppetState::Dead) {
            killDurationTicks_ = Clock::ToTicks(std::max(0.0f, stateSettings.killDuration));
            killElapsedTicks_ = 0;
            // A kill duration of zero drops the pins at once; otherwise they start at full
            // strength and OnPhysicsStep fades them.
            statePin_ = killDurationTicks_ > 0 ? 1.0f : 0.0f;
            resting_ = false;
            stillTicks_ = 0;
            if (mode == PuppetMode::Kinematic) mode = PuppetMode::Active;  // a kinematic body cannot fall
            nudgePending_ = killNudge > 0.0f;
            unpinnedTicks_ = 0;
        } else {
            statePin_ = 1.0f;
            killElapsedTicks_ = killDurationTicks_ = 0;
            // Leaving the dead state always pins the puppet again and heals every strike, but the
            // mode stays as it is: a puppet that a kill made active remains active until the mode
            // is set.
            behaviour = PinBehaviour::Pinned;
            resting_ = false;
            stillTicks_ = 0;
            for (Live& l : live_) l.strikePin = 1.0f;
        }
    }
    appliedBehaviour_ = behaviour;
    if (mode != appliedMode_) ApplyMode(mode);
    if (!bodiesPushed_) PushBodyModes();
    SyncBodies();
}

// Without a holder object the bodies count as present all the time.
bool RagdollPuppet::bodiesLive() const { return !bodies || bodies->activeSelf(); }

void RagdollPuppet::SyncBodies() {
    Object* holder = bodies.get();
    if (!holder) return;
    // Bodies are wanted only while physics shows the ragdoll; a kinematic puppet and a dead one at
    // rest both do without.
    const bool want = appliedMode_ == PuppetMode::Active && !resting_;
    if (want == holder->activeSelf()) return;
    if (want) {
        // The bodies are made where the animation has the bones now: the takeover shows no jump.
        PlaceBonesAtTargets();
        holder->SetActive(true);
        PushBodyModes();
    } else {
        // Drives are cleared while the bodies still exist, because ClearDrives skips any rigidbody
        // that has none.
        ClearDrives();
        pending_.clear();
        holder->SetActive(false);
    }
}

// Puts a dead ragdoll to rest by switching its bodies off. This needs the holder object, so a
// puppet without one never rests this way.
void RagdollPuppet::WatchRest() {
    if (!bodies || resting_ || appliedState_ != PuppetState::Dead) return;
    // Still only counts once the pins are gone: a body held up by them is not lying anywhere.
    if (pinWeight() > 0.0f) return;
    bool still = true;
    for (const Live& l : live_) {
        const Rigidbody* rb = l.body.get();
        // One bone at or above sleepSpeed keeps the whole ragdoll awake. Only linear speed is
        // looked at.
        if (rb && rb->body() && glm::length(rb->velocity()) >= sleepSpeed) {
            still = false;
            break;
        }
    }
    // Any movement starts the count again: with a step of 0.02 s, a sleepTime of 0.5 s takes about
    // 25 quiet steps in a row.
    stillTicks_ = still ? stillTicks_ + Clock::ToTicks(Clock::kFixedStep) : 0;
    // A time limit for bodies that never settle. It counts from the moment the pins let go, not
    // from the kill, and a restAfterKill of 0 turns it off.
    const bool late = restAfterKill > 0.0f && unpinnedTicks_ >= Clock::ToTicks(restAfterKill);
    if (stillTicks_ >= Clock::ToTicks(std::max(0.0f, sleepTime)) || late) {
        resting_ = true;
        SyncBodies();
    }
}

void RagdollPuppet::Nudge() {
    // The highest bone tips backward: nothing balances a dead body on its feet.
    int top = -1;
    for (int i = 0; i < muscleCount(); ++i) {
        const Transform* bone = muscles[size_t(i)].bone.get();
        if (bone && MuscleBody(i) && (top < 0 || bone->position().y > muscles[size_t(top)].bone->position().y)) top = i;
    }
    if (top < 0) return;
    const Transform& bone = *muscles[size_t(top)].bone;
    Vec3 back = bone.rotation() * Vec3(0, 0, -1);
    // Only the horizontal part is kept, so the push tips the body and does not lift it. If the
    // bone's back points almost straight up or down, the world's -z is used instead.
    back.y = 0;
    if (math::Length(back) < 1e-4f) back = Vec3(0, 0, -1);
    MuscleBody(top)->AddForce(math::Normalized(back) * killNudge, ForceMode::Impulse);
}

// Moves the muscles from one rig to another by matching bone paths. Targets that are not below
// fromRoot, or have no counterpart below toRoot, stay as they are.
void RagdollPuppet::Retarget(Transform& fromRoot, Transform& toRoot) {
    frozen_ = false;
    // The old rig must get its animated pose back before its bones are let go, or it would keep
    // the ragdoll's.
    RestoreTargets();
    std::string path;
    for (RagdollMuscle& m : muscles) {
        Transform* old = m.target.get();
        if (!PathBelow(fromRoot, old, path)) continue;
        Transform* now = toRoot.Find(path);
        if (!now || now == old) continue;
        // The bone's scale moves along with the muscle: the new target takes it over and the old
        // one returns to 1.
        now->SetLocalScale(old->localScale());
        old->SetLocalScale(Vec3{1});
        m.target = now;
    }
    // The new bones may sit at other depths, and MapTargets relies on parents coming first.
    targetOrder_ = ByDepth(muscles, [](const RagdollMuscle& m) { return m.target.get(); });
}

void RagdollPuppet::ApplyMode(PuppetMode to) {
    // The pose on show is recorded before PlaceBonesAtTargets moves the bones below; MapTargets
    // fades from it to the animation.
    if (to == PuppetMode::Kinematic)
        for (size_t i = 0; i < muscles.size(); ++i)
            if (Transform* bone = muscles[i].bone.get()) live_[i].shownAtSwitch = PoseOf(*bone);
    appliedMode_ = to;
    PushBodyModes();
    if (to == PuppetMode::Kinematic) {
        ClearDrives();
        PlaceBonesAtTargets();
    }
    // The blend starts from the weight reached so far, so switching back halfway does not jump.
    mappingFrom_ = mapping_;
    blendTicks_ = 0;
    if (!(blendTime > 0.0f)) mapping_ = to == PuppetMode::Active ? 1.0f : 0.0f;
}

void RagdollPuppet::PushBodyModes() {
    const bool kinematic = appliedMode_ == PuppetMode::Kinematic;
    for (Live& l : live_)
        if (Rigidbody* rb = l.body.get()) rb->isKinematic = kinematic;
    bodiesPushed_ = true;
}

void RagdollPuppet::SetMode(PuppetMode m) {
    mode = m;
    Apply();
}

void RagdollPuppet::SetState(PuppetState s) {
    state = s;
    Apply();
}

void RagdollPuppet::Kill() { SetState(PuppetState::Dead); }

void RagdollPuppet::SetBehaviour(PinBehaviour b) {
    behaviour = b;
    Apply();
}

// ---- Muscles ----------------------------------------------------------------------------------

RagdollMuscle* RagdollPuppet::muscle(int index) {
    return index >= 0 && index < muscleCount() ? &muscles[size_t(index)] : nullptr;
}

Rigidbody* RagdollPuppet::MuscleBody(int index) const {
    if (index < 0 || index >= muscleCount()) return nullptr;
    // The body cached by binding is preferred; the component lookup covers muscles that are not
    // bound yet or had no body at that time.
    if (size_t(index) < live_.size() && live_[size_t(index)].body) return live_[size_t(index)].body.get();
    Transform* bone = muscles[size_t(index)].bone.get();
    return bone ? bone->object().GetComponent<Rigidbody>() : nullptr;
}

Transform* RagdollPuppet::MuscleBone(int index) const {
    return index >= 0 && index < muscleCount() ? muscles[size_t(index)].bone.get() : nullptr;
}

Transform* RagdollPuppet::MuscleTarget(int index) const {
    return index >= 0 && index < muscleCount() ? muscles[size_t(index)].target.get() : nullptr;
}

MuscleJointInfo RagdollPuppet::JointOf(int index) const {
    if (index < 0 || size_t(index) >= live_.size()) return {};
    return live_[size_t(index)].joint;
}

// Queues the force for the next physics step, at the bone's position as of this call. Ok only
// means it was queued: OnPhysicsStep discards it if the bodies are switched off by then.
PuppetStatus RagdollPuppet::AddForceAtMuscle(int index, const Vec3& force, ForceMode forceMode) {
    Apply();
    if (index < 0 || index >= muscleCount()) return PuppetStatus::NoSuchMuscle;
    Transform* bone = muscles[size_t(index)].bone.get();
    if (!bone || !MuscleBody(index)) return PuppetStatus::NoBody;
    pending_.push_back(PendingForce{index, force, bone->position(), forceMode});
    return PuppetStatus::Ok;
}

PuppetStatus RagdollPuppet::Strike(int index, float unpin, const Vec3& force, const Vec3& position) {
    Apply();
    if (index < 0 || index >= muscleCount()) return PuppetStatus::NoSuchMuscle;
    if (!muscles[size_t(index)].strikeable) return PuppetStatus::NotStrikeable;
    if (!MuscleBody(index)) return PuppetStatus::NoBody;
    Live& l = live_[size_t(index)];
    // Strikes add up and do not heal over time: two hits of 0.3 take the pin from 1 to 0.7 and
    // then 0.4. A negative unpin counts as 0.
    l.strikePin = std::clamp(l.strikePin - std::max(0.0f, unpin), 0.0f, 1.0f);
    pending_.push_back(PendingForce{index, force, position, ForceMode::Force});
    return PuppetStatus::Ok;
}

// ---- Readings ---------------------------------------------------------------------------------

float RagdollPuppet::pinWeight() const { return behaviour == PinBehaviour::Pinned ? statePin_ : 0.0f; }

float RagdollPuppet::MusclePin(int index) const {
    if (index < 0 || index >= muscleCount()) return 0.0f;
    const float strike = size_t(index) < live_.size() ? live_[size_t(index)].strikePin : 1.0f;
    // The factors multiply, so any of them at 0 frees the muscle. Halfway through a kill (0.5), a
    // pinWeight of 0.8 and a strike pin of 0.5 give 0.2.
    return pinWeight() * std::clamp(muscles[size_t(index)].pinWeight, 0.0f, 1.0f) * strike;
}

bool RagdollPuppet::killing() const { return appliedState_ == PuppetState::Dead && statePin_ > 0.0f; }

// ---- Poses ------------------------------------------------------------------------------------

void RagdollPuppet::RestoreTargets() {
    // The flag makes this happen once per mapping; a second call would put an old pose over
    // whatever has been written since.
    if (!mapped_) return;
    for (Live& l : live_)
        if (Transform* t = l.savedTarget.get()) {
            // Local poses are restored, so movement of the character's root in the meantime is
            // kept.
            t->SetLocalPosition(l.savedLocalPosition);
            t->SetLocalRotation(l.savedLocalRotation);
        }
    mapped_ = false;
}

// Goes through the bones parents first, since moving a parent would carry along children that were
// already placed.
void RagdollPuppet::PlaceBonesAtTargets() {
    for (int i : boneOrder_) {
        const RagdollMuscle& m = muscles[size_t(i)];
        Transform* bone = m.bone.get();
        Transform* target = m.target.get();
        if (bone && target) bone->SetPositionAndRotation(target->position(), target->rotation());
    }
}

// Lays the ragdoll's pose over the targets by weight, after saving the animated pose for
// RestoreTargets.
void RagdollPuppet::MapTargets(float weight) {
    const bool active = appliedMode_ == PuppetMode::Active;
    // Read every animated pose before writing any: a parent's write moves its children.
    for (size_t i = 0; i < muscles.size(); ++i) {
        Live& l = live_[i];
        Transform* target = muscles[i].target.get();
        l.savedTarget = target;
        if (!target) continue;
        l.savedLocalPosition = target->localPosition();
        l.savedLocalRotation = target->localRotation();
        l.animated = PoseOf(*target);
    }
    mapped_ = true;
    for (int i : targetOrder_) {
        const RagdollMuscle& m = muscles[size_t(i)];
        Live& l = live_[size_t(i)];
        Transform* target = m.target.get();
        Transform* bone = m.bone.get();
        if (!target || (active && !bone)) continue;
        // An active puppet follows its simulated bones, while a kinematic one fades out from the
        // pose recorded at the switch, because its bones already follow the targets.
        const Pose source = active ? PoseOf(*bone) : l.shownAtSwitch;
        if (weight >= 1.0f) {
            target->SetPositionAndRotation(source.position, source.rotation);
        } else {
            // At weight 0.25, a target animated at height 1.0 with its bone at 0.2 is placed at
            // 0.8.
            target->SetPositionAndRotation(math::Lerp(l.animated.position, source.position, weight),
                                           math::Slerp(l.animated.rotation, source.rotation, weight));
        }
    }
}

// ---- Physics ----------------------------------------------------------------------------------

void RagdollPuppet::MakeJoint(PhysicsService& ps, int index, BodyId body, BodyId connected) {
    const RagdollMuscle& m = muscles[size_t(index)];
    Live& l = live_[size_t(index)];
    // Joints are made in the rest pose: put the body there for the moment of making it.
    const Pose now = ps.BodyPose(body);
    // The rest pose is taken relative to where the parent body is now, so only the child has to
    // move for the moment.
    const Pose rest = Compose(ps.BodyPose(connected), l.restInParent);
    ps.SetBodyPose(body, rest);
    JointDesc d;
    d.kind = m.joint == MuscleJoint::Hinge ? JointKind::Hinge : JointKind::ConeTwist;
    d.body = body;
    d.connected = connected;
    d.anchor = rest.position;
    // The muscle's axes are given in the bone's frame and are turned into world space by the rest
    // rotation.
    d.axis = rest.rotation * m.axis;
    d.swingAxis = rest.rotation * m.swingAxis;
    d.swing1 = m.swing1;
    d.swing2 = m.swing2;
    d.twist = m.twist;
    d.lowerAngle = m.lowerAngle;
    d.upperAngle = m.upperAngle;
    const Added<JointId> added = ps.AddJoint(d);
    ps.SetBodyPose(body, now);
    // If the joint could not be added the id stays empty, and SyncJoints tries again on the next
    // step.
    l.joint = MuscleJointInfo{added.ok() ? added.id : JointId{}, body, connected};
}

// Keeps the joints in step with the bodies, which get new ids when they are made anew, for example
// after the holder was switched off and on.
void RagdollPuppet::SyncJoints(PhysicsService& ps) {
    for (size_t i = 0; i < muscles.size(); ++i) {
        const RagdollMuscle& m = muscles[i];
        Live& l = live_[i];
        if (!l.hasRest || m.joint == MuscleJoint::None) continue;
        const Rigidbody* own = l.body.get();
        const Rigidbody* parent = live_[size_t(m.parent)].body.get();
        const BodyId body = own ? own->body() : BodyId{};
        const BodyId connected = parent ? parent->body() : BodyId{};
        if (!body || !connected) continue;  // a missing body took its joint with it
        // A joint is kept only if it still exists and connects the same two bodies; otherwise it
        // is removed and made again.
        if (l.joint.id && ps.Contains(l.joint.id) && l.joint.body == body && l.joint.connected == connected) continue;
        if (l.joint.id) ps.RemoveJoint(l.joint.id);
        MakeJoint(ps, int(i), body, connected);
    }
}

// The records are cleared even when there is no physics service left to remove the joints from.
void RagdollPuppet::RemoveJoints() {
    PhysicsService* ps = physics();
    for (Live& l : live_) {
        if (ps && l.joint.id) ps->RemoveJoint(l.joint.id);
        l.joint = {};
    }
}

void RagdollPuppet::Drive() {
    const float strength = std::clamp(pinStrength, 0.0f, 1.0f);
    for (size_t i = 0; i < muscles.size(); ++i) {
        Rigidbody* rb = live_[i].body.get();
        if (!rb || !rb->body()) continue;
        const Transform* target = muscles[i].target.get();
        // The muscle's pin and the puppet's overall strength combine into one value, used for both
        // position and rotation.
        const float pin = MusclePin(int(i)) * strength;
        // Without a target or any pin the drive is removed, and the body moves freely under its
        // joints.
        if (target && pin > 0.0f)
            rb->SetDrive(BodyDrive{.target = PoseOf(*target), .positionStrength = pin, .rotationStrength = pin});
        else
            rb->ClearDrive();
    }
}

void RagdollPuppet::ClearDrives() {
    for (Live& l : live_)
        if (Rigidbody* rb = l.body.get(); rb && rb->body()) rb->ClearDrive();
}

// ---- Lifecycle --------------------------------------------------------------------------------

void RagdollPuppet::OnCreated() { EnsureBound(); }

// Makes the next Apply set the kinematic flag on the bodies again.
void RagdollPuppet::OnEnabled() { bodiesPushed_ = false; }

void RagdollPuppet::OnStarted() { Apply(); }

void RagdollPuppet::OnUpdate() { Apply(); }

// The order within a step matters: settings and pin fade first, then joints, then drives or
// kinematic placement, then the nudge and queued forces. The rest check comes last because it may
// switch the bodies off.
void RagdollPuppet::OnPhysicsStep() {
    Apply();
    if (appliedState_ == PuppetState::Dead) {
        killElapsedTicks_ += Clock::ToTicks(Clock::kFixedStep);
        // The pins fade linearly: 0.1 s into a killDuration of 0.5 s leaves 0.8. The lower bound
        // of one tick prevents a division by zero.
        const double left = 1.0 - double(killElapsedTicks_) / double(std::max<std::int64_t>(1, killDurationTicks_));
        if (statePin_ > 0.0f) statePin_ = static_cast<float>(std::clamp(left, 0.0, 1.0));
    }
    if (!bodiesLive()) {  // kinematic without bodies, or at rest: nothing to carry or drive
        pending_.clear();
        return;
    }
    if (PhysicsService* ps = physics()) SyncJoints(*ps);
    if (appliedMode_ == PuppetMode::Kinematic)
        PlaceBonesAtTargets();
    else
        Drive();
    if (appliedState_ == PuppetState::Dead && pinWeight() <= 0.0f && bodiesLive())
        unpinnedTicks_ += Clock::ToTicks(Clock::kFixedStep);
    if (nudgePending_ && pinWeight() <= 0.0f) {  // once the pins no longer hold the body up
        nudgePending_ = false;
        Nudge();
    }
    for (const PendingForce& f : pending_)
        if (Rigidbody* rb = MuscleBody(f.muscle)) rb->AddForceAtPosition(f.force, f.point, f.mode);
    pending_.clear();
    WatchRest();
}

// Maps the ragdoll onto the targets for display, after Apply has put this frame's animated pose
// back where needed.
void RagdollPuppet::OnLateUpdate() {
    Apply();
    if (frozen_) return;  // the targets hold the resting pose in their parents' frames
    const float goal = appliedMode_ == PuppetMode::Active ? 1.0f : 0.0f;
    blendTicks_ += world().clock().deltaTicks();
    // The weight is computed from the start of the blend, not step by step: going from 1 to 0 with
    // a blendTime of 0.5 s, it is 0.6 after 0.2 s.
    if (blendTime > 0.0f)
        mapping_ = math::MoveTowards(mappingFrom_, goal, float(Clock::ToSeconds(blendTicks_) / double(blendTime)));
    else
        mapping_ = goal;
    // Moves the kinematic bones again, as the targets may have changed since the last physics
    // step.
    if (appliedMode_ == PuppetMode::Kinematic && bodiesLive()) PlaceBonesAtTargets();
    if (mapping_ > 0.0f) MapTargets(mapping_);
    // At rest nothing moves the bones but their object: the targets keep this pose from now on.
    if (resting_ && appliedState_ == PuppetState::Dead && mapped_ && mapping_ >= 1.0f) {
        frozen_ = true;
        for (size_t i = 0; i < muscles.size(); ++i)
            if (const Transform* t = muscles[i].target.get()) live_[i].left = Pose{t->localPosition(), t->localRotation()};
    }
}

// Compares exactly, without a tolerance: poses nobody wrote keep identical values, so any
// difference means something else has moved a target.
bool RagdollPuppet::TargetsAsLeft() const {
    for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i) {
        const Transform* t = muscles[i].target.get();
        if (t && (t->localPosition() != live_[i].left.position || t->localRotation() != live_[i].left.rotation)) return false;
    }
    return true;
}

// Returns the targets to the animation and stops pulling the bodies. The joints stay, so enabling
// the component again can go on with them.
void RagdollPuppet::OnDisabled() {
    frozen_ = false;
    RestoreTargets();
    ClearDrives();
    pending_.clear();
}

// Unlike disabling, this also removes the joints, since nothing would keep track of them
// afterwards.
void RagdollPuppet::OnDestroyed() {
    frozen_ = false;
    RestoreTargets();
    RemoveJoints();
}

}  // namespace sw
