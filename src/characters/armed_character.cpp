/*
 * Runs the fight shared by enemies and sidekicks as a state machine over self().ArmedState().
 * PrepeareBehaviour goes for a mounted weapon or cover; covering, aiming and rushing then follow
 * one another, partly through named Invoke timers. GetHit breaks that chain, and HitEnd either
 * starts it again through PrepeareBehaviour or leads to Die, which lets go of what the character
 * holds. Alongside this, FirePatern opens and shuts the window that Shoot reads. SetupParts has to
 * run first, because the steps work on the parts it finds and skip those that are missing.
 */
#include "characters/armed_character.h"

#include "camera/cam_follow.h"
#include "camera/cam_slow_motion_delay.h"
#include "characters/armed_moves.h"
#include "characters/cover_point.h"
#include "characters/enemy_controller.h"
#include "characters/enemy_skin.h"
#include "characters/side_kick_controller.h"
#include "characters/side_kick_skin.h"
#include "characters/zombie_controller.h"
#include "core/global_vars.h"
#include "feedback/cast_voices.h"
#include "feedback/make_noise.h"
#include "feedback/player_voice.h"
#include "play/event_runner.h"
#include "play/level_hud.h"
#include "play/level_effect_pools.h"
#include "play/level_services.h"
#include "play/player_state.h"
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
#include "weapons/heavy_weapon.h"
#include "weapons/shooting.h"
#include "weapons/weapon.h"
#include "world/coin_hit.h"

