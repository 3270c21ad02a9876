#include "characters/side_kick_controller.h"

#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void SideKickController::Setup() {
    _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    _sideKickState = SideKickState::Idle;
    followLikeSnake = true;
    if (!warned_) log::Warn("SideKickController.Setup: the sidekicks' behaviour is not built yet");
    warned_ = true;
}

void SideKickController::MakeFormationOperations() {
    if (!warned_) log::Warn("SideKickController.MakeFormationOperations: the formation is not built yet");
    warned_ = true;
}

void SideKickController::FireLockAfterPlayerStop() {
    if (!warned_) log::Warn("SideKickController.FireLockAfterPlayerStop: the sidekicks' firing is not built yet");
    warned_ = true;
}

void SideKickController::Describe(TypeBuilder<SideKickController>& t) {
    t.Field("_pasif", &SideKickController::_pasif);
    t.Field("_noGrenade", &SideKickController::_noGrenade);
    t.Field("_spawnHelperType", &SideKickController::_spawnHelperType);
    t.Field("_eventingScripts", &SideKickController::_eventingScripts);
    t.Field("_targetSeeRange", &SideKickController::_targetSeeRange);
    t.Field("_playerSeeRange", &SideKickController::_playerSeeRange);
    t.Field("_shootRange", &SideKickController::_shootRange);
    t.Field("_preDefinedCoverPoint", &SideKickController::_preDefinedCoverPoint);
    t.Field("_health", &SideKickController::_health);
    t.Field("_groundYPos", &SideKickController::_groundYPos);
    t.Field("_spawnedSideKick", &SideKickController::_spawnedSideKick);
    t.Field("followLikeSnake", &SideKickController::followLikeSnake);
    t.Op("Setup", &SideKickController::Setup);
    t.Op("MakeFormationOperations", &SideKickController::MakeFormationOperations);
    t.Op("FireLockAfterPlayerStop", &SideKickController::FireLockAfterPlayerStop);
}

}  // namespace sw
