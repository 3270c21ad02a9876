// The zombie's hits and deaths: damage with boss lives and knock-downs, hit reactions, the
// head-shot and kill rewards, what a dying zombie reports to the gameplay manager, death by
// blast and by the touch of a painter or sidekick.

#include <algorithm>

#include "camera/cam_slow_motion_delay.h"
#include "camera/deactivate_me.h"
#include "characters/enemy_controller.h"
#include "camera/flicker.h"
#include "characters/zombie_controller.h"
#include "characters/zombie_damage_controller.h"
#include "core/game_config.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/player_voice.h"
#include "play/event_runner.h"
#include "play/level_services.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "play/level_hud.h"
#include "characters/zombie_off_screen_indicator.h"
#include "world/coin_hit.h"

namespace sw {

namespace {

constexpr int kSfxZombieDies = 69;
constexpr int kVoiceHeadShot = 7;
constexpr int kVoiceKill = 3;
// Limbs in the order they come off: damageCount indexes this table, so its four entries must match
// the damageCount <= 3 test in GetHit.
constexpr TargetBodyPart kLimbOrder[] = {TargetBodyPart::LLowArm, TargetBodyPart::LUpArm, TargetBodyPart::RLowArm,
                                         TargetBodyPart::RUpArm};

}  // namespace

// Applies the damage first, then settles a lost life, then decides between death and a reaction.
// Death leaves through DeathReward; a survivor loses a limb and marbles and plays at most one of
// three animations: the fall, HitBoss or Hit.
void ZombieController::GetHit(bool player, float angle, Vec3 direction, float damage, bool /*kill*/, bool weekShot,
                              bool headShot, TargetBodyPart bodyPart, bool newDamageSystem) {
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Random) return;
    // Only projectiles hurt zombies; ray shots pass them by.
    if (!newDamageSystem || _zombieState == ZombieState::Death) return;
    // A negative damage counts as a light hit of 0.5, so it can't heal; zero passes unchanged.
    if (damage < 0) damage = 0.5f;
    if (skinId < static_cast<int>(_zombiSkins.size()) && _zombiSkins[static_cast<size_t>(skinId)])
        _zombiSkins[static_cast<size_t>(skinId)]->SetActive(false);
    if (hitSkinId < static_cast<int>(_zombiHitSkins.size()) && _zombiHitSkins[static_cast<size_t>(hitSkinId)])
        _zombiHitSkins[static_cast<size_t>(hitSkinId)]->SetActive(true);
    // Being hit wakes the zombie even when its target is out of sight range.
    ZombieSaw();
    ResetTriggers({"Attack", "ToDown"});
    if (_animator) _animator->SetFloat("Speed", 1);

    const ZombieState before = _zombieState;
    // The factors multiply: a hit of 50 on a boss that is down costs 50 * 0.2 * 0.5 = 5 health.
    float effective = damage;
    if (boss) effective *= 0.2f;
    if (before == ZombieState::Down) effective *= 0.5f;
    _health -= effective;

    LevelServices* gpm = _gamePlayManager.get();
    bool lostLife = false;
    if (_health <= 0 && _lifeCount > 0) {
        // Lives are used from the front: with three entries, _lifeCount 3 gives index 0, then 2
        // gives 1. If _lifeCount exceeds the list size, the unsigned subtraction wraps to a huge
        // index and the check below falls back to a default entry.
        const size_t index = _lives.size() - static_cast<size_t>(_lifeCount);
        const BossZombieLives life = index < _lives.size() ? _lives[index] : BossZombieLives{};
        _lifeCount -= 1;
        // Damage beyond zero is not carried over, so one hit takes at most one life.
        _health = _healthStarted;
        if (gpm) gpm->CheckStageEndSpawn(life.spawnEnemyType, life.forceSpawnOne);
        for (const auto& script : life.eventingScripts)
            if (script) script->ExecuteEvents();
        lostLife = true;
    }

    bool headKill = headShot;
    // A hit during an attack kills whatever health is left, as a head shot does. A boss with lives
    // remaining after this hit is exempt from both.
    bool attackKill = before == ZombieState::Attack;
    if (boss && _lifeCount > 0) headKill = attackKill = false;

    // Runs before the death check, so fatal and survived hits both get the coin effect; slow
    // motion needs a head shot that really kills.
    if (player) {
        if (headKill && gpm && gpm->_camSlowMotionDelay) gpm->_camSlowMotionDelay->StartSlowMotionDelay(0.35f);
        if (gpm) gpm->UpdateCoinCount();
        if (_coinHit) _coinHit->CoinHitParticle(transform().position());
    }

    if (_health <= 0 || headKill || attackKill) {
        DeathReward(headKill, player, direction);
        return;
    }

