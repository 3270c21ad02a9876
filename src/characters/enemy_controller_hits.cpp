// The armed enemy's hits, armour, deaths and bites.
#include <algorithm>

#include "camera/cam_follow.h"
#include "camera/cam_slow_motion_delay.h"
#include "characters/armed_moves.h"
#include "characters/enemy_controller.h"
#include "characters/enemy_skin.h"
#include "feedback/enemy_voices.h"
#include "feedback/make_noise.h"
#include "feedback/player_voice.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animator.h"
#include "platform/animation/ragdoll_puppet.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "play/level_hud.h"
#include "weapons/shooting.h"
#include "world/coin_hit.h"

namespace sw {

namespace {
constexpr float kBigDamage = 1000;  // a hit this strong bypasses armour and ends in a ragdoll

template <class T>
void Remove(std::vector<Ref<T>>& list, const T* item) {
    list.erase(std::remove_if(list.begin(), list.end(), [item](const Ref<T>& r) { return r.get() == item; }), list.end());
}
}  // namespace

void EnemyController::GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot) {
    if (_enemyState == EnemyState::Dead) return;
    if (_enemyState == EnemyState::Hit && !grenade) return;
    LevelServices* gpm = _gamePlayManager.get();
    shootLock = false;
    if (!firePaternStarted) StartRoutine(FirePatern());
    if (damage < 0) damage = 0.5f;
    if (_enemyState == EnemyState::HeavyWeaponEquipped) {
        fireRatePaternValue = 50;
        if (_shooting) {
            _shooting->ShootEnd();
            _shooting->EquipMyWeapon();
        }
    }
    if (gpm && gpm->_EnemyVoices) gpm->_EnemyVoices->StopTalking();
    beforeHit_ = _enemyState;
    _enemyState = EnemyState::Hit;
    if (gpm && gpm->_enemyBloodFX) {
        Object& fx = *gpm->_enemyBloodFX;
        fx.SetActive(false);
        fx.transform().SetPosition(hitPos);
        fx.SetActive(true);
    }
    for (const char* n : {"TakeCover", "Covering", "Aiming", "Rush"}) CancelInvoke(n);
    if (_animator)
        for (const char* n : {"Run", "Covering", "Aiming"}) _animator->ResetTrigger(n);
    ArmedMoves::SetCollider(_collider.get(), 2, 1);
    ResetAgentPath();
    if (PlayerState* p = Player()) LookAt(p->_myTransform ? p->_myTransform.get() : &p->transform());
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
        if (head) {
            if (gpm->_camSlowMotionDelay) gpm->_camSlowMotionDelay->StartSlowMotionDelay(0.35f);
            gpm->UpdateCoinCount();
        }
        gpm->UpdateCoinCount();
    }
    if (_coinHit) _coinHit->CoinHitParticle(transform().position());

    if (!big && !grenade && _enemySkin && _enemySkin->armourCount > 0 && !(head && SlowMotion())) {
        _enemySkin->BreakArmour(head || heavy ? 5 : 1);
    } else {
        _health -= damage;
        if (head) _health = 0;
    }
    if (_health > 0) {
        Invoke("HitEnd", 0.5f);
        Sfx(3);
        return;
    }
    _deathIndex = beforeHit_ == EnemyState::Covered ? 0 : r.Range(1, 9);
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
    if (gpm && gpm->_PlayerVoice) {
        if (head) {
            gpm->_PlayerVoice->Speech(7);
            if (gpm->_gameUIManager) gpm->_gameUIManager->HeadShot();
        } else if (r.Range(0, 2) == 0) {
            gpm->_PlayerVoice->Speech(3);
        }
    }
    _raggdolDie = _deathIndex == 9;
}

void EnemyController::Hit(float damage) {
    if (limitOneDamgerPerFrame && canTakeDamage) _health -= damage;
}

void EnemyController::HitEnd() {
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
        EnemyDeath();
        return;
    }
    PrepeareBehaviour();
    if (world().random().Range(0, 5) == 0 && PlayerEnemyCount() > 1) EnemyVoice(2);
}

void EnemyController::EnemyDeath() {
    if (_enemyState == EnemyState::Dead) return;
    LevelServices* gpm = _gamePlayManager.get();
    if (heavyWeapon) heavyWeapon->equipped = false;
    heavyWeapon = nullptr;
    ArmedMoves::TagCover(_currentCoverPoint.get(), false);
    if (gpm && gpm->_EnemyVoices) gpm->_EnemyVoices->StopTalking();
    CancelInvoke();
    _enemyState = EnemyState::Dead;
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
    if (gpm) {
        Remove(gpm->_allEnemies, this);
        if (PlayerState* p = Player()) Remove(p->_enemies, this);
        Object* root = transform().parent() ? &transform().parent()->object() : &object();
        Remove(gpm->_stageTargets, root);
    }
    for (auto& s : _eventingScripts)
        if (s) s->ExecuteEvents();
    if (gpm) {
        gpm->activeEnemies -= 1;
        if (_spawnedEnemy) gpm->spawnedEnemyKilledCount += 1;
        gpm->CheckStageEndSpawn(_spawnEnemyType, false);
    }
    if (_raggdolDie) Invoke("RaggdolEnemy", 0.25f);
}

void EnemyController::RaggdolEnemy() {
    if (!ragdoll) return;
    ragdoll->stateSettings.killDuration = 1;
    ragdoll->Kill();
}

void EnemyController::ZombieEating(float angle) {
    if (_enemyState == EnemyState::Dead) return;
    if (_gamePlayManager && _gamePlayManager->_EnemyVoices) _gamePlayManager->_EnemyVoices->StopTalking();
    Sfx(25);
    if (_animator) {
        _animator->SetFloat("ZAngle", angle);
        _animator->SetBool("ZDeath", true);
    }
    EnemyDeath();
}

}  // namespace sw
