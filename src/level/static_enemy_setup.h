#pragma once
// A pre-placed armed enemy: its placement record and the component that holds it.

#include <vector>

#include "core/character_enums.h"
#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class EnemyController;
class EventingScript;
class Object;
class Transform;

struct StaticEnemy {
    EnemySkinType enemyType = EnemySkinType::Looter;
    Ref<Object> enemyGO;
    Ref<EnemyController> enemyController;
    Ref<Transform> position;
    bool maximizeTargetSeeRange = false;
    bool deactiveOnStart = false;
    bool passive = false;
    bool noGrenade = false;
    float targetSeeRange = 0;  // above 0 replaces the see range [m]
    float health = 50;
    Ref<Transform> preDefinedCoverPoint;
    SpawnEnemyType spawnEnemyType = SpawnEnemyType::none;
    std::vector<Ref<EventingScript>> eventingScripts;
    static void Describe(TypeBuilder<StaticEnemy>& t);
};

class StaticEnemySetup : public Component {
public:
    StaticEnemy staticEnemy;

    // Records its own transform as the enemy's position.
    void OnCreated() override;

    static void Describe(TypeBuilder<StaticEnemySetup>& t);
};

}  // namespace sw
