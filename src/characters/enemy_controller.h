#pragma once
// An armed enemy: takes cover, aims and fires at the player and at zombies.
// (Being built: this first form holds the fields the stage setup writes; its behaviour
// comes with the enemies.)

#include <vector>

#include "level/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class GamePlayManager;
class Transform;
class ZombieController;

enum class EnemyState {
    Idle = 0, TakeCover = 1, Covering = 2, Covered = 3, Aiming = 4, Aimed = 5, Rush = 6, Hit = 7, Dead = 8, HeavyWeaponEquipping = 9, HeavyWeaponEquipped = 10
};

class EnemyController : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    bool _pasif = false;
    bool _noGrenade = false;
    SpawnEnemyType _spawnEnemyType = SpawnEnemyType::enemy;
    std::vector<Ref<EventingScript>> _eventingScripts;
    float _targetSeeRange = 14;  // [m]
    float _shootRange = 10;      // [m]
    Ref<Transform> _preDefinedCoverPoint;
    float _health = 50;
    EnemyState _enemyState = EnemyState::Idle;
    float _groundYPos = 0;  // [m]
    bool _spawnedEnemy = false;
    std::vector<Ref<ZombieController>> _zombies;  // zombies it has in sight; a dying zombie leaves

    // Finds its parts and resets: not built yet (logs once; finds the gameplay manager).
    void Setup();

    static void Describe(TypeBuilder<EnemyController>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
