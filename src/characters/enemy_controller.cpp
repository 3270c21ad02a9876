#include "characters/enemy_controller.h"

#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void EnemyController::Setup() {
    _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    _enemyState = EnemyState::Idle;
    if (!warned_) log::Warn("EnemyController.Setup: the armed enemies' behaviour is not built yet");
    warned_ = true;
}

void EnemyController::Describe(TypeBuilder<EnemyController>& t) {
    t.Field("_pasif", &EnemyController::_pasif);
    t.Field("_noGrenade", &EnemyController::_noGrenade);
    t.Field("_spawnEnemyType", &EnemyController::_spawnEnemyType);
    t.Field("_eventingScripts", &EnemyController::_eventingScripts);
    t.Field("_targetSeeRange", &EnemyController::_targetSeeRange);
    t.Field("_shootRange", &EnemyController::_shootRange);
    t.Field("_preDefinedCoverPoint", &EnemyController::_preDefinedCoverPoint);
    t.Field("_health", &EnemyController::_health);
    t.Field("_groundYPos", &EnemyController::_groundYPos);
    t.Field("_spawnedEnemy", &EnemyController::_spawnedEnemy);
    t.Op("Setup", &EnemyController::Setup);
}

}  // namespace sw
