#include "painting/colorable_controller.h"

#include <algorithm>

#include "play/level_services.h"
#include "platform/scene/world.h"

namespace sw {

void ColorableController::Setup() {
    if (!_gamePlayManager) _gamePlayManager = LevelServices::Of(world());
    _healthStarted = _health;
    if (!_gamePlayManager) return;
    auto& list = _gamePlayManager->_allColorableObjects;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void ColorableController::Describe(TypeBuilder<ColorableController>& t) {
    t.Field("paintOrder", &ColorableController::paintOrder);
    t.Field("_health", &ColorableController::_health);
    t.Field("ySize", &ColorableController::ySize);
    t.Field("painted", &ColorableController::painted);
    t.Field("thisIsActive", &ColorableController::thisIsActive);
    t.Op("Setup", &ColorableController::Setup);
}

}  // namespace sw
