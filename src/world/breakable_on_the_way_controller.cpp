#include "world/breakable_on_the_way_controller.h"

#include <algorithm>

#include "level/game_play_manager.h"
#include "platform/scene/world.h"
#include "world/collector.h"

namespace sw {

void BreakableOnTheWayController::Setup() {
    if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    _healthStarted = _health;
    if (!_gamePlayManager) return;
    auto& list = _gamePlayManager->_allBreakableOnTheWayObjects;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void BreakableOnTheWayController::Describe(TypeBuilder<BreakableOnTheWayController>& t) {
    t.Field("_health", &BreakableOnTheWayController::_health);
    t.Field("hasGem", &BreakableOnTheWayController::hasGem);
    t.Field("gemYPos", &BreakableOnTheWayController::gemYPos);
    t.Field("hasCoin", &BreakableOnTheWayController::hasCoin);
    t.Field("coinYPos", &BreakableOnTheWayController::coinYPos);
    t.Field("isFinalObject", &BreakableOnTheWayController::isFinalObject);
    t.Op("Setup", &BreakableOnTheWayController::Setup);
}

}  // namespace sw
