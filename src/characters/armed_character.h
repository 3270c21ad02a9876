#pragma once
// ArmedCharacter: what armed enemies and sidekicks are alike. A sidekick fights as an enemy
// does: it claims a mounted weapon or runs for cover, ducks, stands up to aim and fire, rushes,
// takes hits on its armour before its health, and dies into a death animation or a ragdoll. This
// base holds the fields and steps both sides share; C is EnemyController or SideKickController,
// S its state enumeration (the two agree on the shared states), Body the component it is (an
// enemy is the weapons' EnemyTarget, whose hit entry points GetHit and Hit are these). C hands
// out its state through ArmedState() and tells the steps its own part through the hooks listed
// at the end, which it makes visible to this base by friendship. The steps are defined and
// instantiated for both sides in armed_character.cpp.

#include <algorithm>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"
#include "weapons/armed_owner.h"

namespace sw {

class AimSolver;
class Animator;
class CapsuleCollider;
class CastVoices;
class CoinHit;
class EventRunner;
class HeavyWeapon;
class LevelServices;
class NavAgent;
class PlayerState;
class RagdollPuppet;
class Shooting;
class Transform;
class ZombieController;
class ZombieTarget;

template <class C, class S, class Body>
class ArmedCharacter : public Body, public ArmedOwner {
public:
    using Body::CancelInvoke;
    using Body::Invoke;
    using Body::object;
    using Body::StartRoutine;
    using Body::transform;
    using Body::world;

    Ref<LevelServices> _gamePlayManager;
    bool _pasif = false;  // skips the sighting (an enemy) or the joining (a sidekick)
    bool _noGrenade = false;
    std::vector<Ref<EventRunner>> _eventingScripts;  // run at death
    float _targetSeeRange;                           // [m] targets nearer are tracked
    float _shootRange = 10;                          // [m] fires only at targets closer than this
    Ref<CapsuleCollider> _collider;
    Ref<Transform> _shootTrigger;
    Ref<Transform> _lookatPoint;  // what the body turns to
    std::vector<Ref<ZombieController>> _zombies;  // zombies in range; a dying zombie leaves
    Ref<ZombieController> _zombieController;      // the zombie targeted, if any
    Ref<Transform> _targetTransform;
    float _targetDistance = 0;  // [m, ground distance]
    float _accuricyYPos = 0;    // [m] aiming height above the target's origin
    Ref<Transform> _preDefinedCoverPoint;
    Ref<Transform> _currentCoverPoint;
    bool onlyAim = false;  // at a point where it does not crouch: stands and aims
    Ref<Animator> _animator;
    Ref<NavAgent> _agent;  // plans paths; moves neither position nor rotation
    Vec2 _smoothDeltaPosition{0, 0};  // [m] local displacement toward the agent's next position
    Vec2 _velocity{0, 0};             // [m/s]
    Ref<Shooting> _shooting;
    Ref<AimSolver> _aimIK;
    Ref<RagdollPuppet> ragdoll;
    bool _canFire = false;  // the fire pattern's window is open
    float _health = 50;
    int _deathIndex = 0;
    Ref<Transform> _myTransform;
    Ref<CoinHit> _coinHit;
    bool _groke = false;     // stunned by a melee blow: no firing for 2 s
    bool _runState = false;  // the run animation state plays
    float _groundYPos = 0;   // [m] the body's height
    bool _raggdolDie = false;
    bool _cleanTarget = false;
    Ref<HeavyWeapon> heavyWeapon;  // the mounted weapon it claimed
    int fireRatePaternValue = 50;  // [%] chance of an enemy's fire window per 0.2 s
    bool shootLock = true;         // no firing until 1 s after the sighting or joining
    bool firePaternStarted = false;

    // Places the body at the agent's next position, or by the root in Hit and Dead.
    void OnAfterAnimationStep() override;
    bool HandlesAfterAnimationStep() const override { return true; }

