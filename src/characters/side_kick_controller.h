#pragma once
// A sidekick: an armed ally placed in a stage. It waits until the player comes near, then
// joins: it changes to its joined look, alerts the stage and takes a place in the player's V
// formation, where the player carries it every frame. From there it fires at the nearest
// zombie, enemy or breakable within its target range, through the armed enemy's cover, aim and
// rush states. A stage event can send all sidekicks to the stage's formation points, where they
// fire only at breakables; another stops their fire 5 s after the player stops. Touching a
// zombie or an obstacle kills it (and the zombie).
// Behaviour is in side_kick_controller.cpp; contact, hits and deaths in side_kick_controller_hits.cpp.

#include <vector>

#include "core/level_enums.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"
#include "weapons/armed_owner.h"

namespace sw {

class AimSolver;
class Animator;
class BreakableOnTheWayController;
class CapsuleCollider;
class CoinHit;
class EnemyController;
class EventRunner;
class LevelServices;
class HeavyWeapon;
class NavAgent;
class PlayerState;
class RagdollPuppet;
class Shooting;
class SideKickSkin;
class TemplateAsset;
class Transform;
class ZombieController;

enum class SideKickState {
    Idle = 0, TakeCover = 1, Covering = 2, Covered = 3, Aiming = 4, Aimed = 5, Rush = 6, Hit = 7, Dead = 8,
    HeavyWeaponEquipping = 9, HeavyWeaponEquipped = 10, GoingFormationPoint = 11, FiringToLastBreakable = 12
};

class SideKickController : public Component, public ArmedOwner {
public:
    static constexpr int kMaxFollowers = 12;  // places in the player's formation

    Ref<LevelServices> _gamePlayManager;
    Ref<Transform> _sideKickSetup;  // child 0 the look point, child 1 the shoot trigger
    bool _pasif = false;
    bool _noGrenade = false;
    SpawnHelperType _spawnHelperType = SpawnHelperType::sideKick;  // not read
    std::vector<Ref<EventRunner>> _eventingScripts;              // run at death
    float _targetSeeRange = 5;    // [m] zombies, enemies and breakables nearer are targets
    float _playerSeeRange = 100;  // [m] joins when the player comes this near
    float _shootRange = 10;       // [m]
    Ref<CapsuleCollider> _collider;
    Ref<Transform> _shootTrigger;
    Ref<Transform> _lookatPoint;
    std::vector<Ref<ZombieController>> _zombies;
    std::vector<Ref<EnemyController>> _enemies;
    std::vector<Ref<BreakableOnTheWayController>> _breakablesOnTheWay;
    Ref<ZombieController> _zombieController;
    Ref<EnemyController> _enemyController;
    Ref<BreakableOnTheWayController> _breakableOnTheWayController;
    Ref<Transform> _targetTransform;
    float _targetDistance = 0;  // [m, ground distance]
    float _accuricyYPos = 0;    // [m]
    Ref<Transform> _preDefinedCoverPoint;
    Ref<Transform> _currentCoverPoint;
    bool onlyAim = false;
    Ref<Animator> _animator;
    Ref<NavAgent> _agent;
    Vec2 _smoothDeltaPosition{0, 0};
    Vec2 _velocity{0, 0};
    Ref<Shooting> _shooting;
    Ref<SideKickSkin> _sideKickSkin;
    Ref<AimSolver> _aimIK;
    float _aimWeight = 0;
    Ref<RagdollPuppet> ragdoll;
    bool _canFire = false;
    float _health = 50;
    SideKickState _sideKickState = SideKickState::Idle;
    int _deathIndex = 0;
    Ref<Transform> _myTransform;
    Ref<CoinHit> _coinHit;
    bool _groke = false;
    bool _runState = false;
    float _groundYPos = 0;  // [m]
    bool _raggdolDie = false;
    bool _cleanTarget = false;
    Ref<HeavyWeapon> heavyWeapon;
    int fireRatePaternValue = 50;  // not a throttle: every window of a sidekick is open
    bool _spawnedSideKick = false;
    bool shootLock = true;
    bool firePaternStarted = false;
    bool followLikeSnake = true;
    int followLikeSnakeOrderId = -1;  // its place in the formation, and the index of its formation point
    AssetRef<TemplateAsset> puff;     // join effect
    Ref<Object> _sp;
    bool isFormationActive = false;
    Ref<Object> zombieColliderGO;
    Ref<Transform> _idleSkinsHolder;
    Ref<Transform> _joinedSkinsHolder;
    Ref<Transform> _deadSkinsHolder;
    std::vector<Ref<Object>> _idleSkins;
    std::vector<Ref<Object>> _joinedSkins;
    std::vector<Ref<Object>> _deadSkins;
    int idleSkinId = 0;
    int joinedSkinId = 0;
    int deadSkinId = 0;
    bool levelFinished = false;  // no more firing (5 s after the player stops)

    // Finds its parts, resets to idle and dresses.
    void Setup();
    void OnUpdate() override;
    void OnAfterAnimationStep() override;
    bool HandlesAfterAnimationStep() const override { return true; }
    // Contact of zombieColliderGO (or its own trigger) with a zombie or an obstacle.
    void OnTriggerEnter(Collider& other) override;

    // Builds the skin lists, draws one of each and shows the idle one.
    void SetSkin();
    void JoiningCheck();
    Routine AddToPlayerFollowerPart();
    // Leaves the player's formation for its formation point of the stage.
    void MakeFormationOperations();
    // Stops firing 5 s later, for the rest of the level.
    void FireLockAfterPlayerStop();
    Routine FireLockAfterPlayerStopIE();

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
    void ShootLockFalse() { shootLock = false; }
    void CancelGroke() { _groke = false; }
    void CapacityDowner();
    void SetAccuricy();

    // Contact, hits and deaths (side_kick_controller_hits.cpp).
    void DeadWithZombie();
    void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot);
    void Hit(float damage);
    void HitEnd();
    void SideKickDeath();
    void RaggdolSideKick();
    void ZombieEating(float angle);

    // ArmedOwner.
    ShooterKind shooterKind() const override { return ShooterKind::SideKick; }
    Transform* myTransform() const override;
    Transform* targetTransform() const override { return _targetTransform.get(); }
    float targetDistance() const override { return _targetDistance; }
    float shootRange() const override { return _shootRange; }
    ZombieTarget* targetZombie() const override;
    EnemyTarget* targetEnemy() const override;
    bool targetEnemyCleanTarget() const override;
    void SetCleanTarget(bool clean) override { _cleanTarget = clean; }
    bool covered() const override { return _sideKickState == SideKickState::Covered; }

    static void Describe(TypeBuilder<SideKickController>& t);

private:
    template <class> friend struct ArmedSteps;
    using StateType = SideKickState;
    SideKickState& ArmedState() { return _sideKickState; }
    PlayerState* Player() const;
    Transform* PlayerTransform() const;
    void TrackTargets();
    void ChooseTarget();
    void TrackBreakables();
    void ChooseBreakable();
    void Moving(float dt);
    void Looking(float dt);
    void Shoot();
    void LookAt(Transform* target);
    bool AutomaticWeapon() const;
    bool SlowMotion() const;
    bool FormationState() const;
    void Voice(int id);
    void Sfx(int id);
    void ResetAgentPath();
    int PlayerEnemyCount() const;
    void ShowSkin(bool idle, bool joined, bool dead);
    void ReleaseAll();
    SideKickState beforeHit_ = SideKickState::Idle;
};

}  // namespace sw
