/*
 * Drives an armed enemy frame by frame: OnUpdate refreshes the list of zombies in range, picks the
 * target from that list and the player, then acts on _enemyState. The order matters: ChooseTarget
 * uses the list without a null test because TrackZombies has dropped the empty entries, and
 * SightingCheck and the states read the distance, transform and aim height that ChooseTarget
 * leaves behind. An idle enemy wakes through SightingCheck, which raises a noise flag on the
 * shared level manager.
 */
#include "characters/enemy_controller.h"

#include <algorithm>

#include "characters/armed_moves.h"
#include "characters/enemy_skin.h"
#include "characters/zombie_controller.h"
#include "core/utilitiess.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "platform/animation/animator.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "weapons/shooting.h"

namespace sw {

// Moves the look point under the target and zeroes its local position, so it rides along with the
// target until the next call.
void EnemyController::LookAt(Transform* target) {
    if (!_lookatPoint) return;
    _lookatPoint->SetParent(target, false);
    _lookatPoint->SetLocalPosition(Vec3{0});
}

void EnemyController::Setup() {
    SetupParts(_enemySetup.get());
    _enemySkin = object().GetComponent<EnemySkin>();
}

void EnemyController::OnUpdate() {
    if (_enemyState == EnemyState::Dead || !_gamePlayManager) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    TrackZombies();
    ChooseTarget();
    switch (_enemyState) {
        case EnemyState::Idle: {
            if (!_gamePlayManager->_playerInput) break;
            // A passive enemy skips the sighting, yet it is in play: the sidekicks may target it.
            auto& all = _gamePlayManager->_allEnemies;
            // Idle can run for many frames, so the search keeps this enemy from being listed
            // twice.
            if (std::none_of(all.begin(), all.end(), [this](const Ref<EnemyController>& e) { return e.get() == this; }))
                all.emplace_back(this);
            if (_pasif) break;
            SightingCheck();
            break;
        }
        case EnemyState::TakeCover:
            Moving(dt);
            Looking(dt);
            Shoot();
            // With a zombie as target, an enemy less than 4 from its goal calls TakeCover again
            // instead of settling; the arrival test is reached only without a zombie or from
            // farther away.
            if (_zombieController && _agent && _agent->remainingDistance() < 4)
                TakeCover();
            else if (_agent && ArmedMoves::Arrived(*_agent))
                Covering();
            break;
        case EnemyState::Covering:
            Looking(dt);
            // Eases the capsule to half the values that Aiming restores: 1 and 0.5 against 2 and
            // 1.
            if (_collider) ArmedMoves::EaseCollider(*_collider, 1, 0.5f, dt);
            break;
        case EnemyState::Covered:
            Looking(dt);
            // Cover ends early when its point is no longer usable or a zombie is the target. A
            // delayed Aiming call still pending is cancelled first, or it would run again after
            // this direct one.
            if (!ArmedMoves::Usable(_gamePlayManager->coverPoses, _currentCoverPoint.get()) || _zombieController) {
                CancelInvoke("Aiming");
                Aiming();
            }
            break;
        case EnemyState::Aiming:
            Looking(dt);
            if (_collider) ArmedMoves::EaseCollider(*_collider, 2, 1, dt);
            break;
        case EnemyState::Aimed:
            Looking(dt);
            Shoot();
            break;
        case EnemyState::Rush:
            Moving(dt);
            Looking(dt);
            Shoot();
            if (_agent && _agent->enabled() && _targetTransform) _agent->SetGoal(_targetTransform->position());
            break;
        case EnemyState::Hit:
            Looking(dt);
            break;
        case EnemyState::HeavyWeaponEquipping:
            Moving(dt);
            Looking(dt);
            Shoot();
            if (_agent && ArmedMoves::Arrived(*_agent)) HeavyWeaponEquip();
            break;
        case EnemyState::HeavyWeaponEquipped:
            GoToHeavyWeaponHold();
            Moving(dt);
            Looking(dt);
            Shoot();
            break;
        case EnemyState::Dead: break;
    }
}

void EnemyController::TrackZombies() {
    // One pass over the level's zombies with the tracked ones in a set: a zombie coming into
    // range goes to the end of the list, one leaving it keeps the others' order.
    const Vec3 me = transform().position();
    tracked_.clear();
    for (const auto& z : _zombies)
        if (z) tracked_.insert(z.get());
    bool left = false;
    for (auto& z : _gamePlayManager->_allZombies) {
        if (!z) continue;
        const bool near = Utilitiess::Distance(me, z->transform().position()) <= _targetSeeRange;
        const bool in = tracked_.count(z.get()) > 0;
        if (near && !in) {
            _zombies.push_back(z);
            tracked_.insert(z.get());
        } else if (!near && in) {
            tracked_.erase(z.get());
            left = true;
        }
    }
    // With no zombie gone out of range, only emptied references need dropping. Otherwise, if A, B
    // and C were listed, B left and D came, tracked_ holds A, C and D, and the last pass keeps
    // those three in list order.
    if (!left) {
        std::erase_if(_zombies, [](const Ref<ZombieController>& r) { return !r; });
        return;
    }
    // What is still tracked stays (each once, as the list never holds a zombie twice).
    std::erase_if(_zombies, [this](const Ref<ZombieController>& r) { return !r || tracked_.erase(r.get()) == 0; });
}

// Without a player the previous target stays as it was.
void EnemyController::ChooseTarget() {
    PlayerState* player = Player();
    if (!player) return;
    Transform& pt = player->_myTransform ? *player->_myTransform : player->transform();
    const Vec3 me = transform().position();
    const float dp = Utilitiess::Distance(me, pt.position());
    if (!_zombies.empty()) {
        ZombieController* nearest = nullptr;
        float dz = 0;
        for (auto& z : _zombies) {
            const float d = Utilitiess::Distance(me, z->transform().position());
            if (!nearest || d < dz) {
                nearest = z.get();
                dz = d;
            }
        }
        // The nearest zombie is passed over when it hunts the player and the player is within the
        // player's own _shootRange. Both transforms are compared, because the zombie's target may
        // be either one. With the player at 10 and a zombie at 6, the zombie is chosen, unless
        // _shootRange exceeds 10 and the zombie is after the player.
        bool huntsPlayer = false;
        if (dp < player->_shootRange)
            huntsPlayer = nearest->_targetTransform && (nearest->_targetTransform.get() == &pt ||
                                                        nearest->_targetTransform.get() == &player->transform());
        if (dp > dz && !huntsPlayer) {
            _zombieController = nearest;
            _targetDistance = dz;
            _targetTransform = &nearest->transform();
            // Aim height is the capsule centre plus 0.2, or 1.2 without a collider.
            _accuricyYPos = (nearest->_collider ? nearest->_collider->center.y : 1) + 0.2f;
            LookAt(_targetTransform.get());
            return;
        }
    }
    // A null _zombieController marks the player as the target; OnUpdate and SightingCheck test it
    // for that.
    _zombieController = nullptr;
    _targetDistance = dp;
    _targetTransform = &pt;
    const float centre = player->_collider ? player->_collider->center.y : 1;
    _accuricyYPos = AutomaticWeapon() ? centre + 0.2f : centre;
    LookAt(&pt);
}

void EnemyController::SightingCheck() {
    // Noise overrides distance, and a target exactly at _targetSeeRange counts as seen. Setting
    // the flag below lets other enemies on the same manager pass this test from any distance.
    if (!_gamePlayManager->_thereIsNoise && _targetDistance > _targetSeeRange) return;
    _gamePlayManager->_thereIsNoise = true;
    StartRoutine(FirePatern());
    if (_animator) _animator->SetTrigger("Active");
    PrepeareBehaviour();
    Voice(1);
    if (!_zombieController) _gamePlayManager->StartMusic();
    Invoke("ShootLockFalse", 1);
}

void EnemyController::StartFirePatern() { StartRoutine(FirePatern()); }

// fireRatePaternValue works as a percentage: the draw runs from 0 to 99, so a value of 30 opens
// the window for draws 0 to 29, 0 never does and 100 always does.
bool EnemyController::FireWindowOpens() { return world().random().Range(0, 100) < fireRatePaternValue; }

// The first argument of Look is 1 only in TakeCover, Aimed and Rush, and only while _animShootLock
// is off; from Covering or Hit, for example, it is 0. Without a _shooting the lock counts as off.
void EnemyController::Looking(float dt) {
    const bool aims = !(_shooting && _shooting->_animShootLock) &&
                      (_enemyState == EnemyState::TakeCover || _enemyState == EnemyState::Aimed || _enemyState == EnemyState::Rush);
    Look(aims ? 1.0f : 0.0f, Vec3{0, _accuricyYPos, 0}, _enemyState == EnemyState::HeavyWeaponEquipped, dt);
}

// Some of these strings are repeated elsewhere: Invoke and CancelInvoke above use ShootLockFalse
// and Aiming, and kRagdollOp holds RaggdolEnemy, so a rename has to cover both places.
void EnemyController::Describe(TypeBuilder<EnemyController>& t) {
    t.Field("_enemySetup", &EnemyController::_enemySetup);
    t.Field("_pasif", &EnemyController::_pasif);
    t.Field("_noGrenade", &EnemyController::_noGrenade);
    t.Field("_spawnEnemyType", &EnemyController::_spawnEnemyType);
    t.Field("_eventingScripts", &EnemyController::_eventingScripts);
    t.Field("_targetSeeRange", &EnemyController::_targetSeeRange);
    t.Field("_shootRange", &EnemyController::_shootRange);
    t.Field("_preDefinedCoverPoint", &EnemyController::_preDefinedCoverPoint);
    t.Field("onlyAim", &EnemyController::onlyAim);
    t.Field("ragdoll", &EnemyController::ragdoll);
    t.Field("_health", &EnemyController::_health);
    t.Field("_groundYPos", &EnemyController::_groundYPos);
    t.Field("_cleanTarget", &EnemyController::_cleanTarget);
    t.Field("fireRatePaternValue", &EnemyController::fireRatePaternValue);
    t.Field("_spawnedEnemy", &EnemyController::_spawnedEnemy);
    t.Op("Setup", &EnemyController::Setup);
    t.Op("TakeCover", &EnemyController::TakeCover);
    t.Op("Covering", &EnemyController::Covering);
    t.Op("Covered", &EnemyController::Covered);
    t.Op("Aiming", &EnemyController::Aiming);
    t.Op("Aimed", &EnemyController::Aimed);
    t.Op("Rush", &EnemyController::Rush);
    t.Op("HeavyWeaponEquip", &EnemyController::HeavyWeaponEquip);
    t.Op("ShootLockFalse", &EnemyController::ShootLockFalse);
    t.Op("CancelGroke", &EnemyController::CancelGroke);
    t.Op("CapacityDowner", &EnemyController::CapacityDowner);
    t.Op("Hit", &EnemyController::Hit);
    t.Op("HitEnd", &EnemyController::HitEnd);
    t.Op("EnemyDeath", &EnemyController::EnemyDeath);
    t.Op("RaggdolEnemy", &EnemyController::RaggdolEnemy);
    t.Op("ZombieEating", &EnemyController::ZombieEating);
}

}  // namespace sw
