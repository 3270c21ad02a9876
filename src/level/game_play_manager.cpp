#include "level/game_play_manager.h"

#include "camera/cam_follow.h"
#include "camera/cam_shake.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "player/player_controller.h"

namespace sw {

void GamePlayManager::StageSetup(bool /*loadStage*/) { log::Warn("GamePlayManager.StageSetup: not built yet"); }

void GamePlayManager::Describe(TypeBuilder<GamePlayManager>& t) {
    t.Field("rain", &GamePlayManager::rain);
    t.Field("test", &GamePlayManager::test);
    t.Op("StageSetup", &GamePlayManager::StageSetup);
}

}  // namespace sw
