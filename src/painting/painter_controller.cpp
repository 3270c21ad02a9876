#include "painting/painter_controller.h"

#include "play/event_runner.h"
#include "play/level_services.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace sw {

void PainterController::OnCreated() { _gamePlayManager = LevelServices::Of(world()); }

void PainterController::SetSkin() {
    if (!warned_) log::Warn("PainterController.SetSkin: the painters' bodies are not built yet");
    warned_ = true;
}

void PainterController::Describe(TypeBuilder<PainterController>& t) {
    t.Field("_followerType", &PainterController::_followerType);
    t.Field("_eventingScripts", &PainterController::_eventingScripts);
    t.Field("_startBehaviour", &PainterController::_startBehaviour);
    t.Field("_colorableSeeRange", &PainterController::_colorableSeeRange);
    t.Field("_playerSeeRange", &PainterController::_playerSeeRange);
    t.Field("walkAutomatically", &PainterController::walkAutomatically);
    t.Field("_groundYPos", &PainterController::_groundYPos);
    t.Field("followLikeSnake", &PainterController::followLikeSnake);
    t.Op("SetSkin", &PainterController::SetSkin);
}

}  // namespace sw
