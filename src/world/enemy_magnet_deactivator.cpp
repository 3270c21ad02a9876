/*
 * Takes zombies out of play by switching their objects off, without destroying or counting them.
 */
#include "world/enemy_magnet_deactivator.h"

#include "level/game_play_manager.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void EnemyMagnetDeactivator::OnStarted() {
    if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
}

void EnemyMagnetDeactivator::OnTriggerStay(Collider& other) {
    // Tested on every stay callback, so an object reactivated inside the volume is switched off
    // again.
    if (other.object().CompareTag("Zombie")) other.object().SetActive(false);
}

void EnemyMagnetDeactivator::Describe(TypeBuilder<EnemyMagnetDeactivator>& t) {
    t.Field("_gamePlayManager", &EnemyMagnetDeactivator::_gamePlayManager);
}

}  // namespace sw
