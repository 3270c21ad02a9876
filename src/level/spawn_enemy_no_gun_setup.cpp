/*
 * Brings a stage's prepared zombies into play in steps. The level start fills spawnedGO between
 * OnCreated and OnStarted; then a timer, or a direct call, runs Spawn, which walks the list with
 * generatedCount and stops the timer at the end. Each zombie switched on raises the level's
 * activeZombies.
 */
#include "level/spawn_enemy_no_gun_setup.h"

#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"

namespace sw {

void SpawnEnemyNoGunSetup::OnCreated() {
    // Created once, here: the level start fills the list after this hook and before the
    // start, which must keep what it put there.
    spawnedGO.clear();
}

void SpawnEnemyNoGunSetup::OnStarted() {
    _gamePlayManager = LevelServices::Of(world());
    generatedCount = 0;
    // With the default timing, steps come at 1 s, 6 s, 11 s and so on; ten zombies at one per step
    // are all in by 46 s.
    if (spawnType == SpawnType::TimerBased) InvokeRepeating("Spawn", spawnStartTime, spawnInterval);
}

void SpawnEnemyNoGunSetup::Spawn() {
    // The smaller number wins, so indexing stays inside the list: a total of 10 with 6 prepared
    // zombies gives 6. An empty list gives 0, and the first step just cancels the timer.
    const int total = std::min(totalSpawnCount, static_cast<int>(spawnedGO.size()));
    if (generatedCount >= total) {
        CancelInvoke("Spawn");
        return;
    }
    // The upper bound of Range is exclusive, hence the + 1.
    const int count =
        spawnCountType == ZombieSpawnType::CertainCount ? spawnCount : world().random().Range(1, spawnCount + 1);
    for (int i = 0; i < count; ++i) {
        Object* zombie = spawnedGO[static_cast<size_t>(generatedCount)].get();
        if (zombie) {
            if (!spawnPositions.empty()) {
                const auto& at = spawnPositions[static_cast<size_t>(
                    world().random().Range(0, static_cast<int>(spawnPositions.size())))];
                // Placed before activation, so the zombie does not appear at its old spot first.
                // Without a usable position it stays where it was prepared.
                if (at) zombie->transform().SetPosition(at->position());
            }
            zombie->SetActive(true);
            // Each zombie brought in is a live zombie of the stage: its death lowers the count.
            if (_gamePlayManager) _gamePlayManager->activeZombies += 1;
        }
        // Advances for a null entry too, so the walk cannot stall on it; that step then brings
        // fewer zombies.
        generatedCount += 1;
        if (generatedCount >= total) {
            CancelInvoke("Spawn");
            return;
        }
    }
}

void SpawnEnemyNoGunSetup::Describe(TypeBuilder<SpawnEnemyNoGunSetup>& t) {
    t.Field("spawnType", &SpawnEnemyNoGunSetup::spawnType);
    t.Field("totalSpawnCount", &SpawnEnemyNoGunSetup::totalSpawnCount);
    t.Field("spawnInterval", &SpawnEnemyNoGunSetup::spawnInterval);
    t.Field("spawnStartTime", &SpawnEnemyNoGunSetup::spawnStartTime);
    t.Field("spawnCountType", &SpawnEnemyNoGunSetup::spawnCountType);
    t.Field("spawnCount", &SpawnEnemyNoGunSetup::spawnCount);
    t.Field("zombieBehaviour", &SpawnEnemyNoGunSetup::zombieBehaviour);
    t.Field("zombieMechanismBehaviour", &SpawnEnemyNoGunSetup::zombieMechanismBehaviour);
    t.Field("targetSeeRange", &SpawnEnemyNoGunSetup::targetSeeRange);
    t.Field("spawnPositions", &SpawnEnemyNoGunSetup::spawnPositions);
    t.Field("health", &SpawnEnemyNoGunSetup::health);
    t.Op("Spawn", &SpawnEnemyNoGunSetup::Spawn);
}

}  // namespace sw