namespace sw {

namespace {
constexpr float kBigDamage = 1000;  // a hit this strong bypasses armour and ends in a ragdoll
}  // namespace

// ---- parts and the level

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::SetupParts(Transform* setup) {
    _gamePlayManager = LevelServices::Of(world());
    if (setup && setup->childCount() > 0) _lookatPoint = setup->GetChild(0);
    if (setup && setup->childCount() > 1) _shootTrigger = setup->GetChild(1);
    _animator = object().template GetComponent<Animator>();
    if (!_animator) _animator = object().template GetComponentInChildren<Animator>();
    _shooting = object().template GetComponent<Shooting>();
    if (_shooting) _shooting->Setup();
    _aimIK = object().template GetComponentInChildren<AimSolver>();
    _agent = object().template GetComponent<NavAgent>();
    _collider = object().template GetComponent<CapsuleCollider>();
    if (_agent) {
        // The body is placed in OnAfterAnimationStep and turned in Look. An agent that also wrote
        // the transform would compete with both.
        _agent->updatePosition = false;
        _agent->updateRotation = false;
        _agent->SetEnabled(true);
        _agent->radius = 0.5f;
    }
    // As a child, the look point would swing round with the body, and Look would keep turning
    // after it.
    if (_lookatPoint) _lookatPoint->SetParent(nullptr, true);
    _coinHit = object().template GetComponent<CoinHit>();
    _myTransform = &object().transform();
    if (_aimIK) {
        // Enabled at zero weight, so the aim has no pull on the pose until Look eases the weight
        // up.
        _aimIK->SetEnabled(true);
        _aimIK->SetWeight(0);
    }
    self().ArmedState() = S::Idle;
    fireRatePaternValue = 50;
    shootLock = true;
}

// Falls back to the object's own transform until SetupParts has filled the reference.
template <class C, class S, class Body>
Transform* ArmedCharacter<C, S, Body>::myTransform() const {
    return _myTransform ? _myTransform.get() : &object().transform();
}

template <class C, class S, class Body>
ZombieTarget* ArmedCharacter<C, S, Body>::targetZombie() const {
    return _zombieController.get();
}

template <class C, class S, class Body>
PlayerState* ArmedCharacter<C, S, Body>::Player() const {
    return _gamePlayManager ? _gamePlayManager->_playerController.get() : nullptr;
}

template <class C, class S, class Body>
Transform* ArmedCharacter<C, S, Body>::PlayerTransform() const {
    PlayerState* p = Player();
    if (!p) return nullptr;
    return p->_myTransform ? p->_myTransform.get() : &p->transform();
}

template <class C, class S, class Body>
int ArmedCharacter<C, S, Body>::PlayerEnemyCount() const {
    PlayerState* p = Player();
    return p ? static_cast<int>(p->_enemies.size()) : 0;
}

// A weapon counts as automatic when its _loopSound is set.
template <class C, class S, class Body>
bool ArmedCharacter<C, S, Body>::AutomaticWeapon() const {
    return _shooting && _shooting->_currentWeapon && _shooting->_currentWeapon->_loopSound;
}

template <class C, class S, class Body>
bool ArmedCharacter<C, S, Body>::SlowMotion() const {
    return _gamePlayManager && _gamePlayManager->globalVars && _gamePlayManager->globalVars->slowMotionEffect;
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Voice(int id) {
    if (CastVoices* v = self().OwnVoices()) v->Speech(id);
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Sfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

// Release disables the agent, so a path is cleared only while the agent is enabled.
template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::ResetAgentPath() {
    if (_agent && _agent->enabled()) _agent->ClearPath();
}

// ---- moving and firing

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Moving(float dt) {
    if (!_animator || !_agent) return;
    // The run is requested again on each call until _runState says that it plays.
    if (!_runState) ArmedMoves::TriggerRun(*_animator);
    ArmedMoves::SmoothDelta(transform(), *_agent, dt, _smoothDeltaPosition, _velocity);
    const Vec2 blend = self().MoveBlend();
    _animator->SetFloat("X", blend.x);
    _animator->SetFloat("Y", blend.y);
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Look(float aimWeight, const Vec3& aimAt, bool aimMountedWeapon, float dt) {
    if (_aimIK) {
        // At dt 0.02 the share is 0.2, so a weight going from 0 to 1 reads 0.2, then 0.36. The aim
        // point below moves ten times more slowly, by a share of dt.
        _aimIK->SetWeight(math::Lerp(_aimIK->GetWeight(), aimWeight, 10 * dt));
        if (Transform* t = _aimIK->target.get())
            t->SetLocalPosition(math::Lerp(t->localPosition(), aimAt, std::clamp(dt, 0.0f, 1.0f)));
    }
    if (aimMountedWeapon && heavyWeapon && heavyWeapon->aimTransform && _aimIK && _aimIK->target) {
        Transform& aim = *heavyWeapon->aimTransform;
        // The mounted weapon is pointed half a metre below the aim point.
        const Vec3 dir = _aimIK->target->position() - Vec3{0, 0.5f, 0} - aim.position();
        // A direction this short can't be normalized, so the weapon keeps its rotation.
        if (glm::length(dir) > 1e-4f)
            aim.SetRotation(math::Slerp(aim.rotation(), math::LookRotation(glm::normalize(dir)), std::clamp(5 * dt, 0.0f, 1.0f)));
    }
    if (_lookatPoint) ArmedMoves::TurnToward(transform(), _lookatPoint->position(), 10 * dt);
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::OnAfterAnimationStep() {
    if (!self().PlacedByAgent() || !_agent || !_animator) return;
    const S state = self().ArmedState();
    // In these two states the clip's root motion moves the body, so a stagger or a fall travels as
    // animated.
    if (state == S::Hit || state == S::Dead) {
        Vec3 p = transform().position() + _animator->deltaPosition();
        // Height is pinned to _groundYPos in both branches, which drops vertical movement from the
        // clip and from the agent.
        p.y = _groundYPos;
        transform().SetPosition(p);
        // Keeps the agent where the clip has carried the body. Otherwise the body would jump back
        // to the agent's old position once the state leaves Hit.
        if (_agent->enabled()) _agent->SetSimulatedPosition(p);
        return;
    }
    if (!_agent->enabled()) return;
    Vec3 p = _agent->simulatedPosition();
    p.y = _groundYPos;
    transform().SetPosition(p);
}

// Starts itself anew every 0.2 s instead of looping, and stops at the first wake after death.
// firePaternStarted stays set, which keeps GetHit from starting a second pattern beside this one.
template <class C, class S, class Body>
Routine ArmedCharacter<C, S, Body>::FirePatern() {
    firePaternStarted = true;
    _canFire = self().FireWindowOpens();
    co_await Wait(0.2f);
    if (self().ArmedState() != S::Dead) StartRoutine(FirePatern());
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Shoot() {
    if (!_shooting) return;
    PlayerState* player = Player();
    // The range test is strict: with a range of 10, a target at exactly 10 m isn't fired at. The
    // player must be present and alive even when the target is something else, such as a zombie.
    // When one condition fails, the else branch ends the shooting.
    if (_targetDistance < _shootRange && _canFire && player && !player->_death && !_groke && !SlowMotion() && !shootLock &&
        !self().HoldsFire())
        _shooting->ShootingCheck();
    else
        _shooting->ShootEnd();
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::CapacityDowner() {
    if (self().ArmedState() == S::Dead || !_shooting) return;
    _shooting->ShootRAY(_targetTransform.get());
    SetAccuricy();
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::SetAccuricy() {
    if (_aimIK && _aimIK->target)
        ArmedMoves::Jitter(*_aimIK->target, _targetDistance, _accuricyYPos, AutomaticWeapon(), world().random());
}

// ---- behaviour

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::PrepeareBehaviour() {
    self().LookAt(_targetTransform.get());
    // A weapon claimed earlier is kept, so a gunner knocked off it by a hit heads back to the same
    // one.
    if (!heavyWeapon && _gamePlayManager) {
        for (auto& h : _gamePlayManager->heavyWeapons) {
            if (h && !h->equipped) {
                // Marked at once, while the character is still on its way, so that the next one to
                // search passes over this weapon.
                h->equipped = true;
                heavyWeapon = h;
                break;
            }
        }
    }
    if (!heavyWeapon) {
        TakeCover();
        return;
    }
    HeavyWeaponEquipping();
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::HeavyWeaponEquipping() {
    self().ArmedState() = S::HeavyWeaponEquipping;
    if (_agent) {
        // Zero, because the character has to stand on the hold position itself; Rush leaves 3
        // here.
        _agent->stoppingDistance = 0;
        _agent->speed = 5;
        GoToHeavyWeaponHold();
    }
    if (_animator) _animator->SetTrigger("Run");
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::GoToHeavyWeaponHold() {
    if (_agent && _agent->enabled() && heavyWeapon && heavyWeapon->holdPosition) {
        // The old path is dropped before the new goal is set.
        _agent->ClearPath();
        _agent->SetGoal(heavyWeapon->holdPosition->position());
    }
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::HeavyWeaponEquip() {
    self().ArmedState() = S::HeavyWeaponEquipped;
    if (!heavyWeapon) return;
    // Replaces the character's own fire chance while it mans the weapon; GetHit puts back 50.
    fireRatePaternValue = heavyWeapon->fireRatePaternValue;
    if (heavyWeapon->holdPosition) transform().SetRotation(heavyWeapon->holdPosition->rotation());
    if (_shooting) _shooting->EquipHeavyWeapon(heavyWeapon.get());
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::TakeCover() {
    // The old point is untagged before the search and the new one tagged after it, so the
    // character doesn't keep a claim on a point it leaves.
    ArmedMoves::TagCover(_currentCoverPoint.get(), false);
    Transform* cover = _gamePlayManager ? ArmedMoves::FindCover(_gamePlayManager->coverPoses, _preDefinedCoverPoint.get(),
                                                                _groundYPos, world().random())
                                        : nullptr;
    if (!cover) {
        Rush();
        return;
    }
    _currentCoverPoint = cover;
    ArmedMoves::TagCover(cover, true);
    if (_agent) {
        _agent->stoppingDistance = 0;
        _agent->speed = 5;
        if (_agent->enabled()) {
            _agent->ClearPath();
            _agent->SetGoal(cover->position());
        }
    }
    // Tested before the state is overwritten on the next line; a character leaving Aimed gets its
    // Run trigger here.
    if (self().ArmedState() == S::Aimed && _animator) _animator->SetTrigger("Run");
    self().ArmedState() = S::TakeCover;
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Covering() {
    // The point may have stopped being usable on the way, in which case the character plans again
    // instead of ducking there.
    if (!_gamePlayManager || !ArmedMoves::Usable(_gamePlayManager->coverPoses, _currentCoverPoint.get())) {
        PrepeareBehaviour();
        return;
    }
    if (_aimIK) _aimIK->SetWeight(0);
    self().ArmedState() = S::Covering;
    if (_shooting) _shooting->ShootEnd();
    // The body faces the object that holds the cover point, not the target; Aiming turns it back.
    self().LookAt(_currentCoverPoint->parent());
    Transform* holder = _currentCoverPoint->parent();
    const CoverPoint* point = holder ? holder->object().template GetComponent<CoverPoint>() : nullptr;
    // At such a point it skips the crouch and goes straight to Aiming, with a fire chance of 30
    // instead of 50. onlyAim then makes Aimed return before it plans a next move.
    if (point && point->_dontCover) {
        fireRatePaternValue = 30;
        onlyAim = true;
        Aiming();
    } else if (_animator) {
        _animator->SetTrigger("Covering");
    }
    // A Run trigger left over from the approach could otherwise pull the character out of its new
    // pose.
    if (_animator) _animator->ResetTrigger("Run");
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Covered() {
    self().ArmedState() = S::Covered;
    if (_animator) _animator->ResetTrigger("Covering");
    // Half the standing values of 2 and 1 that Aimed and GetHit set, to match the crouch.
    ArmedMoves::SetCollider(_collider.get(), 1, 0.5f);
    Random& r = world().random();
    // One visit in ten considers a grenade, and it is thrown only if the other conditions hold as
    // well. The target must be more than 6 m away.
    if (r.Range(0, 10) == 0) {
        if (_gamePlayManager && _gamePlayManager->StageEnemiesHaveGrenades() && !_noGrenade && _targetDistance > 6 &&
            _shooting && _targetTransform) {
            Vec3 dir = _targetTransform->position() - transform().position();
            // With the target on the same spot there is no direction to normalize, so the throw
            // goes straight ahead.
            dir = glm::length(dir) > 1e-4f ? glm::normalize(dir) : transform().forward();
            _shooting->ThrowGrenade(_targetDistance, dir, _targetTransform->position().y);
        }
    }
    // Leaves a single pending Aiming if Covered runs again before the last one has fired.
    CancelInvoke("Aiming");
    Invoke("Aiming", r.Range(0.5f, 2.0f));
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Aiming() {
    self().ArmedState() = S::Aiming;
    self().LookAt(_targetTransform.get());
    if (_animator) _animator->SetTrigger("Aiming");
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Aimed() {
    self().ArmedState() = S::Aimed;
    if (_animator) _animator->ResetTrigger("Aiming");
    ArmedMoves::SetCollider(_collider.get(), 2, 1);
    Random& r = world().random();
    // The callout needs at least two enemies on the player's list, so a lone one stays silent.
    if (r.Range(0, 3) == 0 && PlayerEnemyCount() > 1) Voice(3);
    if (onlyAim) return;
    if (_gamePlayManager) {
        for (auto& h : _gamePlayManager->heavyWeapons) {
            if (h && !h->equipped) {
                // Rush gives up the cover tag and the path. PrepeareBehaviour then claims the
                // weapon and puts its own state in place of Rush.
                Rush();
                PrepeareBehaviour();
                return;
            }
        }
    }
    // Clears moves planned by an earlier Aimed, so that just the one drawn below is pending.
    for (const char* n : {"TakeCover", "Rush", "Covering"}) CancelInvoke(n);
    // The second draw happens only when the first fails: 1/2 for new cover, 1/2 × 1/4 = 1/8 for a
    // rush, and the remaining 3/8 for ducking at the present point.
    if (r.Range(0, 2) == 0)
        Invoke("TakeCover", r.Range(0.5f, 2.5f));
    else if (r.Range(0, 4) == 0)
        Invoke("Rush", r.Range(0.5f, 2.5f));
    else
        Invoke("Covering", r.Range(0.2f, 3.0f));
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Rush() {
    ArmedMoves::TagCover(_currentCoverPoint.get(), false);
    if (_preDefinedCoverPoint) {
        ResetAgentPath();
        PrepeareBehaviour();
        return;
    }
    if (_agent) {
        // Stops 3 m short of the goal. Unlike TakeCover, this step sets no goal itself, it just
        // clears the old path.
        _agent->stoppingDistance = 3;
        _agent->speed = C::kRushSpeed;
    }
    ResetAgentPath();
    if (self().ArmedState() == S::Aimed && _animator) _animator->SetTrigger("Run");
    self().ArmedState() = S::Rush;
    if (PlayerEnemyCount() > 1) Voice(0);
}

// ---- hits and deaths

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot) {
    // A reference, so the assignment further down changes the character's real state.
    S& state = self().ArmedState();
    if (state == S::Dead) return;
    // Further bullets during a reaction are ignored, damage included; a grenade still gets
    // through.
    if (state == S::Hit && !grenade) return;
    LevelServices* gpm = _gamePlayManager.get();
    self().HitTaken();
    // A hit wakes the character: it may fire at once, and the pattern starts if nothing has
    // started it yet.
    shootLock = false;
    if (!firePaternStarted) StartRoutine(FirePatern());
    // Negative damage counts as half a point, so it can't heal.
    if (damage < 0) damage = 0.5f;
    // A hit takes the gunner off the mounted weapon and back to its own. The claim stays in
    // heavyWeapon.
    if (state == S::HeavyWeaponEquipped) {
        fireRatePaternValue = 50;
        if (_shooting) {
            _shooting->ShootEnd();
            _shooting->EquipMyWeapon();
        }
    }
    if (CastVoices* v = self().OwnVoices()) v->StopTalking();
    // Saved before the state becomes Hit, because the choice of death below depends on whether it
    // was crouched in cover.
    beforeHit_ = state;
    state = S::Hit;
    if (Object* fx = self().BloodFX()) LevelEffectPools::ShowAt(*fx, hitPos);
    // Planned moves must not fire in the middle of the reaction; HitEnd plans new ones.
    for (const char* n : {"TakeCover", "Covering", "Aiming", "Rush"}) CancelInvoke(n);
    if (_animator)
        for (const char* n : {"Run", "Covering", "Aiming"}) _animator->ResetTrigger(n);
    ArmedMoves::SetCollider(_collider.get(), 2, 1);
    ResetAgentPath();
    self().LookAtPlayerWhenHit();
    if (_aimIK) _aimIK->SetWeight(0);
    if (_shooting) _shooting->ShootEnd();

    Random& r = world().random();
    int h = r.Range(0, 4);
    // A stun always uses reaction 4, which lies outside the random draw of 0 to 3. A second stun
    // restarts the 2 s.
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
    // A grenade can land while an earlier reaction is still running, whose pending end would cut
    // this one short.
    CancelInvoke("HitEnd");

    // Big damage overrides the head shot: 1000 to the head counts as heavy and not as head, and so
    // leads to the ragdoll.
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

    auto* skin = self().Skin();
    // Armour absorbs the whole hit: a head shot breaks 5 of it and leaves a health of 50 at 50.
    // Big damage, grenades and head shots in slow motion go straight to health.
    if (!big && !grenade && skin && skin->armourCount > 0 && !(head && SlowMotion())) {
        skin->BreakArmour(head || heavy ? 5 : 1);
    } else {
        _health -= damage;
        // A head shot that reaches health kills, however small its damage.
        if (head) _health = 0;
    }
    if (_health > 0) {
        Invoke("HitEnd", 0.5f);
        Sfx(3);
        return;
    }
    // Draws 1 to 8, with 0 kept for a death in cover. Heavy hits then force 9, the ragdoll, and
    // head shots draw 4 to 7 instead; both drop the delay.
    _deathIndex = beforeHit_ == S::Covered ? 0 : r.Range(1, 9);
    float delay = 0.25f;
    if (heavy) {
        _deathIndex = 9;
        delay = 0;
    } else if (head) {
        _deathIndex = r.Range(4, 8);
        delay = 0;
    }
    // The character stays in Hit until this fires; death itself happens in HitEnd.
    Invoke("HitEnd", delay);
    Sfx(_deathIndex == 3 ? 5 : 4);
    // The player's call on a kill, whichever side the victim was on.
    if (PlayerVoice* voice = gpm ? gpm->_PlayerVoice.get() : nullptr) {
        if (head) {
            voice->Speech(7);
            if (gpm->_gameUIManager) gpm->_gameUIManager->HeadShot();
        } else if (r.Range(0, 2) == 0) {
            voice->Speech(3);
        }
    }
    _raggdolDie = _deathIndex == 9;
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Hit(float damage) {
    if (self().TakesDamage()) _health -= damage;
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::HitEnd() {
    if (_animator) _animator->ResetTrigger("Hit");
    // Health is read again here, so damage that Hit dealt during the reaction counts too.
    if (_health <= 0) {
        if (_animator) {
            _animator->SetFloat("DeathInd", static_cast<float>(_deathIndex));
            _animator->SetBool("Death", true);
        }
        if (_gamePlayManager) {
            if (_gamePlayManager->_camFollow) _gamePlayManager->_camFollow->EnemyDieEffect(_myTransform.get());
            _gamePlayManager->UpdateCoinCount();
        }
        Die();
        return;
    }
    // Survivors plan from the start instead of resuming the state they had before the hit.
    PrepeareBehaviour();
    if (world().random().Range(0, 5) == 0 && PlayerEnemyCount() > 1) Voice(2);
}

// The guard makes a second call harmless, so events and death counts don't run twice.
template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Die() {
    if (self().ArmedState() == S::Dead) return;
    Release();
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Release() {
    LevelServices* gpm = _gamePlayManager.get();
    // The flag is cleared while the reference still exists, which frees the weapon for another
    // character.
    if (heavyWeapon) heavyWeapon->equipped = false;
    heavyWeapon = nullptr;
    ArmedMoves::TagCover(_currentCoverPoint.get(), false);
    if (CastVoices* v = self().OwnVoices()) v->StopTalking();
    // Drops every pending timer, so it has to come before the ragdoll is scheduled at the end.
    CancelInvoke();
    // From here on GetHit returns early and FirePatern doesn't renew itself.
    self().ArmedState() = S::Dead;
    if (_shooting) _shooting->ShootEnd();
    if (_animator && _animator->layerCount() > 1) _animator->SetLayerWeight(1, 0);
    if (_aimIK) {
        _aimIK->SetWeight(0);
        _aimIK->SetEnabled(false);
    }
    if (_agent) _agent->SetEnabled(false);
    if (_collider) _collider->SetEnabled(false);
    if (_shootTrigger) _shootTrigger->object().SetActive(false);
    for (BoxCollider* b : object().template GetComponentsInChildren<BoxCollider>()) b->SetEnabled(false);
    _zombies.clear();
    self().LeaveRoster(gpm);
    if (gpm) {
        // Stage targets are looked up by the parent object if there is one, otherwise by the
        // character's own object.
        Object* root = transform().parent() ? &transform().parent()->object() : &object();
        RemoveFrom(gpm->_stageTargets, root);
    }
    // The events run after the character has left the lists and before its death is counted.
    for (auto& s : _eventingScripts)
        if (s) s->ExecuteEvents();
    if (gpm) self().CountDeath(*gpm);
    // Invoke goes by registered name, which each side supplies for itself. The wait gives the
    // death animation 0.25 s before the body goes limp.
    if (_raggdolDie) Invoke(C::kRagdollOp, 0.25f);
}

template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::Ragdoll() {
    if (!ragdoll) return;
    ragdoll->stateSettings.killDuration = 1;
    ragdoll->Kill();
}

// Bypasses GetHit, so armour and health play no part. The animation values are set before Die,
// which does the rest.
template <class C, class S, class Body>
void ArmedCharacter<C, S, Body>::ZombieEating(float angle) {
    if (self().ArmedState() == S::Dead) return;
    if (CastVoices* v = self().OwnVoices()) v->StopTalking();
    Sfx(25);
    if (_animator) {
        _animator->SetFloat("ZAngle", angle);
        _animator->SetBool("ZDeath", true);
    }
    Die();
}

// The template's bodies exist only in this file, so without these two lines code elsewhere that
// calls them would fail to link. A further side would need its own line here.
template class ArmedCharacter<EnemyController, EnemyState, EnemyTarget>;
template class ArmedCharacter<SideKickController, SideKickState, Component>;

}  // namespace sw
