/*
 * Takes zombies out of play by setting their objects inactive, without destroying them, while they
 * are in this trigger volume.
 */
#include "world/enemy_magnet_deactivator.h"

#include "play/level_services.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void EnemyMagnetDeactivator::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
}

void EnemyMagnetDeactivator::OnTriggerStay(Collider& other) {
    // The tag is tested on the collider's own object, and that object, not a parent, is switched
    // off.
    if (other.object().CompareTag("Zombie")) other.object().SetActive(false);
}

void EnemyMagnetDeactivator::Describe(TypeBuilder<EnemyMagnetDeactivator>& t) {
    t.Field("_gamePlayManager", &EnemyMagnetDeactivator::_gamePlayManager);
}

}  // namespace sw
