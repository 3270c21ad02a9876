/*
 * Turns one authored call into a series of timed spawn requests to the level services. Each call
 * starts its own routine, so overlapping calls run side by side and share one request counter.
 */
#include "level/zombie_spawner.h"

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "play/level_services.h"

namespace sw {

namespace {
constexpr float kSpawnInterval = 0.5f;  // [s, scaled]
}

void ZombieSpawner::SpawnZombie(int count) {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    StartRoutine(SpawnZombieIE(count));
}

Routine ZombieSpawner::SpawnZombieIE(int count) {
    // A count of 3 asks at 0, 0.5 and 1 s; zero or less asks for nothing. Without a manager the
    // waits still pass, uncounted.
    for (int i = 0; i < count; ++i) {
        if (LevelServices* gpm = _gamePlayManager.get()) {
            gpm->CheckStageEndSpawn(SpawnEnemyType::zombie, true);
            spawnRequests_ += 1;
        }
        co_await Wait(kSpawnInterval);
    }
}

void ZombieSpawner::SetupZSOp(Object* gpm) { SetupZS(gpm ? gpm->GetComponent<LevelServices>() : nullptr); }

void ZombieSpawner::Describe(TypeBuilder<ZombieSpawner>& t) {
    t.Field("_gamePlayManager", &ZombieSpawner::_gamePlayManager);
    t.Op("SetupZS", &ZombieSpawner::SetupZSOp);
    t.Op("SpawnZombie", &ZombieSpawner::SpawnZombie);
}

}  // namespace sw
