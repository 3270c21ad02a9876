// The sidekick's contact with zombies and obstacles, hits, deaths and bites.
#include <algorithm>

#include "camera/cam_follow.h"
#include "characters/armed_moves.h"
#include "characters/side_kick_controller.h"
#include "characters/side_kick_skin.h"
#include "characters/zombie_controller.h"
#include "feedback/make_noise.h"
#include "feedback/player_voice.h"
#include "feedback/side_kick_voices.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "platform/animation/aim_solver.h"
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
#include "play/player_state.h"
#include "weapons/shooting.h"
#include "world/coin_hit.h"

namespace sw {

namespace {
constexpr float kBigDamage = 1000;

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; }), list.end());
}
}  // namespace

void SideKickController::OnTriggerEnter(Collider& other) {
    if (_sideKickState == SideKickState::Idle || _sideKickState == SideKickState::Dead) return;
    Object& o = other.object();
    if (o.CompareTag("Zombie")) {
        if (zombieColliderGO)
            if (auto* c = zombieColliderGO->GetComponent<CapsuleCollider>()) c->SetEnabled(false);
        if (auto* z = o.GetComponent<ZombieController>()) {
            z->DieWithPainter();
            DeadWithZombie();
        }
    } else if (o.CompareTag("Obstacle")) {
        DeadWithZombie();
    }
}

void SideKickController::ReleaseAll() {
    if (heavyWeapon) heavyWeapon->equipped = false;
    heavyWeapon = nullptr;
    ArmedMoves::TagCover(_currentCoverPoint.get(), false);
    if (_gamePlayManager && _gamePlayManager->_SideKickVoices) _gamePlayManager->_SideKickVoices->StopTalking();
    CancelInvoke();
    _sideKickState = SideKickState::Dead;
    if (_shooting) _shooting->ShootEnd();
    if (_animator && _animator->layerCount() > 1) _animator->SetLayerWeight(1, 0);
    if (_aimIK) {
        _aimIK->SetWeight(0);
        _aimIK->SetEnabled(false);
    }
    if (_agent) _agent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (_shootTrigger) _shootTrigger->object().SetActive(false);
    for (BoxCollider* b : object().GetComponentsInChildren<BoxCollider>()) b->SetEnabled(false);
    _zombies.clear();
    _enemies.clear();
    LevelServices* gpm = _gamePlayManager.get();
    if (gpm) {
        Remove(gpm->_allSideKicks, this);
        if (PlayerState* p = Player()) Remove(p->_sideKicks, this);
        Object* root = transform().parent() ? &transform().parent()->object() : &object();
        Remove(gpm->_stageTargets, root);
    }
    for (auto& s : _eventingScripts)
        if (s) s->ExecuteEvents();
    if (gpm) {
        gpm->activeSideKicks -= 1;
        if (_spawnedSideKick) gpm->spawnedSideKickKilledCount += 1;
    }
    if (_raggdolDie) Invoke("RaggdolSideKick", 0.25f);
}

void SideKickController::DeadWithZombie() {
    if (_sideKickState == SideKickState::Dead) return;
    ShowSkin(false, false, true);
    ReleaseAll();
    if (PlayerState* p = Player()) Remove(p->followerSideKicks, &transform());
}

void SideKickController::SideKickDeath() {
    if (_sideKickState == SideKickState::Dead) return;
    ReleaseAll();
}

