/*
 * Turns a zombie's hits and death into blood, loose body pieces and ragdoll motion. Damage and Die
 * first move the ragdoll and joints onto the body now shown, then bleed there. A push unpins the
 * ragdoll; after Damage a delayed Recover returns a living zombie to its animation, while Die
 * cancels that call and kills the puppet. Broken limbs are shrunk on the body while an inactive
 * piece is activated in their place, and ResetDamage brings the muscles' scale and the puppet
 * back. The puppet and level services are both optional, so each use checks for null.
 */
#include "characters/zombie_damage_controller.h"

#include "feedback/make_noise.h"
#include "play/level_services.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

namespace {
constexpr int kSfxBodyFalls = 18;
// Applied to each muscle separately, so the total push grows with the number of muscles. Die
// builds its own vector to add a sideways part.
const Vec3 kPushForce{0, 2500, 2500};

// Returns the first transform at or below t named name, or name followed by a side (".L").
const Transform* PartNamed(const Transform& t, const std::string& name) {
    const std::string& own = t.object().name();
    // The longer length is checked first so that own[name.size()] is a real character. With name
    // "Arm", both "Arm" and "Arm.L" match, but "Arm2" does not.
    if (own == name || (own.size() > name.size() && own.compare(0, name.size(), name) == 0 && own[name.size()] == '.'))
        return &t;
    for (const Transform* c : t.children())
        if (const Transform* found = PartNamed(*c, name)) return found;
    return nullptr;
}

// Dresses a loose piece as the body it breaks from: each of its parts takes the materials of
// the body's part of that name below the joint (a hit skin's torn shirt, say).
void DressLikeBody(Object& piece, const Transform& joint) {
    // BreakPiece calls this while the piece is still inactive. A part with no namesake below the
    // joint, or whose namesake has no renderer or materials, keeps its own materials.
    for (MeshRenderer* r : piece.GetComponentsInChildren<MeshRenderer>(true)) {
        const Transform* part = PartNamed(joint, r->object().name());
        const MeshRenderer* source = part ? part->object().GetComponent<MeshRenderer>() : nullptr;
        if (source && !source->materials.empty()) r->SetMaterials(source->materials);
    }
}

// Finds the bone in one rig that sits at the same path as the given bone in another. Rigs must
// therefore share their bone names and nesting. Without a match the old bone is returned, so a
// joint is never replaced by null.
Transform* Counterpart(Transform* bone, Transform& from, Transform& to) {
    std::string path;
    Transform* t = bone;
    // Built from the bone upward, each parent's name going in front: a bone C below B below A,
    // with A directly under the rig, gives "A/B/C". The rig's own name is left out, since Find
    // starts at the other rig.
    for (; t && t != &from; t = t->parent()) path = path.empty() ? t->object().name() : t->object().name() + "/" + path;
    // A null bone, one outside the source rig, or the rig root itself has no path to look up and
    // is returned unchanged.
    if (!bone || t != &from || path.empty()) return bone;
    Transform* found = to.Find(path);
    return found ? found : bone;
}
}  // namespace

void ZombieDamageController::OnCreated() { _gamePlayManager = LevelServices::Of(world()); }

void ZombieDamageController::Sfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

// All bleeding goes through the one effect object held by the level services, not an object per
// zombie.
void ZombieDamageController::Blood(const Vec3& at) {
    if (!_gamePlayManager) return;
    Object* fx = _gamePlayManager->_zombieBloodFX.get();
    if (!fx) return;
    LevelEffectPools::ShowAt(*fx, at);
}

// A rig is a direct child of a holder. Climbing from the bone, the first ancestor whose parent is
// a holder is the answer; null means the bone lies under none of them.
Transform* ZombieDamageController::RigOf(const Transform* bone) const {
    for (const Transform* t = bone; t; t = t->parent())
        for (const auto& holder : _rigHolders)
            if (holder && t->parent() == holder.get()) return const_cast<Transform*>(t);
    return nullptr;
}

