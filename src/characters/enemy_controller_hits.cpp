// The armed enemy's part of hits and deaths: its blood and voices, and its place in the
// level's lists.
#include "characters/enemy_controller.h"
#include "feedback/enemy_voices.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

namespace sw {

CastVoices* EnemyController::OwnVoices() const {
    return _gamePlayManager ? _gamePlayManager->_EnemyVoices.get() : nullptr;
}

Object* EnemyController::BloodFX() const { return _gamePlayManager ? _gamePlayManager->_enemyBloodFX.get() : nullptr; }

void EnemyController::LookAtPlayerWhenHit() {
    if (Transform* p = PlayerTransform()) LookAt(p);
}

void EnemyController::LeaveRoster(LevelServices* level) {
    if (!level) return;
    RemoveFrom(level->_allEnemies, this);
    if (PlayerState* p = Player()) RemoveFrom(p->_enemies, this);
}

void EnemyController::CountDeath(LevelServices& level) {
    level.activeEnemies -= 1;
    if (_spawnedEnemy) level.spawnedEnemyKilledCount += 1;
    level.CheckStageEndSpawn(_spawnEnemyType, false);
}

}  // namespace sw
