#include "world/environment_object.h"

#include <algorithm>

#include "level/game_play_manager.h"
#include "platform/scene/world.h"

namespace sw {

void EnvironmentObject::Setup() {
    if (!_gamePlayManager) _gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    if (!_gamePlayManager || forceMode == Forcing::none) return;
    auto& list = _gamePlayManager->_allRigidEnvironments;
    if (std::find(list.begin(), list.end(), this) == list.end()) list.emplace_back(this);
}

void EnvironmentObject::Describe(TypeBuilder<EnvironmentObject>& t) {
    t.Field("material", &EnvironmentObject::material);
    t.Field("hitCount", &EnvironmentObject::hitCount);
    t.Field("disableAfterHitCount", &EnvironmentObject::disableAfterHitCount);
    t.Field("noParticle", &EnvironmentObject::noParticle);
    t.Field("health", &EnvironmentObject::health);
    t.Field("breakObject", &EnvironmentObject::breakObject);
    t.Field("breakSoundInd", &EnvironmentObject::breakSoundInd);
    t.Field("forceMode", &EnvironmentObject::forceMode);
    t.Field("rigidMass", &EnvironmentObject::rigidMass);
    t.Op("Setup", &EnvironmentObject::Setup);
}

}  // namespace sw
