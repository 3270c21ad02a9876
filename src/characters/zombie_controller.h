#pragma once
// A zombie: hunts the player (or runs away in washing levels) by its state machine.
// (Being built: this first form holds the fields the level start and the stage setup
// write; its behaviour comes with the zombies.)

#include <vector>

#include "characters/character_enums.h"
#include "level/level_enums.h"
#include "level/static_zombie_setup.h"
#include "player/player_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/math.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class CapsuleCollider;
class EventingScript;
class GamePlayManager;
class Transform;

enum class ZombieState { idle = 0, Following = 1, Hit = 2, Attack = 3, Death = 4, Down = 5, Standing = 6, RunAway = 7, Wander = 8 };

class ZombieController : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    bool boss = false;
    SpawnEnemyType _spawnEnemyType = SpawnEnemyType::zombie;
    std::vector<Ref<EventingScript>> _eventingScripts;
    ZombieState _zombieState = ZombieState::idle;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour _zombieMechanismBehaviour = ZombieMechanismBehaviour::Follow;
    bool dontStartMusic = false;
    float _targetSeeRange = 4;  // [m, ground distance]
    float _groundYPos = 0;      // [m]
    float _health = 100;
    float _healthStarted = 100;
    int _lifeCount = 0;
    std::vector<BossZombieLives> _lives;
    bool _spawnedZombie = false;
    int skinId = 0;
    Ref<Transform> _myTransform;
    Ref<CapsuleCollider> _collider;
    float _targetDistance = 0;  // [m, ground distance] to the target when it was chosen

    // Finds the gameplay manager.
    void OnCreated() override;
    // Chooses and shows a body: not built yet (logs once).
    void SetZombieSkin();
    // Takes a hit: only hits with newDamageSystem (projectiles) count; angle [deg].
    void GetHit(bool player, float angle, Vec3 direction, float damage, bool kill, bool weekShot, bool headShot,
                TargetBodyPart bodyPart, bool newDamageSystem);
    // Lowers the health by damage with no death check.
    void Hit(float damage);
    // Blows the zombie apart (a boss only wakes); player: the player's blast, which pays.
    void Blow(bool player);
    // Dies touching a painter or sidekick: no reward, the body does not fly.
    void DieWithPainter();
    // Dies sucked by a vacuum: no reward.
    void DieWithVacuum();

    static void Describe(TypeBuilder<ZombieController>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