    // The zombie survives: a limb goes, marbles fall, and it reacts.
    TargetBodyPart part = bodyPart;
    // The first four survived hits ignore the body part struck and follow the table. After that a
    // Follow zombie is damaged at the head, while other mechanisms keep the part passed in.
    if (damageCount <= 3) {
        part = kLimbOrder[damageCount];
        damageCount += 1;
    } else if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Follow) {
        part = TargetBodyPart::Head;
    }
    const float yPos = _collider ? _collider->center.y : 1.0f;
    if (_damageController) _damageController->Damage(angle, yPos, false, part);

    if (zombiePaintWeightStarted > 0 && _healthStarted != 0) {
        // Marbles fall in proportion to lost health. With health 100 and weight 10, each costs 10
        // health: at health 65, lost is 3.5 cut to 3. If one has already fallen, marbles 1 and 2
        // go now and the weight drops from 9 to 7. The check above keeps both divisors from being
        // zero.
        const int lost = static_cast<int>((_healthStarted - _health) / (_healthStarted / static_cast<float>(zombiePaintWeightStarted)));
        const int released = zombiePaintWeightStarted - zombiePaintWeight;
        if (lost >= 1 && released < lost)
            for (int i = 0; i < lost - released; ++i) {
                if (_damageController) _damageController->GenerateMarble(released + i, direction);
                zombiePaintWeight -= 1;
            }
    }

    // Restarts the wait, so under rapid fire the walk speeds up only half a second after the last
    // hit.
    CancelInvoke("HitEnd");
    Invoke("HitEnd", 0.5f);

    // A boss that loses a life falls instead of flinching, and the early return keeps the Hit
    // trigger from competing with the fall. While it is Down, further hits do half damage.
    if (boss && lostLife && _zombieState != ZombieState::Down) {
        _zombieState = ZombieState::Down;
        if (_animator) {
            _animator->SetTrigger("ToDown");
            _animator->SetFloat("DownSpeed", world().random().Range(0.75f, 1.25f));
            _animator->SetBool("Down", true);
        }
        // Lowers and shortens the collider to fit the fallen body.
        SetCollider({0, 0.4f, 0}, 0.9f);
        return;
    }
    if (_lifeCount > 0 && weekShot && _zombieState != ZombieState::Down) {
        if (_animator) {
            _animator->SetFloat("HitAngle", angle);
            _animator->SetTrigger("HitBoss");
        }
        return;
    }
    // A zombie in Standing takes the damage but shows no reaction. The first test can only hold
    // here for one that is Down, as the branch above has returned for the rest.
    if (!(_lifeCount > 0 && weekShot) && _zombieState == ZombieState::Standing) return;
    if (_animator) {
        _animator->SetBool("WeekShot", weekShot);
        _animator->SetFloat("HitAngle", angle);
        _animator->SetTrigger("Hit");
        _animator->SetFloat("Speed", 1);
    }
}

void ZombieController::DeathReward(bool headKill, bool player, Vec3 direction) {
    LevelServices* gpm = _gamePlayManager.get();
    if (headKill) {
        if (gpm && gpm->_PlayerVoice) gpm->_PlayerVoice->Speech(kVoiceHeadShot);
        if (gpm && gpm->_gameUIManager) gpm->_gameUIManager->HeadShot();
    } else if (player && world().random().Range(0, 2) == 0) {
        if (gpm && gpm->_PlayerVoice) gpm->_PlayerVoice->Speech(kVoiceKill);
    }
    // Death comes before Die, so the animator, agent and colliders are already off when the damage
    // controller takes over the body.
    Death(player);
    if (_flicker) _flicker->FlickerRoutine(1.5f);
    const PlayerState* pc = gpm ? gpm->_playerController.get() : nullptr;
    // Without a player, the world's forward direction stands in.
    const Vec3 toPlayer = pc ? pc->transform().position() - transform().position() : math::kForward;
    const float yPos = _collider ? _collider->center.y : 1.0f;
    if (_damageController) _damageController->Die(TargetBodyPart::Head, yPos, toPlayer, pc && pc->fpsMode, false);
    // Drops the marbles still held, continuing the numbering of GetHit: with 10 at the start and 7
    // left, they are 3 to 9.
    for (int i = 0; i < zombiePaintWeight; ++i)
        if (_damageController) _damageController->GenerateMarble(i + zombiePaintWeightStarted - zombiePaintWeight, direction);
}

void ZombieController::HitEnd() {
    if (_animator) _animator->SetFloat("Speed", 1.5f);
}

