#pragma once
// A pre-placed zombie: its placement record (and a boss's extra lives) and the
// component that holds it in a stage. The level start instantiates the zombie.

#include <vector>

#include "characters/boss_zombie_lives.h"
#include "core/character_enums.h"
#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EventingScript;
class Object;
class Transform;
class ZombieController;

struct StaticZombie {
    Ref<Object> zombieGO;
    Ref<ZombieController> zombieController;
    Ref<Transform> position;
    bool boss = false;
    std::vector<BossZombieLives> lives;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    bool dontStartMusic = false;
    bool deactiveOnStart = false;
    float targetSeeRange = 4;  // [m, ground distance]
    float health = 50;
    SpawnEnemyType spawnEnemyType = SpawnEnemyType::none;
    std::vector<Ref<EventingScript>> eventingScripts;
    static void Describe(TypeBuilder<StaticZombie>& t);
};

class StaticZombieSetup : public Component {
public:
    StaticZombie staticZombie;

    // Records its own transform as the zombie's position.
    void OnCreated() override;

    static void Describe(TypeBuilder<StaticZombieSetup>& t);
};

}  // namespace sw
