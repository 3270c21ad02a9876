/*
 * Looks up the level's services once at start and keeps them in a described field.
 */
#include "weapons/thrower.h"

#include "play/level_services.h"
#include "platform/scene/world.h"

namespace sw {

void Thrower::OnStarted() { _gamePlayManager = LevelServices::Of(world()); }

void Thrower::Describe(TypeBuilder<Thrower>& t) { t.Field("_gamePlayManager", &Thrower::_gamePlayManager); }

}  // namespace sw
