#pragma once
// A self-running zombie spawner of a stage: the level start prepares its zombies
// inactive; a timer-based spawner brings them in steps at its spawn positions, each one
// counted as a live zombie of the stage.

#include <vector>

#include "core/character_enums.h"
#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Object;
class Transform;

class SpawnEnemyNoGunSetup : public Component {
public:
    SpawnType spawnType = SpawnType::TimerBased;
    int totalSpawnCount = 10;
    float spawnInterval = 5;   // [s, scaled]
    float spawnStartTime = 1;  // [s, scaled]
    ZombieSpawnType spawnCountType = ZombieSpawnType::CertainCount;
    int spawnCount = 1;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    float targetSeeRange = 4;  // [m]
    std::vector<Ref<Transform>> spawnPositions;
    int generatedCount = 0;
    float lastGeneratedTime = 0;
    float timer = 0;
    float health = 50;
    std::vector<Ref<Object>> spawnedGO;
    Ref<LevelServices> _gamePlayManager;

    // Starts the list of prepared zombies empty: the level start fills it after this
    // and the start keeps it.
    void OnCreated() override;
    // Resets the count and starts the repeating spawn of a timer-based spawner.
    void OnStarted() override;
    // One spawn step: brings spawnCount zombies (or a random number up to it).
    void Spawn();

    static void Describe(TypeBuilder<SpawnEnemyNoGunSetup>& t);
};

}  // namespace sw
