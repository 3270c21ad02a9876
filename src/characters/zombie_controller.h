#pragma once
// A zombie: stands idle until it sees a target, then either hunts the player (Follow) or,
// in washing levels, scampers about and wanders (RunAway) while the player's spray washes
// it. Its walk and run clips move the body by root motion; the navigation agent only
// steers. Hits, boss lives and deaths report to the gameplay manager, which counts the
// zombies, brings waiting ones and wins the level when the last one is gone.
// The behaviour is in zombie_controller.cpp; hits and deaths in zombie_controller_hits.cpp.

#include <memory>
#include <string>
#include <vector>

#include "core/character_enums.h"
#include "core/level_enums.h"
#include "characters/boss_zombie_lives.h"
#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "play/zombie_target.h"
#include "core/player_enums.h"

namespace sw {

class Animator;
class AnimationClip;
class CapsuleCollider;
class CoinHit;
class DeactivateMe;
class EnemyController;
class EventRunner;
class Flicker;
class LevelServices;
class MaterialAsset;
class MeshRenderer;
class NavAgent;
class PainterController;
class Transform;
class ZombieDamageController;
class ZombieOffScreenIndicator;

enum class ZombieState { idle = 0, Following = 1, Hit = 2, Attack = 3, Death = 4, Down = 5, Standing = 6, RunAway = 7, Wander = 8 };
enum class ZombieEscapeStatus { Escaping = 0, Escaped = 1, Washed = 2 };

class ZombieController : public ZombieTarget {
public:
    Ref<LevelServices> _gamePlayManager;
    bool boss = false;
    SpawnEnemyType _spawnEnemyType = SpawnEnemyType::zombie;  // what its death or bite asks to spawn
    std::vector<Ref<EventRunner>> _eventingScripts;        // run when it dies
    ZombieState _zombieState = ZombieState::idle;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour _zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;
    Ref<Transform> _zombiSkinsHolder;
    std::vector<Ref<Object>> _zombiSkins;
    Ref<Transform> _zombiBossSkinsHolder;
    std::vector<Ref<Object>> _zombiBossSkins;
    Ref<CapsuleCollider> _collider;  // its centre height is the aiming height
    Ref<Animator> _animator;
    std::vector<AssetRef<AnimationClip>> _idleAnimationClips;
    std::vector<AssetRef<AnimationClip>> _walkAnimationClips;
    std::vector<AssetRef<AnimationClip>> _runAnimationClips;
    std::vector<Ref<Object>> _zombiHitSkins;
    Ref<Transform> _zombiHitSkinsHolder;
    std::vector<Ref<Object>> _zombiEscapedSkins;
    Ref<Transform> _zombiEscapedSkinsHolder;
    Ref<NavAgent> _agent;
    Ref<ZombieDamageController> _damageController;
    Ref<ZombieOffScreenIndicator> _zombieOffScreenIndicator;
    Ref<DeactivateMe> deactivateMe;
    float deactivateDelay = 3;  // [s] from death to hiding
    Ref<EnemyController> _enemyController;
    Ref<PainterController> _painterController;
    Ref<Transform> _targetTransform;
    float _targetDistance = 0;  // [m, ground distance] to the target when it was chosen
    bool dontStartMusic = false;
    float _maxSpeed = 0.6f;       // base of the animation's "Speed"
    float _targetSeeRange = 4;    // [m, ground distance]
    float _attackRange = 0.2f;    // [m, ground distance]
    float _groundYPos = 0;        // [m] height the body is held at
    float _health = 100;
    float _healthStarted = 100;
    int _lifeCount = 0;
    std::vector<BossZombieLives> _lives;
    int zombiePaintWeight = 10;
    int zombiePaintWeightStarted = 10;
    Ref<Transform> _myTransform;
    Ref<CoinHit> _coinHit;
    bool _spawnedZombie = false;
    int skinId = 0;
    int hitSkinId = 0;
    int escapedSkinId = 0;
    Ref<Flicker> _flicker;
    bool limitOneDamgerPerFrame = true;
    bool canTakeDamage = true;
    float wanderTimer = 0;  // [s]
    Vec3 newPos{0};         // the last random navigation point
    float timer = 0;        // [s] wander clock
    int damageCount = 0;    // limb-breaking hits so far
    float ySize = 2.1f;     // [m] body height for the fill shader
    float fillRate = 1;     // 1 dirty .. 0 clean
    float deFillSpeed = 0;  // [1/s] recovery of the fill value
    float fillSpeed = 2.5f; // [1/s] washing by the spray
    bool inside = false;    // inside the player's spray volume
    bool painted = false;   // washed clean (final)
    Ref<MeshRenderer> skinnedMeshRenderer;
    ZombieEscapeStatus escapeStatus = ZombieEscapeStatus::Escaping;
    bool hasUmbrella = false;
    float spawnInterval = 0;   // [s] the umbrella's pause
    float spawnStartTime = 0;  // [s] the umbrella's first delay
    bool isDancing = false;
    Ref<Object> umbrellaOpen;
    Ref<Object> umbrellaClose;

