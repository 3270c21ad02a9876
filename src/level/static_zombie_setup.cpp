/*
 * Links a zombie's placement record to the transform of the component that holds it, and names the
 * settings of both for reflection. The record is nested in the component as a single field, so its
 * own Describe is where a new zombie setting gets its name.
 */
#include "level/static_zombie_setup.h"

#include "characters/zombie_controller.h"
#include "level/eventing_script.h"
#include "platform/scene/transform.h"

namespace sw {

void StaticZombie::Describe(TypeBuilder<StaticZombie>& t) {
    t.Field("zombieGO", &StaticZombie::zombieGO);
    t.Field("zombieController", &StaticZombie::zombieController);
    t.Field("position", &StaticZombie::position);
    t.Field("boss", &StaticZombie::boss);
    t.Field("lives", &StaticZombie::lives);
    t.Field("zombieBehaviour", &StaticZombie::zombieBehaviour);
    t.Field("zombieMechanismBehaviour", &StaticZombie::zombieMechanismBehaviour);
    t.Field("dontStartMusic", &StaticZombie::dontStartMusic);
    t.Field("deactiveOnStart", &StaticZombie::deactiveOnStart);
    t.Field("targetSeeRange", &StaticZombie::targetSeeRange);
    t.Field("health", &StaticZombie::health);
    t.Field("spawnEnemyType", &StaticZombie::spawnEnemyType);
    t.Field("eventingScripts", &StaticZombie::eventingScripts);
}

// Replaces any earlier position; as a reference to the transform, it reflects later moves of this
// object too.
void StaticZombieSetup::OnCreated() { staticZombie.position = &transform(); }

void StaticZombieSetup::Describe(TypeBuilder<StaticZombieSetup>& t) {
    t.Field("staticZombie", &StaticZombieSetup::staticZombie);
}

}  // namespace sw