// Can take effect only once: the state is set before any event or report runs, so a nested call
// returns at the guard.
void ZombieController::Death(bool player) {
    if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::Random || _zombieState == ZombieState::Death) return;
    // Drops a pending HitEnd, among other delayed calls.
    CancelInvoke();
    _zombieState = ZombieState::Death;
    LevelServices* gpm = _gamePlayManager.get();
    if (gpm) {
        // Takes the zombie out of the manager's, the player's and each enemy's list, so none of
        // them keeps a dead target.
        RemoveFrom(gpm->_allZombies, this);
        if (PlayerState* pc = gpm->_playerController.get()) RemoveFrom(pc->_zombies, this);
        for (auto& e : gpm->_allEnemies)
            if (e) RemoveFrom(e->_zombies, this);
        if (player) {
            // The reward is added first so that UpdateCoinCount works with the new total.
            if (gpm->globalVars && gpm->globalVars->gameConfig)
                gpm->_targetKilledCoinCount += gpm->globalVars->gameConfig->dynamicConfig.TargetKilledCC;
            gpm->UpdateCoinCount();
        }
        // A stage target is listed by its parent object when it has one, otherwise by the zombie's
        // own object.
        const Object* root = transform().parent() ? &transform().parent()->object() : &object();
        RemoveFrom(gpm->_stageTargets, root);
    }
    // The events run before the count drops, so they can bring a new wave in time.
    for (const auto& script : _eventingScripts)
        if (script) script->ExecuteEvents();
    if (gpm) {
        gpm->activeZombies -= 1;
        log::Debug("_gamePlayManager.activeZombies:" + std::to_string(gpm->activeZombies));
        if (gpm->activeZombies <= 0) gpm->StageEndNewAfterTime();
        if (_spawnedZombie) gpm->spawnedZombieKilledCount += 1;
        if (_zombieMechanismBehaviour == ZombieMechanismBehaviour::RunAway) gpm->CheckStageEndSpawn(_spawnEnemyType, false);
        if (gpm->_makeNoise) gpm->_makeNoise->PlaySFX(kSfxZombieDies);
    }
    if (_agent) _agent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
    if (_zombieOffScreenIndicator) _zombieOffScreenIndicator->SetEnabled(false);
    for (BoxCollider* box : object().GetComponentsInChildren<BoxCollider>(true)) box->SetEnabled(false);
    if (deactivateMe) deactivateMe->DeactivateMeProc(deactivateDelay);
    // Comes last, once hiding is scheduled, and ends the zombie's own updates.
    SetEnabled(false);
}

void ZombieController::Blow(bool player) {
    if (boss) {
        // A blast only tells a boss where the player is.
        _targetSeeRange = 100;
        // The boss takes no damage here; the wider sight range stays in force afterwards.
        ZombieSaw();
        return;
    }
    if (player && _coinHit) _coinHit->CoinHitParticle(transform().position());
    // The whole bodies are hidden before the blast effect. This path calls Death directly, so
    // there is no voice line, flicker or marble drop.
    for (auto& skin : _zombiSkins)
        if (skin) skin->SetActive(false);
    if (_damageController) _damageController->BlowFX();
    Death(player);
}

void ZombieController::DieWithPainter() {
    ZombieSaw();
    ResetTriggers({"Attack", "ToDown"});
    // Must precede Death, which switches the animator off.
    if (_animator) _animator->SetFloat("Speed", 1);
    Death(false);
    if (_flicker) _flicker->FlickerRoutine(1.5f);
    const LevelServices* gpm = _gamePlayManager.get();
    const PlayerState* pc = gpm ? gpm->_playerController.get() : nullptr;
    const float yPos = _collider ? _collider->center.y : 1.0f;
    if (_damageController) _damageController->Die(TargetBodyPart::Head, yPos, math::kForward, pc && pc->fpsMode, true);
}

// Follows the same order as DieWithPainter, but without the flicker and with the last argument of
// Die false.
void ZombieController::DieWithVacuum() {
    ZombieSaw();
    ResetTriggers({"Attack", "ToDown"});
    if (_animator) _animator->SetFloat("Speed", 1);
    Death(false);
    const LevelServices* gpm = _gamePlayManager.get();
    const PlayerState* pc = gpm ? gpm->_playerController.get() : nullptr;
    const float yPos = _collider ? _collider->center.y : 1.0f;
    if (_damageController) _damageController->Die(TargetBodyPart::Head, yPos, math::kForward, pc && pc->fpsMode, false);
}

void ZombieController::Hit(float damage) {
    // With the limit on, damage counts only while canTakeDamage is set. Health may fall below zero
    // here; the next GetHit that counts then acts on it.
    if (!limitOneDamgerPerFrame || canTakeDamage) _health -= damage;
}

}  // namespace sw
