#include "player/player_controller.h"

#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void PlayerController::Setup() {
    _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    followerBodyParts.clear();
    followerBodyParts.emplace_back(&transform());
    run = true;
}

void PlayerController::PlayerSmash() {
    stopCharacter = true;
    log::Info("PlayerController.PlayerSmash");
}

void PlayerController::Describe(TypeBuilder<PlayerController>& t) {
    t.Field("_playerSetup", &PlayerController::_playerSetup);
    t.Field("_shootRange", &PlayerController::_shootRange);
    t.Field("groundYPos", &PlayerController::groundYPos);
    t.Field("run", &PlayerController::run);
    t.Field("stopCharacter", &PlayerController::stopCharacter);
    t.Op("Setup", &PlayerController::Setup);
    t.Op("PlayerSmash", &PlayerController::PlayerSmash);
}

}  // namespace sw
