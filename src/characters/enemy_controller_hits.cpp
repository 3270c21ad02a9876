// The armed enemy's part of hits and deaths: its blood and voices, the slow motion of a head
// shot, the player's call on a kill, and its place in the level's lists.
#include "camera/cam_slow_motion_delay.h"
#include "characters/enemy_controller.h"
#include "feedback/enemy_voices.h"
#include "feedback/player_voice.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "play/player_state.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"

namespace sw {

CastVoices* EnemyController::OwnVoices() const {
    return _gamePlayManager ? _gamePlayManager->_EnemyVoices.get() : nullptr;
}

Object* EnemyController::BloodFX() const { return _gamePlayManager ? _gamePlayManager->_enemyBloodFX.get() : nullptr; }

void EnemyController::LookAtPlayerWhenHit() {
    if (Transform* p = PlayerTransform()) LookAt(p);
}

void EnemyController::HeadShotTaken(LevelServices& level) {
    if (level._camSlowMotionDelay) level._camSlowMotionDelay->StartSlowMotionDelay(0.35f);
}

void EnemyController::KilledByHit(bool head, Random& random) {
    LevelServices* gpm = _gamePlayManager.get();
    if (!gpm || !gpm->_PlayerVoice) return;
    if (head) {
        gpm->_PlayerVoice->Speech(7);
        if (gpm->_gameUIManager) gpm->_gameUIManager->HeadShot();
    } else if (random.Range(0, 2) == 0) {
        gpm->_PlayerVoice->Speech(3);
    }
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
