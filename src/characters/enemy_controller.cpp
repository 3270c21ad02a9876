#include "characters/enemy_controller.h"

#include <algorithm>

#include "characters/armed_moves.h"
#include "characters/armed_steps.h"
#include "characters/enemy_skin.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "feedback/enemy_voices.h"
#include "feedback/make_noise.h"
#include "characters/cover_point.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "platform/animation/aim_solver.h"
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
#include "weapons/weapon.h"
#include "world/coin_hit.h"

namespace sw {

Transform* EnemyController::myTransform() const { return _myTransform ? _myTransform.get() : &object().transform(); }

ZombieTarget* EnemyController::targetZombie() const { return _zombieController.get(); }

PlayerState* EnemyController::Player() const {
    return _gamePlayManager ? _gamePlayManager->_playerController.get() : nullptr;
}

int EnemyController::PlayerEnemyCount() const {
    PlayerState* p = Player();
    return p ? static_cast<int>(p->_enemies.size()) : 0;
}

bool EnemyController::AutomaticWeapon() const {
    return _shooting && _shooting->_currentWeapon && _shooting->_currentWeapon->_loopSound;
}

bool EnemyController::SlowMotion() const {
    return _gamePlayManager && _gamePlayManager->globalVars && _gamePlayManager->globalVars->slowMotionEffect;
}

void EnemyController::EnemyVoice(int id) {
    if (_gamePlayManager && _gamePlayManager->_EnemyVoices) _gamePlayManager->_EnemyVoices->Speech(id);
}

void EnemyController::Sfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

void EnemyController::ResetAgentPath() {
    if (_agent && _agent->enabled()) _agent->ClearPath();
}

void EnemyController::LookAt(Transform* target) {
    if (!_lookatPoint) return;
    _lookatPoint->SetParent(target, false);
    _lookatPoint->SetLocalPosition(Vec3{0});
}

void EnemyController::Setup() {
    _gamePlayManager = LevelServices::Of(world());
    if (_enemySetup && _enemySetup->childCount() > 0) _lookatPoint = _enemySetup->GetChild(0);
    if (_enemySetup && _enemySetup->childCount() > 1) _shootTrigger = _enemySetup->GetChild(1);
    _animator = object().GetComponent<Animator>();
    if (!_animator) _animator = object().GetComponentInChildren<Animator>();
    _shooting = object().GetComponent<Shooting>();
    if (_shooting) _shooting->Setup();
    _enemySkin = object().GetComponent<EnemySkin>();
    _aimIK = object().GetComponentInChildren<AimSolver>();
    _agent = object().GetComponent<NavAgent>();
    _collider = object().GetComponent<CapsuleCollider>();
    if (_agent) {
        _agent->updatePosition = false;
        _agent->updateRotation = false;
        _agent->SetEnabled(true);
    }
    if (_lookatPoint) _lookatPoint->SetParent(nullptr, true);
    _coinHit = object().GetComponent<CoinHit>();
    _myTransform = &object().transform();
    if (_aimIK) {
        _aimIK->SetEnabled(true);
        _aimIK->SetWeight(0);
    }
    if (_agent) _agent->radius = 0.5f;
    _enemyState = EnemyState::Idle;
    fireRatePaternValue = 50;
    shootLock = true;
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
            if (_zombieController && _agent && _agent->remainingDistance() < 4)
                TakeCover();
            else if (_agent && ArmedMoves::Arrived(*_agent))
                Covering();
            break;
        case EnemyState::Covering:
            Looking(dt);
            if (_collider) ArmedMoves::EaseCollider(*_collider, 1, 0.5f, dt);
            break;
        case EnemyState::Covered:
            Looking(dt);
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
            if (_agent && _agent->enabled() && heavyWeapon && heavyWeapon->holdPosition) {
                _agent->ClearPath();
                _agent->SetGoal(heavyWeapon->holdPosition->position());
            }
            Moving(dt);
            Looking(dt);
            Shoot();
            break;
        case EnemyState::Dead: break;
    }
}