// The first active child of an active holder, in list order. An active holder without an active
// child is passed over and the search goes on.
Transform* ZombieDamageController::ShownRig() const {
    for (const auto& holder : _rigHolders)
        if (holder && holder->object().activeSelf())
            for (Transform* rig : holder->children())
                if (rig->object().activeSelf()) return rig;
    return nullptr;
}

// The head joint tells which rig is in use, so without it nothing is moved. Calling this
// repeatedly is cheap: once the rigs agree it returns before touching the puppet.
void ZombieDamageController::FollowShownRig() {
    Transform* shown = ShownRig();
    Transform* current = RigOf(_headJoint.get());
    if (!shown || !current || shown == current) return;
    // Retarget and the arm joints need the old rig, so current is worked out before _headJoint is
    // overwritten. Deriving it again afterwards would give the new rig and leave the arm joints
    // behind.
    if (RagdollPuppet* puppet = ragdoll.get()) puppet->Retarget(*current, *shown);
    _headJoint = Counterpart(_headJoint.get(), *current, *shown);
    for (auto* joints : {&_leftArmJoints, &_rightArmJoints})
        for (auto& j : *joints) j = Counterpart(j.get(), *current, *shown);
}

void ZombieDamageController::Push(const Vec3& force) {
    RagdollPuppet* puppet = ragdoll.get();
    if (!puppet) return;
    FollowShownRig();
    puppet->SetMode(PuppetMode::Active);
    if (RagdollPuppet* pins = pinBehaviour ? pinBehaviour.get() : puppet) pins->SetBehaviour(PinBehaviour::Unpinned);
    for (int i = 0; i < static_cast<int>(puppet->muscles.size()); ++i) {
        // A kinematic body ignores forces, so this must come before the force is added.
        if (Rigidbody* body = puppet->MuscleBody(i)) body->isKinematic = false;
        puppet->AddForceAtMuscle(i, force);
    }
}

// A missing joint falls back to a point 1.2 above the zombie's origin, so blood still appears on
// the body.
Vec3 ZombieDamageController::JointPosition(const std::vector<Ref<Transform>>& joints, size_t i) const {
    if (i < joints.size() && joints[i]) return joints[i]->position();
    return transform().position() + Vec3(0, 1.2f, 0);
}

void ZombieDamageController::CancelRecover() {
    if (!recoverPending_) return;  // cancelling walks every pending invocation: only when one is ours
    CancelInvoke("Recover");
    recoverPending_ = false;
}

void ZombieDamageController::ResetDamage() {
    CancelRecover();
    if (RagdollPuppet* puppet = ragdoll.get()) {
        for (const auto* list : {&_leftArmMuscleIndex, &_rightArmMuscleIndex, &_spineMuscleIndex})
            for (int m : *list) {
                // BreakPiece shrinks the target and the bone by different amounts; both go back to
                // full size here.
                if (Transform* t = puppet->MuscleTarget(m)) t->SetLocalScale(math::kOne);
                if (Transform* b = puppet->MuscleBone(m)) b->SetLocalScale(math::kOne);
            }
        puppet->stateSettings.killDuration = 0;
        puppet->SetState(PuppetState::Alive);
        // Zero blend makes the return to kinematic immediate, where Recover blends over
        // recoverBlend. It is set before the mode changes.
        puppet->blendTime = 0;
        puppet->SetMode(PuppetMode::Kinematic);
    }
    zombiePaintWeight = 10;
}

