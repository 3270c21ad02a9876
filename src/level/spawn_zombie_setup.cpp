/*
 * Exposes by name the number, the behaviour and the spawn rules of a stage's ready zombies. Stage
 * has a field of the same name and type for each of these settings.
 */
#include "level/spawn_zombie_setup.h"


namespace sw {

void SpawnZombieSetup::Describe(TypeBuilder<SpawnZombieSetup>& t) {
    t.Field("zombieSpawnCount", &SpawnZombieSetup::zombieSpawnCount);
    t.Field("zombieBehaviour", &SpawnZombieSetup::zombieBehaviour);
    t.Field("zombieMechanismBehaviour", &SpawnZombieSetup::zombieMechanismBehaviour);
    t.Field("dontSpawnWhenDie", &SpawnZombieSetup::dontSpawnWhenDie);
    t.Field("ignoreMaxZombieInScene", &SpawnZombieSetup::ignoreMaxZombieInScene);
    t.Field("spawnOutOffScreen", &SpawnZombieSetup::spawnOutOffScreen);
    t.Field("runAwayRange", &SpawnZombieSetup::runAwayRange);
}

}  // namespace sw
