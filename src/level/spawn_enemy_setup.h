#pragma once
// The armed enemies a stage holds ready for spawning; each direct child is a spawn point.

#include <vector>

#include "core/character_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SpawnEnemySetup : public Component {
public:
    std::vector<EnemySkinType> spawnEnemySkinTypes;
    int enemySpawnCount = 0;
    bool enemiesHasGrenade = false;

    static void Describe(TypeBuilder<SpawnEnemySetup>& t);
};

}  // namespace sw