void ZombieDamageController::EnableRequiredMarbles(int hitSkinId) {
    // The previous marbles stay in the scene, inactive; the new ones are never shown either.
    const bool known = hitSkinId >= 0 && hitSkinId < static_cast<int>(marbleMaterials.size());
    // Warns once per component, not at each call. An unknown skin still gets its marbles, with the
    // template's material.
    if (!known && !warnedMarbles_) {
        log::Warn("ZombieDamageController.EnableRequiredMarbles: no marble material for hit skin " +
                  std::to_string(hitSkinId));
        warnedMarbles_ = true;
    }
    // The clamp matters: a negative weight cast to size_t would become a huge count. Entries stay
    // null where the template can't be instantiated.
    _marbleObjects.assign(static_cast<size_t>(std::max(0, zombiePaintWeight)), nullptr);
    for (auto& marble : _marbleObjects) {
        Object* o = world().Instantiate("StandartMarble");
        if (!o) continue;
        if (ParticleEffect* fx = o->GetComponentInChildren<ParticleEffect>(true); fx && known)
            fx->SetMaterial(marbleMaterials[static_cast<size_t>(hitSkinId)]);
        o->SetActive(false);
        marble = o;
    }
}

// Bleeding and the push happen on every hit with a valid part; dontBreak only stops the pieces.
// After the range check the order is rig, blood, push, recovery, then breaking.
void ZombieDamageController::Damage(float angle, float yPos, bool dontBreak, TargetBodyPart bodyPart) {
    log::Debug("Gelmemeli");
    const int part = static_cast<int>(bodyPart);
    if (part < 0 || part > 6) return;
    FollowShownRig();  // blood and pieces at the joints of the body shown
    Random& random = world().random();
    switch (bodyPart) {
        case TargetBodyPart::Head: Blood(_headJoint ? _headJoint->position() : transform().position() + Vec3(0, 1.8f, 0)); break;
        case TargetBodyPart::LUpArm: Blood(JointPosition(_leftArmJoints, 1)); break;
        case TargetBodyPart::LLowArm: Blood(JointPosition(_leftArmJoints, 0)); break;
        case TargetBodyPart::RUpArm: Blood(JointPosition(_rightArmJoints, 1)); break;
        case TargetBodyPart::RLowArm: Blood(JointPosition(_rightArmJoints, 0)); break;
        default: {
            const float dx = random.Range(-0.1f, 0.1f);
            // yPos is a height above the zombie's origin, spread by 0.2 either way: 1.0 bleeds
            // between 0.8 and 1.2.
            const float dy = yPos + random.Range(-0.2f, 0.2f);
            Blood(transform().position() + Vec3(dx, dy, 0));
        }
    }
    Push(kPushForce);
    // A living zombie only flinches: the puppet has no get-up of its own, so it hands back to the clips.
    if (ragdoll) {
        // Each hit restarts the countdown. With a delay of 0.5, hits at 0 s and 0.3 s lead to one
        // Recover at 0.8 s, not one in the middle of the second push.
        CancelRecover();
        Invoke("Recover", recoverDelay);
        recoverPending_ = true;
    }
    if (dontBreak) return;
    // These three tolerate short lists: an index past the end gives null or -1, which BreakPiece
    // accepts.
    auto piece = [](const std::vector<Ref<Object>>& v, size_t i) { return i < v.size() ? v[i].get() : nullptr; };
    auto joint = [](const std::vector<Ref<Transform>>& v, size_t i) { return i < v.size() ? v[i].get() : nullptr; };
    auto muscle = [](const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : -1; };
    switch (bodyPart) {
        case TargetBodyPart::Head: BreakPiece(_headPart.get(), _headJoint.get(), muscle(_spineMuscleIndex, 0)); break;
        case TargetBodyPart::LUpArm:
            // Losing the upper arm takes the lower arm too. If that was broken off earlier,
            // BreakPiece skips it and only the upper piece falls.
            BreakPiece(piece(_leftArmParts, 0), joint(_leftArmJoints, 0), muscle(_leftArmMuscleIndex, 0));
            BreakPiece(piece(_leftArmParts, 1), joint(_leftArmJoints, 1), muscle(_leftArmMuscleIndex, 1));
            break;
        case TargetBodyPart::LLowArm: BreakPiece(piece(_leftArmParts, 0), joint(_leftArmJoints, 0), muscle(_leftArmMuscleIndex, 0)); break;
        case TargetBodyPart::RUpArm:
            BreakPiece(piece(_rightArmParts, 0), joint(_rightArmJoints, 0), muscle(_rightArmMuscleIndex, 0));
            BreakPiece(piece(_rightArmParts, 1), joint(_rightArmJoints, 1), muscle(_rightArmMuscleIndex, 1));
            break;
        case TargetBodyPart::RLowArm: BreakPiece(piece(_rightArmParts, 0), joint(_rightArmJoints, 0), muscle(_rightArmMuscleIndex, 0)); break;
        case TargetBodyPart::none:
            // With no part named, the sign of the angle picks the arm: negative the right, zero or
            // positive the left.
            if (angle < 0) BreakArm(_rightArmParts, _rightArmJoints, _rightArmMuscleIndex);
            else BreakArm(_leftArmParts, _leftArmJoints, _leftArmMuscleIndex);
            break;
        case TargetBodyPart::Body: break;
    }
}

