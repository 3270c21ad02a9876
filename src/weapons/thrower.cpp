/*
 * Looks up the level's GamePlayManager once at start and exposes that reference to reflection.
 */
#include "weapons/thrower.h"

#include "level/game_play_manager.h"
#include "platform/scene/world.h"

namespace sw {

void Thrower::OnStarted() { _gamePlayManager = world().FindObjectOfType<GamePlayManager>(); }

void Thrower::Describe(TypeBuilder<Thrower>& t) { t.Field("_gamePlayManager", &Thrower::_gamePlayManager); }

}  // namespace sw