    // Behaviour.
    // Claims a free mounted weapon and goes to it, or else takes cover.
    void PrepeareBehaviour();
    // Runs for a free cover position ("CE" becomes "CU"), or rushes when there is none.
    void TakeCover();
    // Ducks at the cover position while it is still usable, or only aims at a stand-and-aim point.
    void Covering();
    // Crouched in cover: may throw a grenade, then aims again after 0.5–2 s.
    void Covered();
    // Stands up to aim at the target.
    void Aiming();
    // Aiming: may call out, then stays, moves to another cover or rushes, unless a mounted
    // weapon is free.
    void Aimed();
    // Runs at the target (or back to its predefined cover point).
    void Rush();
    // Runs to the claimed mounted weapon's hold position.
    void HeavyWeaponEquipping();
    // Takes the mounted weapon at its hold position.
    void HeavyWeaponEquip();
    // Opens or shuts the fire window every 0.2 s [scaled] until death.
    Routine FirePatern();
    void ShootLockFalse() { shootLock = false; }
    void CancelGroke() { _groke = false; }
    // The shot hook of the firing clips: a ray at the target, then new aim jitter.
    void CapacityDowner();
    // Moves the aim point by the jitter of this distance and weapon.
    void SetAccuricy();

    // Hits and deaths (for an enemy, GetHit and Hit are its EnemyTarget entry points).
    // Damage [health points], armour, hit reaction and death.
    void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot);
    // Lowers health by damage without reaction or death check (projectiles).
    void Hit(float damage);
    // The end of the hit reaction: the death animation, or back to behaviour.
    void HitEnd();
    // Dies, once: lets go of cover and mounted weapon, switches its parts off and leaves the level.
    void Die();
    // Goes limp as a ragdoll.
    void Ragdoll();
    // Dies eaten by a zombie biting from angle [deg].
    void ZombieEating(float angle);

    // ArmedOwner.
    Transform* myTransform() const override;
    Transform* targetTransform() const override { return _targetTransform.get(); }
    float targetDistance() const override { return _targetDistance; }
    float shootRange() const override { return _shootRange; }
    ZombieTarget* targetZombie() const override;
    void SetCleanTarget(bool clean) override { _cleanTarget = clean; }

protected:
    explicit ArmedCharacter(float targetSeeRange) : _targetSeeRange(targetSeeRange) {}

    // Finds its parts under setup (child 0 the look point, child 1 the shoot trigger), detaches
    // the look point and resets to idle.
    void SetupParts(Transform* setup);
    PlayerState* Player() const;
    Transform* PlayerTransform() const;
    int PlayerEnemyCount() const;
    bool AutomaticWeapon() const;
    bool SlowMotion() const;
    // Speaks line id in its side's voice.
    void Voice(int id);
    void Sfx(int id);
    void ResetAgentPath();
    // Sends the agent, when enabled, afresh to the claimed mounted weapon's hold position.
    void GoToHeavyWeaponHold();
    // Runs the locomotion blend toward the agent's next position.
    void Moving(float dt);
    // Eases the aim toward aimWeight [0..1] and its target toward aimAt (local) [m], turns the
    // claimed mounted weapon to the aim when aimMountedWeapon, and the body to the look point.
    void Look(float aimWeight, const Vec3& aimAt, bool aimMountedWeapon, float dt);
    // Fires while the target is in range and nothing holds the fire, else stops.
    void Shoot();
    // The death itself (Die without its once-only guard).
    void Release();

    S beforeHit_ = S::Idle;

    // C's part, as C provides it:
    //   S& ArmedState();                     its state
    //   CastVoices* OwnVoices() const;       its side's voices, or nullptr
    //   auto* Skin() const;                  its skin (armour), or nullptr
    //   Object* BloodFX() const;             its side's blood effect, or nullptr
    //   void LookAt(Transform* target);      hangs the look point on target
    //   void LookAtPlayerWhenHit();          turns to the player as a hit lands
    //   Vec2 MoveBlend() const;              the locomotion blend ("X", "Y") while moving
    //   bool FireWindowOpens();              whether the next 0.2 s may fire
    //   bool HoldsFire() const;              whether its side holds fire for now
    //   bool PlacedByAgent() const;          whether the after-animation step places the body
    //   bool TakesDamage() const;            whether Hit lowers health
    //   void HitTaken();                     a hit lands (after the guards)
    //   void LeaveRoster(LevelServices*);    leaves its side's lists at death
    //   void CountDeath(LevelServices&);     counts its death in the level
    //   static constexpr float kRushSpeed;   [m/s]
    //   static constexpr const char* kRagdollOp;  the registered name of Ragdoll

private:
    C& self() { return static_cast<C&>(*this); }
    const C& self() const { return static_cast<const C&>(*this); }
};

}  // namespace sw