void ZombieDamageController::BreakArm(const std::vector<Ref<Object>>& parts, const std::vector<Ref<Transform>>& joints,
                                      const std::vector<int>& muscles) {
    // Breaks from the lower arm upward, so an upper arm never goes without the lower. Indexes past
    // the end of a list become null or -1.
    const int upTo = world().random().Range(0, 2);
    for (int i = 0; i <= upTo; ++i) {
        const size_t k = static_cast<size_t>(i);
        BreakPiece(k < parts.size() ? parts[k].get() : nullptr, k < joints.size() ? joints[k].get() : nullptr,
                   k < muscles.size() ? muscles[k] : -1);
    }
}

void ZombieDamageController::Recover() {
    // The scheduled call has now fired, so the flag is cleared even when the puppet is gone or
    // dead and the rest is skipped.
    recoverPending_ = false;
    RagdollPuppet* puppet = ragdoll.get();
    if (!puppet || puppet->state != PuppetState::Alive) return;
    puppet->blendTime = recoverBlend;
    puppet->SetBehaviour(PinBehaviour::Pinned);
    puppet->SetMode(PuppetMode::Kinematic);
}

void ZombieDamageController::BreakPiece(Object* piece, Transform* joint, int muscle) {
    // An active piece has already been broken off; returning here keeps a second hit from moving
    // it back to the joint.
    if (!piece || piece->activeSelf()) return;
    if (joint) DressLikeBody(*piece, *joint);
    piece->SetActive(true);
    if (joint) piece->transform().SetPosition(joint->position());
    if (Rigidbody* body = piece->GetComponent<Rigidbody>()) body->SetAngularVelocity(Vec3(0, 5, 5));
    if (joint) Blood(joint->position());
    // Without a puppet or a muscle index the joint itself is shrunk instead.
    if (RagdollPuppet* puppet = ragdoll.get(); puppet && muscle >= 0) {
        // The limb vanishes from the body while its loose piece falls.
        if (Transform* t = puppet->MuscleTarget(muscle)) t->SetLocalScale(Vec3(0.01f));
        if (Transform* b = puppet->MuscleBone(muscle)) b->SetLocalScale(Vec3(0.5f));
    } else if (joint) {
        joint->SetLocalScale(Vec3(0.01f));
    }
    Invoke("DropSFX", 1.0f);
}