    // Finds its partners, builds the skin lists, hides the open umbrella.
    void OnCreated() override;
    // Resolves the Random mechanism, joins the manager's zombies, resets and dresses.
    void OnStarted() override;
    // Sighting, target choice, the speed blend, the bite pull, height and washing.
    void OnUpdate() override;
    // Steers by the root displacement of this animation step.
    void OnAfterAnimationStep() override;
    bool HandlesAfterAnimationStep() const override { return true; }
    // The spray volume (tag "Player") washes the zombie while inside.
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnParticleCollision(Object& other) override;

    // Back to idle with agent and collider on and the triggers cleared.
    void ResetZombie();
    // Chooses and shows a body (bosses keep their scale; others get scale 1).
    void SetZombieSkin();
    // Shows the escaped body and starts the dance (the safe area set escapeStatus).
    void Escaped();
    // An escaping zombie in a safe area: marks it escaped and runs Escaped.
    bool ReachSafeArea() override;
    void UpdateZombieMechanismBehaviour(ZombieMechanismBehaviour mechanism) { _zombieMechanismBehaviour = mechanism; }

    // Sighting and paths.
    void CheckTarget();
    // Wakes: starts one more repeating path update.
    void ZombieSaw();
    void CheckCloserEnemy();
    void CalculatePathToPlayer();
    // Draws up to 30 points within range of center and keeps the first near the mesh.
    bool RandomPointNew(Vec3 center, float range, Vec3& result);
    void Wander();

    // State callbacks of the animation controller.
    void SetIdleAnimations(const std::string& animName);
    void SetWalkAnimations(const std::string& animName);
    void SetRunAnimations(const std::string& animName);
    void HitState();
    void StandingState();
    void AttackState();

    // Event hooks of the clips.
    void EatPlayer();
    void CheckAttackDistanceForEating();
    void Attack();
    void EatCollider();
    void CancelGroke();
    void Eat() {}
    void PlaySFX(int /*id*/) {}

    // The umbrella routine of one zombie in three.
    Routine UmbrellaRoutine();

    // Hits and deaths.
    // Takes a hit: only hits with newDamageSystem (projectiles) count; angle [deg].
    void GetHit(bool player, float angle, Vec3 direction, float damage, bool kill, bool weekShot, bool headShot,
                TargetBodyPart bodyPart, bool newDamageSystem) override;
    // Lowers the health by damage with no death check.
    void Hit(float damage);
    // Speeds the walk up again after a hit.
    void HitEnd();
    // Ends the zombie's life and reports it; player: killed by the player (pays).
    void Death(bool player);
    // Blows the zombie apart (a boss only wakes); player: the player's blast, which pays.
    void Blow(bool player) override;
    // Dies touching a painter or sidekick: no reward, the body does not fly.
    void DieWithPainter() override;
    // Dies sucked by a vacuum: no reward.
    void DieWithVacuum();

    static void Describe(TypeBuilder<ZombieController>& t);

private:
    void Washing(float dt);
    void SetCollider(Vec3 center, float height);
    void ResetTriggers(std::initializer_list<const char*> names);
    void PutRandomClip(const std::vector<AssetRef<AnimationClip>>& clips, const std::string& slot);
    void FaceTarget();
    bool BaseLayerInTransition() const;
    Vec3 PlayerPosition() const;
    float ArmorProgress() const;
    void DeathReward(bool headKill, bool player, Vec3 direction);
};

}  // namespace sw