void EnemyController::TrackZombies() {
    const Vec3 me = transform().position();
    for (auto& z : _gamePlayManager->_allZombies) {
        if (!z) continue;
        const bool near = Utilitiess::Distance(me, z->transform().position()) <= _targetSeeRange;
        auto it = std::find_if(_zombies.begin(), _zombies.end(), [&](const Ref<ZombieController>& r) { return r.get() == z.get(); });
        if (near && it == _zombies.end())
            _zombies.push_back(z);
        else if (!near && it != _zombies.end())
            _zombies.erase(it);
    }
    _zombies.erase(std::remove_if(_zombies.begin(), _zombies.end(), [](const Ref<ZombieController>& r) { return !r; }),
                   _zombies.end());
}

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
        bool huntsPlayer = false;
        if (dp < player->_shootRange)
            huntsPlayer = nearest->_targetTransform && (nearest->_targetTransform.get() == &pt ||
                                                        nearest->_targetTransform.get() == &player->transform());
        if (dp > dz && !huntsPlayer) {
            _zombieController = nearest;
            _targetDistance = dz;
            _targetTransform = &nearest->transform();
            _accuricyYPos = (nearest->_collider ? nearest->_collider->center.y : 1) + 0.2f;
            LookAt(_targetTransform.get());
            return;
        }
    }
    _zombieController = nullptr;
    _targetDistance = dp;
    _targetTransform = &pt;
    const float centre = player->_collider ? player->_collider->center.y : 1;
    _accuricyYPos = AutomaticWeapon() ? centre + 0.2f : centre;
    LookAt(&pt);
}

void EnemyController::SightingCheck() {
    if (!_gamePlayManager->_thereIsNoise && _targetDistance > _targetSeeRange) return;
    _gamePlayManager->_thereIsNoise = true;
    StartRoutine(FirePatern());
    if (_animator) _animator->SetTrigger("Active");
    PrepeareBehaviour();
    EnemyVoice(1);
    if (!_zombieController) _gamePlayManager->StartMusic();
    Invoke("ShootLockFalse", 1);
}

void EnemyController::StartFirePatern() { StartRoutine(FirePatern()); }

Routine EnemyController::FirePatern() {
    firePaternStarted = true;
    _canFire = world().random().Range(0, 100) < fireRatePaternValue;
    co_await Wait(0.2f);
    if (_enemyState != EnemyState::Dead) StartRoutine(FirePatern());
}

void EnemyController::Shoot() {
    if (!_shooting) return;
    PlayerState* player = Player();
    if (_targetDistance < _shootRange && _canFire && player && !player->_death && !_groke && !SlowMotion() && !shootLock)
        _shooting->ShootingCheck();
    else
        _shooting->ShootEnd();
}

void EnemyController::CapacityDowner() { ArmedSteps<EnemyController>::CapacityDowner(*this); }

void EnemyController::SetAccuricy() { ArmedSteps<EnemyController>::SetAccuricy(*this); }

void EnemyController::Moving(float dt) {
    if (!_animator || !_agent) return;
    if (!_runState) ArmedMoves::TriggerRun(*_animator);
    ArmedMoves::SmoothDelta(transform(), *_agent, dt, _smoothDeltaPosition, _velocity);
    _animator->SetFloat("X", _velocity.x);
    _animator->SetFloat("Y", _velocity.y);
}