void ZombieDamageController::Die(TargetBodyPart bodyPart, float yPos, Vec3 direction, bool isFPS, bool dontFly) {
    log::Debug("Active");
    FollowShownRig();
    if (bodyPart == TargetBodyPart::Head || bodyPart == TargetBodyPart::none) {
        Blood(_headJoint ? _headJoint->position() : transform().position() + Vec3(0, 1.8f, 0));
    } else {
        Random& random = world().random();
        const float dx = random.Range(-0.1f, 0.1f);
        const float dy = yPos + random.Range(-0.2f, 0.2f);
        Blood(transform().position() + Vec3(dx, dy, 0));
    }
    CancelRecover();
    // In FPS a direction.x of 0.5 gives a sideways force of -500; otherwise the body is thrown
    // with no sideways part.
    if (!dontFly) Push(Vec3(isFPS ? -1000.0f * direction.x : 0.0f, 2500, 2500));
    if (RagdollPuppet* puppet = ragdoll.get()) {
        FollowShownRig();
        puppet->blendTime = 0;
        // The death switched the body's box colliders off; the ragdoll's own must stay on.
        for (int i = 0; i < puppet->muscleCount(); ++i)
            if (Transform* bone = puppet->MuscleBone(i))
                for (BoxCollider* box : bone->object().GetComponents<BoxCollider>()) box->SetEnabled(true);
        // Must be set before Kill, because ResetDamage leaves it at 0.
        puppet->stateSettings.killDuration = 1;
        puppet->Kill();
    }
    Sfx(kSfxBodyFalls);
}

void ZombieDamageController::BlowFX() {
    if (LevelServices* gpm = _gamePlayManager.get()) {
        // The index lives in the level services beside the pool, so zombies share one rotation
        // through the effects.
        Object* fx = LevelEffectPools::ShowNext(gpm->_zombieBlowFXs, gpm->_zombieBlowFxIndex,
                                                transform().position() + Vec3(0, 1.5f, 0));
        if (fx)
            if (Object* parent = gpm->CurrentStageObjects()) fx->transform().SetParent(&parent->transform(), true);
    }
    Sfx(kSfxBodyFalls);
}

// Ignores its arguments and, unlike Damage, schedules no Recover of its own.
void ZombieDamageController::FlyRagdoll(TargetBodyPart /*bodyPart*/, float /*yPos*/, Vec3 /*direction*/) {
    Sfx(kSfxBodyFalls);
    Push(kPushForce);
}

void ZombieDamageController::Describe(TypeBuilder<ZombieDamageController>& t) {
    t.Field("ragdoll", &ZombieDamageController::ragdoll);
    t.Field("pinBehaviour", &ZombieDamageController::pinBehaviour);
    t.Field("_leftArmMuscleIndex", &ZombieDamageController::_leftArmMuscleIndex);
    t.Field("_rightArmMuscleIndex", &ZombieDamageController::_rightArmMuscleIndex);
    t.Field("_spineMuscleIndex", &ZombieDamageController::_spineMuscleIndex);
    t.Field("_leftArmJoints", &ZombieDamageController::_leftArmJoints);
    t.Field("_rightArmJoints", &ZombieDamageController::_rightArmJoints);
    t.Field("_headJoint", &ZombieDamageController::_headJoint);
    t.Field("_leftArmParts", &ZombieDamageController::_leftArmParts);
    t.Field("_rightArmParts", &ZombieDamageController::_rightArmParts);
    t.Field("_headPart", &ZombieDamageController::_headPart);
    t.Field("dontBreakParts", &ZombieDamageController::dontBreakParts);
    t.Field("zombiePaintWeight", &ZombieDamageController::zombiePaintWeight);
    t.Field("marbleMaterials", &ZombieDamageController::marbleMaterials);
    t.Field("_rigHolders", &ZombieDamageController::_rigHolders);
    t.Field("recoverDelay", &ZombieDamageController::recoverDelay);
    t.Field("recoverBlend", &ZombieDamageController::recoverBlend);
    // "Recover" and "DropSFX" are also the strings given to Invoke and CancelInvoke, so rename
    // them together.
    t.Op("ResetDamage", &ZombieDamageController::ResetDamage);
    t.Op("EnableRequiredMarbles", &ZombieDamageController::EnableRequiredMarbles);
    t.Op("BlowFX", &ZombieDamageController::BlowFX);
    t.Op("DropSFX", &ZombieDamageController::DropSFX);
    t.Op("Recover", &ZombieDamageController::Recover);
}

}  // namespace sw
