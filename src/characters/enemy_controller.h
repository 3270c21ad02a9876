#pragma once
// An armed enemy. It stands idle until it sees the player or the stage is alerted, then fights
// from cover: it runs to a free cover point, crouches, stands up to aim and fire in random
// 0.2 s bursts, and each time it stands decides anew to stay, move to another cover or rush.
// It may take a free mounted weapon of the stage, throw a grenade from cover, defend itself
// against a zombie that comes closer than the player, lose armour before health, and dies into
// a death animation or a ragdoll. The navigation agent only plans: the body is put at the
// agent's next position after each animation step (or follows the root in hit and death).
// The steps it shares with the sidekicks are ArmedCharacter's (armed_character.cpp); its own
// sighting, targets and aim are in enemy_controller.cpp, its part of hits and deaths in
// enemy_controller_hits.cpp. Its Shooting reads it through ArmedOwner.

#include <unordered_set>

#include "characters/armed_character.h"
#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"
#include "play/enemy_target.h"

namespace sw {

class CastVoices;
class EnemySkin;
class LevelServices;
class Object;
class Random;
class Transform;

enum class EnemyState {
    Idle = 0, TakeCover = 1, Covering = 2, Covered = 3, Aiming = 4, Aimed = 5, Rush = 6, Hit = 7, Dead = 8,
    HeavyWeaponEquipping = 9, HeavyWeaponEquipped = 10
};

class EnemyController : public ArmedCharacter<EnemyController, EnemyState, EnemyTarget> {
public:
    Ref<Transform> _enemySetup;  // child 0 the look point, child 1 the shoot trigger
    SpawnEnemyType _spawnEnemyType = SpawnEnemyType::enemy;  // what its death asks to spawn
    Ref<EnemySkin> _enemySkin;
    EnemyState _enemyState = EnemyState::Idle;
    bool _spawnedEnemy = false;
    bool limitOneDamgerPerFrame = true;
    bool canTakeDamage = true;

    // Sighting, and the range zombies are tracked in [m].
    EnemyController() : ArmedCharacter(14) {}

    // Finds its parts, detaches the look point and resets to idle.
    void Setup();
    void OnUpdate() override;

    // Stage alert: fights once it sees the player or the stage is alerted.
    void SightingCheck();
    void StartFirePatern();

    // EnemyTarget (its hits are ArmedCharacter's).
    float health() const override { return _health; }

    // ArmedOwner.
    ShooterKind shooterKind() const override { return ShooterKind::Enemy; }
    EnemyTarget* targetEnemy() const override { return nullptr; }
    bool targetEnemyCleanTarget() const override { return false; }
    bool covered() const override { return _enemyState == EnemyState::Covered; }

    // The enemy's names for the shared death and ragdoll steps (clip hooks and events use them).
    void EnemyDeath() { Die(); }
    void RaggdolEnemy() { Ragdoll(); }

    static void Describe(TypeBuilder<EnemyController>& t);

private:
    friend class ArmedCharacter<EnemyController, EnemyState, EnemyTarget>;
    static constexpr float kRushSpeed = 2.5f;  // [m/s]
    static constexpr const char* kRagdollOp = "RaggdolEnemy";

    void TrackZombies();
    void ChooseTarget();
    void Looking(float dt);

    // ArmedCharacter's hooks (enemy_controller_hits.cpp).
    EnemyState& ArmedState() { return _enemyState; }
    CastVoices* OwnVoices() const;
    EnemySkin* Skin() const { return _enemySkin.get(); }
    Object* BloodFX() const;
    void LookAt(Transform* target);
    void LookAtPlayerWhenHit();
    Vec2 MoveBlend() const { return _velocity; }
    bool FireWindowOpens();
    bool HoldsFire() const { return false; }
    bool PlacedByAgent() const { return true; }
    bool TakesDamage() const { return limitOneDamgerPerFrame && canTakeDamage; }
    void HitTaken() {}
    void LeaveRoster(LevelServices* level);
    void CountDeath(LevelServices& level);

    std::unordered_set<const ZombieController*> tracked_;  // TrackZombies' scratch
};

extern template class ArmedCharacter<EnemyController, EnemyState, EnemyTarget>;

}  // namespace sw
