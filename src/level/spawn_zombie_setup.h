#pragma once
// The zombies a stage holds ready for spawning; each direct child is a spawn point.

#include "core/character_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SpawnZombieSetup : public Component {
public:
    int zombieSpawnCount = 0;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    bool dontSpawnWhenDie = false;
    bool ignoreMaxZombieInScene = false;
    bool spawnOutOffScreen = false;
    float runAwayRange = 0;  // see range of the spawned zombies [m]

    static void Describe(TypeBuilder<SpawnZombieSetup>& t);
};

}  // namespace sw