void SideKickController::GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot) {
    if (_sideKickState == SideKickState::Dead) return;
    if (_sideKickState == SideKickState::Hit && !grenade) return;
    LevelServices* gpm = _gamePlayManager.get();
    ShowSkin(false, false, true);
    shootLock = false;
    if (!firePaternStarted) StartRoutine(FirePatern());
    if (damage < 0) damage = 0.5f;
    if (_sideKickState == SideKickState::HeavyWeaponEquipped) {
        fireRatePaternValue = 50;
        if (_shooting) {
            _shooting->ShootEnd();
            _shooting->_currentWeapon = _shooting->_myWeapon;
            _shooting->_weaponPicked = false;
            _shooting->EquipWeapon();
        }
    }
    if (gpm && gpm->_SideKickVoices) gpm->_SideKickVoices->StopTalking();
    beforeHit_ = _sideKickState;
    _sideKickState = SideKickState::Hit;
    if (gpm && gpm->_sideKickBloodFX) {
        Object& fx = *gpm->_sideKickBloodFX;
        fx.SetActive(false);
        fx.transform().SetPosition(hitPos);
        fx.SetActive(true);
    }
    for (const char* n : {"TakeCover", "Covering", "Aiming", "Rush"}) CancelInvoke(n);
    if (_animator)
        for (const char* n : {"Run", "Covering", "Aiming"}) _animator->ResetTrigger(n);
    ArmedMoves::SetCollider(_collider.get(), 2, 1);
    ResetAgentPath();
    LookAt(PlayerTransform());
    if (_aimIK) _aimIK->SetWeight(0);
    if (_shooting) _shooting->ShootEnd();
    Random& r = world().random();
    int h = r.Range(0, 4);
    if (groke) {
        _groke = true;
        CancelInvoke("CancelGroke");
        Invoke("CancelGroke", 2);
        h = 4;
    }
    if (_animator) {
        _animator->SetFloat("HitInd", static_cast<float>(h));
        _animator->SetTrigger("Hit");
    }
    CancelInvoke("HitEnd");
    const bool big = damage >= kBigDamage;
    const bool head = headShot && !big;
    const bool heavy = heavyHit || big;
    if (gpm) {
        if (head) gpm->UpdateCoinCount();
        gpm->UpdateCoinCount();
    }
    if (_coinHit) _coinHit->CoinHitParticle(transform().position());
    if (!big && !grenade && _sideKickSkin && _sideKickSkin->armourCount > 0 && !(head && SlowMotion())) {
        _sideKickSkin->BreakArmour(head || heavy ? 5 : 1);
    } else {
        _health -= damage;
        if (head) _health = 0;
    }
    if (_health > 0) {
        Invoke("HitEnd", 0.5f);
        Sfx(3);
        return;
    }
    _deathIndex = beforeHit_ == SideKickState::Covered ? 0 : r.Range(1, 9);
    float delay = 0.25f;
    if (heavy) {
        _deathIndex = 9;
        delay = 0;
    } else if (head) {
        _deathIndex = r.Range(4, 8);
        delay = 0;
    }
    Invoke("HitEnd", delay);
    Sfx(_deathIndex == 3 ? 5 : 4);
    _raggdolDie = _deathIndex == 9;
}

void SideKickController::Hit(float damage) { _health -= damage; }

void SideKickController::HitEnd() {
    if (_animator) _animator->ResetTrigger("Hit");
    if (_health <= 0) {
        if (_animator) {
            _animator->SetFloat("DeathInd", static_cast<float>(_deathIndex));
            _animator->SetBool("Death", true);
        }
        if (_gamePlayManager) {
            if (_gamePlayManager->_camFollow) _gamePlayManager->_camFollow->EnemyDieEffect(_myTransform.get());
            _gamePlayManager->UpdateCoinCount();
        }
        SideKickDeath();
        return;
    }
    PrepeareBehaviour();
    if (world().random().Range(0, 5) == 0 && PlayerEnemyCount() > 1) Voice(2);
}

void SideKickController::RaggdolSideKick() {
    if (!ragdoll) return;
    ragdoll->stateSettings.killDuration = 1;
    ragdoll->Kill();
}

void SideKickController::ZombieEating(float angle) {
    if (_sideKickState == SideKickState::Dead) return;
    if (_gamePlayManager && _gamePlayManager->_SideKickVoices) _gamePlayManager->_SideKickVoices->StopTalking();
    Sfx(25);
    if (_animator) {
        _animator->SetFloat("ZAngle", angle);
        _animator->SetBool("ZDeath", true);
    }
    SideKickDeath();
}

}  // namespace sw
