/*
 * Describes a placed enemy's record field by field for reflection and fills in its position when
 * the component is created. The component publishes the whole record as one field.
 */
#include "level/static_enemy_setup.h"

#include "characters/enemy_controller.h"
#include "level/eventing_script.h"
#include "platform/scene/transform.h"

namespace sw {

// A member added to StaticEnemy stays undescribed until it gets its own line here.
void StaticEnemy::Describe(TypeBuilder<StaticEnemy>& t) {
    t.Field("enemyType", &StaticEnemy::enemyType);
    t.Field("enemyGO", &StaticEnemy::enemyGO);
    t.Field("enemyController", &StaticEnemy::enemyController);
    t.Field("position", &StaticEnemy::position);
    t.Field("maximizeTargetSeeRange", &StaticEnemy::maximizeTargetSeeRange);
    t.Field("deactiveOnStart", &StaticEnemy::deactiveOnStart);
    t.Field("passive", &StaticEnemy::passive);
    t.Field("noGrenade", &StaticEnemy::noGrenade);
    t.Field("targetSeeRange", &StaticEnemy::targetSeeRange);
    t.Field("health", &StaticEnemy::health);
    t.Field("preDefinedCoverPoint", &StaticEnemy::preDefinedCoverPoint);
    t.Field("spawnEnemyType", &StaticEnemy::spawnEnemyType);
    t.Field("eventingScripts", &StaticEnemy::eventingScripts);
}

// Overwrites any position the record held before creation.
void StaticEnemySetup::OnCreated() { staticEnemy.position = &transform(); }

void StaticEnemySetup::Describe(TypeBuilder<StaticEnemySetup>& t) {
    t.Field("staticEnemy", &StaticEnemySetup::staticEnemy);
}

}  // namespace sw
