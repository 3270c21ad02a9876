// The player's stances: cover behind "Cover" volumes, crouching in "Crouch" volumes, ledge
// climbs from "Ledge" volumes, the melee strike on an enemy within reach and the vault. The
// clips end each of them through their hooks (UnCover, CoerShootLockFalse, LedgingDone,
// MeleeAttack, MeleeEnd, Vault, VaultDone).

#include <optional>

#include "camera/cam_shake.h"
#include "characters/enemy_controller.h"
#include "core/global_vars.h"
#include "feedback/vibration_controller.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animator.h"
#include "platform/animation/tweener.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "player/ledge.h"
#include "player/player_controller.h"

namespace sw {

namespace {

constexpr float kCoverTween = 0.2f;   // [s] into the cover's place and facing
constexpr float kLedgeTween = 0.5f;   // [s] to the ledge's start point and facing
constexpr float kStandRadius = 0.4f;  // [m] the body collider standing
constexpr float kCoverRadius = 0.2f;  // [m] the body collider behind cover
const Vec3 kStandCentre{0, 1, 0};
// With the radius of 0.2 this spans -0.05 to 0.35 m along the body's z, inside the -0.4 to 0.4 m
// of the standing shape.
const Vec3 kCoverCentre{0, 1, 0.15f};
const Vec3 kCrouchCentre{0, 0.5f, 0};
constexpr float kStandHeight = 2;    // [m]
constexpr float kCrouchHeight = 0.5f;  // [m]

// The marker is the volume's first child. A null or childless volume is ignored, so callers can
// pass currentCoverPoint.get() unchecked.
void ShowMarker(Transform* volume, bool on) {
    if (volume && volume->childCount() > 0) volume->GetChild(0)->object().SetActive(on);
}

// Toggles rather than sets, so it matches _crouched only if it runs once per change; the early
// returns in CrouchPlayer and UnCrouchPlayer ensure that.
void FlipBool(Animator* a, const char* name) {
    if (a) a->SetBool(name, !a->GetBool(name));
}

}  // namespace

// Leaves the height alone: only CrouchPlayer and UnCrouchPlayer change it.
void PlayerController::SetBodyCollider(float radius, Vec3 centre) {
    if (!_collider) return;
    _collider->radius = radius;
    _collider->center = centre;
}

// ---- cover --------------------------------------------------------------------------------

void PlayerController::StayInCover(Object& volume) {
    // _coverShootLock outlasts _covered: UnCover clears only the latter, so cover cannot be taken
    // again until CoerShootLockFalse has run as well.
    if (_covered || _coverShootLock || !_targeted || !_targetTransform) return;
    Transform& cover = volume.transform();
    currentCoverPoint = &cover;
    // Besides measuring the target, TargetSide moves _enemyPositionHelper to the cover's position
    // and rotation, which the tweens below use as their destination. A target at local x -1.5, z 4
    // gives side (-1.5, 4): cover is taken with EnemyPos -1.
    const Vec2 side = TargetSide(cover);
    if (side.y < 0) return;  // the target is behind this cover
    ShowMarker(&cover, false);
    if (_ANIMATOR) {
        _ANIMATOR->SetFloat("EnemyPos", side.x < 0 ? -1.0f : 1.0f);
        _ANIMATOR->SetTrigger("Cover");
    }
    SetBodyCollider(kCoverRadius, kCoverCentre);
    _covered = true;
    _coverShootLock = true;
    const Transform& frame = *_enemyPositionHelper;
    Tweener& tween = Tweener::Of(object());
    // The player's own height is kept, so the pivot height of the volume cannot lift or sink the
    // body.
    tween.MoveTo(Vec3{frame.position().x, transform().position().y, frame.position().z}, {.duration = kCoverTween});
    tween.RotateTo(frame.eulerAngles(), {.duration = kCoverTween});
    if (CamShake* shake = FindShake()) shake->Shake(0.075f, false, 0.5f);
    Vibrate(static_cast<int>(HapticPattern::SoftImpact));
}

// Leaves cover in one step, doing the work of both UnCover and CoerShootLockFalse.
void PlayerController::UnCoverImmediate() {
    ShowMarker(currentCoverPoint.get(), true);
    if (_ANIMATOR) _ANIMATOR->SetTrigger("CancelCvr");
    SetBodyCollider(kStandRadius, kStandCentre);
    _covered = false;
    _coverShootLock = false;
    // A "Cover" trigger not yet consumed would otherwise send the animator back into cover after
    // the cancel.
    if (_ANIMATOR) _ANIMATOR->ResetTrigger("Cover");
}

// First half of the regular exit: the lock and the narrow collider stay until CoerShootLockFalse.
void PlayerController::UnCover() {
    _covered = false;
    ShowMarker(currentCoverPoint.get(), true);
}

void PlayerController::CoerShootLockFalse() {
    _coverShootLock = false;
    SetBodyCollider(kStandRadius, kStandCentre);
}

// ---- crouch -------------------------------------------------------------------------------

void PlayerController::StayInCrouch(Object& volume) {
    // The first volume keeps the crouch; an overlapping second one is ignored until the player
    // stands again.
    if (_crouched) return;
    crouchTransform = &volume.transform();
    CrouchPlayer();
    ShowMarker(&volume.transform(), false);
}

void PlayerController::LeaveCrouch(Object& volume) {
    // Only the volume that started the crouch can end it, so leaving an overlapping one does not
    // make the player stand up.
    if (!_crouched || crouchTransform != &volume.transform()) return;
    UnCrouchPlayer();
    ShowMarker(&volume.transform(), true);
}

void PlayerController::CrouchPlayer() {
    if (_crouched) return;
    _crouched = true;
    if (_collider) {
        _collider->height = kCrouchHeight;
        _collider->center = kCrouchCentre;
    }
    FlipBool(_ANIMATOR.get(), "Crouch");
}

void PlayerController::UnCrouchPlayer() {
    if (!_crouched) return;
    crouchTransform.reset();
    _crouched = false;
    if (_collider) {
        _collider->height = kStandHeight;
        _collider->center = kStandCentre;
    }
    FlipBool(_ANIMATOR.get(), "Crouch");
}

// ---- ledges and vaults --------------------------------------------------------------------

void PlayerController::StayOnLedge(Object& volume) {
    Ledge* ledge = volume.GetComponent<Ledge>();
    // _ledge stays set until LedgingDone, so further contact with the volume cannot restart the
    // climb.
    if (_ledge || !ledge || !ledge->startPoint) return;
    _ledging = true;
    // As a trigger the body passes through the ledge's geometry instead of being pushed back by
    // it; LedgingDone makes it solid again.
    if (_collider) _collider->isTrigger = true;
    Vibrate(static_cast<int>(HapticPattern::SoftImpact));
    _ledge = ledge;
    const Transform& start = *ledge->startPoint;
    Tweener& tween = Tweener::Of(object());
    tween.RotateTo(start.eulerAngles(), {.duration = kLedgeTween});
    // Only x and z are tweened; the start point's height goes into groundYPos instead.
    tween.MoveTo(Vec3{start.position().x, transform().position().y, start.position().z}, {.duration = kLedgeTween});
    groundYPos = start.position().y;
    if (_ANIMATOR) _ANIMATOR->SetTrigger(ledge->startDirection == LedgeDirection::Down ? "LedgeDown" : "LedgeUP");
}

void PlayerController::LedgingDone() {
    _ledging = false;
    _ledge.reset();  // released, so a later ledge is climbed and the body turns again
    if (_collider) _collider->isTrigger = false;
    // The climb ends standing on what lies under it (the move down stops a little short of it).
    const Vec3 p = transform().position();
    // When no ground is found the body keeps the height at which the climb left it.
    if (const std::optional<float> ground = GroundUnder(p)) transform().SetPosition(Vec3{p.x, *ground, p.z});
    if (CamShake* shake = FindShake()) shake->Shake(0.1f, true, 0.25f);
    Vibrate(static_cast<int>(HapticPattern::LightImpact));
}

void PlayerController::Vault() {
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Vault");
    if (_rigidbody) _rigidbody->freezeRotationX = _rigidbody->freezeRotationY = _rigidbody->freezeRotationZ = true;
}

void PlayerController::VaultDone() {
    _vaulting = false;
    if (_collider) _collider->isTrigger = false;
    if (CamShake* shake = FindShake()) shake->Shake(0.1f, true, 0.25f);
    Vibrate(static_cast<int>(HapticPattern::LightImpact));
    if (_rigidbody) {
        _rigidbody->freezeRotationX = _rigidbody->freezeRotationY = _rigidbody->freezeRotationZ = true;
        // Vault freezes only the rotation; the height is pinned here, once the vault has ended.
        _rigidbody->freezePositionY = true;
    }
}

// ---- melee --------------------------------------------------------------------------------

void PlayerController::MeleeStart() {
    // Must come before ResetValues, which clears _crouched without restoring the collider's
    // height. In the reverse order UnCrouchPlayer would return early and leave the standing player
    // with a 0.5 m capsule.
    if (_crouched) UnCrouchPlayer();
    _shootLock = true;
    ResetValues();
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Melee");
    // While this is set CheckCloserEnemy returns at once, so the target chosen for the strike
    // stays in place until MeleeEnd.
    _melee = true;
    PlaySfx(13);
}

// Drops the cover and crouch state and the pending triggers, so that none of them fires after the
// strike. "Crouch" is set to false outright, not flipped, which gives the same result from either
// state.
void PlayerController::ResetValues() {
    if (_aimIK) _aimIK->SetWeight(0);
    SetBodyCollider(kStandRadius, kStandCentre);
    _covered = false;
    _coverShootLock = false;
    _crouched = false;
    if (_ANIMATOR) {
        for (const char* t : {"Cover", "CancelCvr", "Vault"}) _ANIMATOR->ResetTrigger(t);
        _ANIMATOR->SetBool("Crouch", false);
    }
}

void PlayerController::MeleeAttack() {
    // Keeps CheckCloserEnemy from starting another strike; it is released one second after
    // MeleeEnd.
    _meleeLock = true;
    if (CamShake* shake = FindShake()) shake->Shake(0.3f, false, 0.5f);
    // The enemy is looked up again because it may have gone since the strike began. The hit point
    // lies 1 m above its origin.
    if (EnemyController* enemy = _enemyController.get(); enemy && _targetTransform)
        enemy->GetHit(0, _targetTransform->position() + Vec3{0, 1, 0}, false, false, true, false);
    PlaySfx(12);
    Vibrate(0.75f, 0.2f);
}

void PlayerController::MeleeEnd() {
    _melee = false;
    // Targeting resumes at once, but an enemy still within reach is not struck again until the
    // delay is over. The method is found by its name, so renaming it means changing this string
    // too.
    Invoke("MeleeLock", 1.0f);
}

void PlayerController::MeleeLock() { _meleeLock = false; }

}  // namespace sw