void EnemyController::Looking(float dt) {
    float a = 0;
    if (!(_shooting && _shooting->_animShootLock) &&
        (_enemyState == EnemyState::TakeCover || _enemyState == EnemyState::Aimed || _enemyState == EnemyState::Rush))
        a = 1;
    if (_aimIK) {
        _aimIK->SetWeight(math::Lerp(_aimIK->GetWeight(), a, 10 * dt));
        if (Transform* t = _aimIK->target.get())
            t->SetLocalPosition(math::Lerp(t->localPosition(), Vec3{0, _accuricyYPos, 0}, std::clamp(dt, 0.0f, 1.0f)));
    }
    if (_enemyState == EnemyState::HeavyWeaponEquipped && heavyWeapon && heavyWeapon->aimTransform && _aimIK && _aimIK->target) {
        Transform& aim = *heavyWeapon->aimTransform;
        const Vec3 dir = _aimIK->target->position() - Vec3{0, 0.5f, 0} - aim.position();
        if (glm::length(dir) > 1e-4f)
            aim.SetRotation(math::Slerp(aim.rotation(), math::LookRotation(glm::normalize(dir)), std::clamp(5 * dt, 0.0f, 1.0f)));
    }
    if (_lookatPoint) ArmedMoves::TurnToward(transform(), _lookatPoint->position(), 10 * dt);
}

void EnemyController::OnAfterAnimationStep() {
    if (!_agent || !_animator) return;
    if (_enemyState == EnemyState::Hit || _enemyState == EnemyState::Dead) {
        Vec3 p = transform().position() + _animator->deltaPosition();
        p.y = _groundYPos;
        transform().SetPosition(p);
        if (_agent->enabled()) _agent->SetSimulatedPosition(p);
        return;
    }
    if (!_agent->enabled()) return;
    Vec3 p = _agent->simulatedPosition();
    p.y = _groundYPos;
    transform().SetPosition(p);
}

void EnemyController::PrepeareBehaviour() { ArmedSteps<EnemyController>::PrepeareBehaviour(*this); }

void EnemyController::HeavyWeaponEquipping() { ArmedSteps<EnemyController>::HeavyWeaponEquipping(*this); }

void EnemyController::HeavyWeaponEquip() { ArmedSteps<EnemyController>::HeavyWeaponEquip(*this); }

void EnemyController::TakeCover() { ArmedSteps<EnemyController>::TakeCover(*this); }

void EnemyController::Covering() { ArmedSteps<EnemyController>::Covering(*this); }

void EnemyController::Covered() { ArmedSteps<EnemyController>::Covered(*this); }

void EnemyController::Aiming() { ArmedSteps<EnemyController>::Aiming(*this); }

void EnemyController::Aimed() {
    _enemyState = EnemyState::Aimed;
    if (_animator) _animator->ResetTrigger("Aiming");
    ArmedMoves::SetCollider(_collider.get(), 2, 1);
    Random& r = world().random();
    if (r.Range(0, 3) == 0 && PlayerEnemyCount() > 1) EnemyVoice(3);
    if (onlyAim) return;
    if (_gamePlayManager) {
        for (auto& h : _gamePlayManager->heavyWeapons) {
            if (h && !h->equipped) {
                Rush();
                PrepeareBehaviour();
                return;
            }
        }
    }
    for (const char* n : {"TakeCover", "Rush", "Covering"}) CancelInvoke(n);
    if (r.Range(0, 2) == 0)
        Invoke("TakeCover", r.Range(0.5f, 2.5f));
    else if (r.Range(0, 4) == 0)
        Invoke("Rush", r.Range(0.5f, 2.5f));
    else
        Invoke("Covering", r.Range(0.2f, 3.0f));
}

void EnemyController::Rush() {
    ArmedMoves::TagCover(_currentCoverPoint.get(), false);
    if (_preDefinedCoverPoint) {
        ResetAgentPath();
        PrepeareBehaviour();
        return;
    }
    if (_agent) {
        _agent->stoppingDistance = 3;
        _agent->speed = 2.5f;
    }
    ResetAgentPath();
    if (_enemyState == EnemyState::Aimed && _animator) _animator->SetTrigger("Run");
    _enemyState = EnemyState::Rush;
    if (PlayerEnemyCount() > 1) EnemyVoice(0);
}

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
