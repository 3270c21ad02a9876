/*
 * Ties each field of an extra-life record to the string name by which the reflection layer knows
 * it.
 */
#include "characters/boss_zombie_lives.h"

#include "play/event_runner.h"

namespace sw {

void BossZombieLives::Describe(TypeBuilder<BossZombieLives>& t) {
    t.Field("spawnEnemyType", &BossZombieLives::spawnEnemyType);
    t.Field("forceSpawnOne", &BossZombieLives::forceSpawnOne);
    t.Field("eventingScripts", &BossZombieLives::eventingScripts);
}

}  // namespace sw
