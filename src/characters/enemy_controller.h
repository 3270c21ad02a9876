#pragma once
// An armed enemy. It stands idle until it sees the player or the stage is alerted, then fights
// from cover: it runs to a free cover point, crouches, stands up to aim and fire in random
// 0.2 s bursts, and each time it stands decides anew to stay, move to another cover or rush.
// It may take a free mounted weapon of the stage, throw a grenade from cover, defend itself
// against a zombie that comes closer than the player, lose armour before health, and dies into
// a death animation or a ragdoll. The navigation agent only plans: the body is put at the
// agent's next position after each animation step (or follows the root in hit and death).
// Behaviour is in enemy_controller.cpp; hits, deaths and bites in enemy_controller_hits.cpp.
// Its Shooting reads it through ArmedOwner.

#include <vector>

#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"
#include "play/enemy_target.h"
#include "weapons/armed_owner.h"

namespace sw {

class AimSolver;
class Animator;
class CapsuleCollider;
class CoinHit;
class EnemySkin;
class EventRunner;
class LevelServices;
class HeavyWeapon;
class NavAgent;
class PlayerState;
class RagdollPuppet;
class Shooting;
class Transform;
class ZombieController;

enum class EnemyState {
    Idle = 0, TakeCover = 1, Covering = 2, Covered = 3, Aiming = 4, Aimed = 5, Rush = 6, Hit = 7, Dead = 8,
    HeavyWeaponEquipping = 9, HeavyWeaponEquipped = 10
};

class EnemyController : public EnemyTarget, public ArmedOwner {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<Transform> _enemySetup;  // child 0 the look point, child 1 the shoot trigger
    bool _pasif = false;         // skips the sighting: idle until hit
    bool _noGrenade = false;
    SpawnEnemyType _spawnEnemyType = SpawnEnemyType::enemy;  // what its death asks to spawn
    std::vector<Ref<EventRunner>> _eventingScripts;        // run at death
    float _targetSeeRange = 14;  // [m] sighting, and the range zombies are tracked in
    float _shootRange = 10;      // [m] fires only at targets closer than this
    Ref<CapsuleCollider> _collider;
    Ref<Transform> _shootTrigger;
    Ref<Transform> _lookatPoint;  // what the body turns to; hung on the current target
    std::vector<Ref<ZombieController>> _zombies;  // zombies in range, rebuilt every frame; a dying zombie leaves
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
    Ref<EnemySkin> _enemySkin;
    Ref<AimSolver> _aimIK;
    Ref<RagdollPuppet> ragdoll;
    bool _canFire = false;  // the fire pattern's window is open
    float _health = 50;
    EnemyState _enemyState = EnemyState::Idle;
    int _deathIndex = 0;
    Ref<Transform> _myTransform;
    Ref<CoinHit> _coinHit;
    bool _groke = false;     // stunned by a melee blow: no firing for 2 s
    bool _runState = false;  // the run animation state plays
    float _groundYPos = 0;   // [m] the body's height
    bool _raggdolDie = false;
    bool _cleanTarget = false;
    Ref<HeavyWeapon> heavyWeapon;  // the mounted weapon it claimed
    int fireRatePaternValue = 50;  // [%] chance of a fire window per 0.2 s
    bool _spawnedEnemy = false;
    bool shootLock = true;  // no firing until 1 s after the sighting
    bool firePaternStarted = false;
    bool limitOneDamgerPerFrame = true;
    bool canTakeDamage = true;

    // Finds its parts, detaches the look point and resets to idle.
    void Setup();
    void OnUpdate() override;
    // Places the body at the agent's next position, or by the root in Hit and Dead.
    void OnAfterAnimationStep() override;
    bool HandlesAfterAnimationStep() const override { return true; }

    // Stage alert and behaviour.
    void SightingCheck();
    void PrepeareBehaviour();
    void TakeCover();
    void Covering();
    void Covered();
    void Aiming();
    void Aimed();
    void Rush();
    void HeavyWeaponEquipping();
    void HeavyWeaponEquip();
    Routine FirePatern();
    void StartFirePatern();
    void ShootLockFalse() { shootLock = false; }
    void CancelGroke() { _groke = false; }
    // Resolves one shot at the target and jitters the aim (the shooting clips' hook).
    void CapacityDowner();
    void SetAccuricy();

    // Hits, deaths and bites (enemy_controller_hits.cpp).
    // Damage [health points], armour, hit reaction and death.
    void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot) override;
    // Lowers health by damage without reaction or death check (projectiles).
    void Hit(float damage) override;
    void HitEnd();
    void EnemyDeath();
    void RaggdolEnemy();
    // Dies eaten by a zombie biting from angle [deg].
    void ZombieEating(float angle);

    // EnemyTarget.
    float health() const override { return _health; }

    // ArmedOwner.
    ShooterKind shooterKind() const override { return ShooterKind::Enemy; }
    Transform* myTransform() const override;
    Transform* targetTransform() const override { return _targetTransform.get(); }
    float targetDistance() const override { return _targetDistance; }
    float shootRange() const override { return _shootRange; }
    ZombieTarget* targetZombie() const override;
    EnemyTarget* targetEnemy() const override { return nullptr; }
    bool targetEnemyCleanTarget() const override { return false; }
    void SetCleanTarget(bool clean) override { _cleanTarget = clean; }
    bool covered() const override { return _enemyState == EnemyState::Covered; }

    static void Describe(TypeBuilder<EnemyController>& t);

private:
    template <class> friend struct ArmedSteps;
    using StateType = EnemyState;
    EnemyState& ArmedState() { return _enemyState; }
    PlayerState* Player() const;
    void TrackZombies();
    void ChooseTarget();
    void Moving(float dt);
    void Looking(float dt);
    void Shoot();
    void LookAt(Transform* target);
    bool AutomaticWeapon() const;
    bool SlowMotion() const;
    void EnemyVoice(int id);
    void Sfx(int id);
    void ResetAgentPath();
    int PlayerEnemyCount() const;
    EnemyState beforeHit_ = EnemyState::Idle;
};

}  // namespace sw
