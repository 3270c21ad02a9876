/*
 * Exposes by name the skin choices, the count and the grenade setting of the sidekicks a stage
 * holds ready.
 */
#include "level/spawn_side_kick_setup.h"


namespace sw {

void SpawnSideKickSetup::Describe(TypeBuilder<SpawnSideKickSetup>& t) {
    t.Field("spawnSideKickSkinTypes", &SpawnSideKickSetup::spawnSideKickSkinTypes);
    t.Field("sideKickSpawnCount", &SpawnSideKickSetup::sideKickSpawnCount);
    t.Field("sideKicksHasGrenade", &SpawnSideKickSetup::sideKicksHasGrenade);
}

}  // namespace sw
