/*
 * Exposes by name the skin choices, the count and the grenade setting of a stage's spawnable armed
 * enemies.
 */
#include "level/spawn_enemy_setup.h"


namespace sw {

void SpawnEnemySetup::Describe(TypeBuilder<SpawnEnemySetup>& t) {
    t.Field("spawnEnemySkinTypes", &SpawnEnemySetup::spawnEnemySkinTypes);
    t.Field("enemySpawnCount", &SpawnEnemySetup::enemySpawnCount);
    t.Field("enemiesHasGrenade", &SpawnEnemySetup::enemiesHasGrenade);
}

}  // namespace sw
