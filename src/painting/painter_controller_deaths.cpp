// The painter's deaths: by a zombie's or an obstacle's touch, by hits and blasts, and the
// level lost when the last painter is gone.
#include "camera/deactivate_me.h"
#include "camera/flicker.h"
#include "feedback/make_noise.h"
#include "feedback/player_voice.h"
#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "platform/animation/animator.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/event_runner.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "play/zombie_target.h"
#include "world/coin_hit.h"

namespace sw {

namespace {

constexpr int kSfxBlow = 18;
constexpr int kVoiceHeadShot = 7;
constexpr int kGameOverPainters = 1;  // the failure panel's reason: the painters are gone

}  // namespace

// Following, ReadyToPainting and Painting get past the guard. A zombie's touch kills both sides,
// while an obstacle's kills only the painter.
void PainterController::OnTriggerEnter(Collider& other) {
    // Only a joined painter dies of a touch; disabled components still hear contacts.
    if (_painterState == PainterState::idle || _painterState == PainterState::Wander ||
        _painterState == PainterState::Death)
        return;
    Object& o = other.object();
    if (o.CompareTag("Zombie")) {
        // Turned off before anyone dies, so this capsule is already disabled while the deaths
        // below run.
        if (zombieColliderGO)
            if (auto* c = zombieColliderGO->GetComponent<CapsuleCollider>()) c->SetEnabled(false);
        // Before the painting event no colorable is held (and soldiers never hold one).
        if (ColorableController* held = _colorableController.get())
            std::erase_if(held->triggerListGO, [&o](const Ref<Object>& g) { return g.get() == &o; });
        // The tagged object may be a part below the zombie's root, so the target is looked for on
        // its parents too. If none is found, neither side dies.
        if (auto* z = o.GetComponentInParent<ZombieTarget>()) {
            z->DieWithPainter();
            DeadWithZombie();
        }
    } else if (o.CompareTag("Obstacle")) {
        DeadWithZombie();
    }
}

// Does the bookkeeping common to all deaths: off the lists, events run, count lowered, body
// switched off. The blood, ragdoll and dead skin are left to the callers, DieStruck and Blow.
void PainterController::Death(bool player) {
    if (_painterState == PainterState::Death) return;
    // Stops the repeating CalculatePathToTarget, which would otherwise go on being called for a
    // dead painter.
    CancelInvoke();
    // Set before the events run, so a nested Death, GetHit or DeadWithZombie returns at its own
    // guard and the count drops once. PaintingPoint::Checking also frees a spot on this state.
    _painterState = PainterState::Death;
    paintingLock = false;
    LevelServices* gpm = _gamePlayManager.get();
    if (gpm) {
        RemoveFrom(gpm->_allPainters, this);
        if (player) gpm->UpdateCoinCount();
        // The stage target to remove is the parent's object, or the painter's own object when it
        // has no parent.
        Object* root = transform().parent() ? &transform().parent()->object() : &object();
        RemoveFrom(gpm->_stageTargets, root);
    }
    // Runs while this painter is still in activePainterCount, though it has already left
    // _allPainters.
    for (auto& s : _eventingScripts)
        if (s) s->ExecuteEvents();
    if (gpm) {
        // With two painters alive the count goes from 2 to 1 and play continues; the next death
        // takes it from 1 to 0 and loses the level.
        gpm->activePainterCount -= 1;
        if (gpm->activePainterCount <= 0 && gpm->_gameUIManager) gpm->_gameUIManager->GameOver(kGameOverPainters);
    }
    if (_agent) _agent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
    for (BoxCollider* b : object().GetComponentsInChildren<BoxCollider>()) b->SetEnabled(false);
    if (deactivateMe) deactivateMe->DeactivateMeProc(deactivateDelay);
    // Ends the per-frame work, but the callers still finish their own steps. Contacts keep
    // arriving at a disabled component, which is why OnTriggerEnter checks for Death.
    SetEnabled(false);
}

void PainterController::BloodFX() {
    LevelServices* gpm = _gamePlayManager.get();
    Object* fx = gpm ? gpm->_zombieBloodFX.get() : nullptr;
    if (!fx) return;
    Random& random = world().random();
    const Vec3 p = transform().position();
    // The one effect object is shared through the level services and may still be active from an
    // earlier death. Switching it off, moving it and switching it on activates it anew at this
    // body.
    fx->SetActive(false);
    fx->transform().SetPosition(
        Vec3(p.x + random.Range(-0.1f, 0.1f), p.y + _groundYPos + random.Range(-0.2f, 0.2f), p.z));
    fx->SetActive(true);
}

void PainterController::Ragdoll(float killDuration) {
    RagdollPuppet* r = ragdoll.get();
    if (!r) return;
    r->SetMode(PuppetMode::Active);
    // Written before Kill so that this fall uses the caller's duration: DieStruck passes 1, while
    // FlyRagdoll sets 5 itself.
    r->stateSettings.killDuration = killDuration;
    r->Kill();
}

// The guard inside Death covers only Death's own steps. Callers must check the state first, as
// DeadWithZombie and GetHit do, or the blood, flicker and ragdoll would run again on a dead
// painter.
void PainterController::DieStruck(bool player) {
    _hit = true;
    Death(player);
    BloodFX();
    if (_flicker) _flicker->FlickerRoutine(1.5f);
    Ragdoll(1);
    ShowSkin(false, false, true);
}

void PainterController::DeadWithZombie() {
    if (_painterState == PainterState::Death) return;
    DieStruck(false);
    // The follower chain is a list of transforms, so the painter is removed by its transform and
    // those behind it move up one place.
    if (PlayerState* p = Player()) RemoveFrom(p->followerBodyParts, &transform());
}

// Only player and newDamageSystem have an effect here: a hit that counts kills at once, whatever
// its damage, and player decides whether the death pays.
void PainterController::GetHit(bool player, float /*angle*/, Vec3 /*direction*/, float /*damage*/, bool /*kill*/,
                               bool /*weekShot*/, bool /*headShot*/, TargetBodyPart /*bodyPart*/, bool newDamageSystem) {
    if (!newDamageSystem || _painterState == PainterState::Death) return;
    DieStruck(player);
    if (_coinHit) _coinHit->CoinHitParticle(transform().position());
    LevelServices* gpm = _gamePlayManager.get();
    if (gpm && gpm->_PlayerVoice) gpm->_PlayerVoice->Speech(kVoiceHeadShot);
    if (gpm && gpm->_gameUIManager) gpm->_gameUIManager->HeadShot();
}

// Unlike DieStruck it starts no blood, flicker or ragdoll; BlowFX and FlyRagdoll are separate
// calls.
void PainterController::Blow(bool player) {
    if (player && _coinHit) _coinHit->CoinHitParticle(transform().position());
    ShowSkin(false, false, true);
    Death(player);
}

void PainterController::BlowFX() {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm) return;
    Object* parent = gpm->CurrentStageObjects();
    // The effect appears 1.5 m above the painter's position and is then attached to the current
    // stage's objects, if there are any. The noise below plays even when no effect was shown.
    if (Object* fx = LevelEffectPools::ShowNext(gpm->_zombieBlowFXs, gpm->_zombieBlowFxIndex,
                                                transform().position() + Vec3(0, 1.5f, 0)))
        if (parent) fx->transform().SetParent(&parent->transform());
    if (gpm->_makeNoise) gpm->_makeNoise->PlaySFX(kSfxBlow);
}

// The agent and animator go off first so that neither keeps driving the body while the ragdoll
// flies.
void PainterController::FlyRagdoll() {
    if (_agent) _agent->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
    RagdollPuppet* r = ragdoll.get();
    if (!r) return;
    const Vec3 at = _headJoint ? _headJoint->position() : transform().position();
    // Every muscle that has a body is struck at the same point, the head joint or else the
    // painter's position, with the same unpin and force.
    for (int i = 0; i < r->muscleCount(); ++i)
        if (r->MuscleBody(i)) r->Strike(i, unpin, force3, at);
    r->stateSettings.killDuration = 5;
    r->Kill();
}

}  // namespace sw
