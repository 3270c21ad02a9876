#pragma once
// Brings zombies on an authored event (a door's clip, a timeline signal): each request is a
// forced spawn of one waiting zombie, so the difficulty's budget does not hold them back.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Object;

class ZombieSpawner : public Component {
public:
    Ref<LevelServices> _gamePlayManager;

    // Stores the gameplay manager.
    void SetupZS(LevelServices* gpm) { _gamePlayManager = gpm; }
    // Asks for count zombies, one at once and then one every 0.5 s [scaled].
    void SpawnZombie(int count);

    // Returns the spawn requests made so far (diagnostics and tests read it).
    int spawnRequests() const { return spawnRequests_; }

    static void Describe(TypeBuilder<ZombieSpawner>& t);

private:
    Routine SpawnZombieIE(int count);
    void SetupZSOp(Object* gpm);

    int spawnRequests_ = 0;
};

}  // namespace sw
