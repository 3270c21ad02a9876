/*
 * Stores the given level services pointer, replacing any earlier one.
 */
#include "feedback/cast_voices.h"

#include "play/level_services.h"

namespace sw {

void CastVoices::SetGamePlayManager(LevelServices* gpm) { _gamePlayManager = gpm; }

}  // namespace sw
