/*
 * Passes one registry through the registration function of each game folder in turn, so a folder's
 * types are known to the game only once its call stands in this list.
 */
#include "game/game_types.h"

#include "camera/camera_types.h"
#include "characters/characters_types.h"
#include "core/core_types.h"
#include "feedback/feedback_types.h"
#include "level/level_types.h"
#include "minigame/minigame_types.h"
#include "painting/painting_types.h"
#include "player/player_types.h"
#include "ui/ui_types.h"
#include "weapons/weapons_types.h"
#include "world/world_types.h"

namespace sw {

void RegisterGameTypes(TypeRegistry& types) {
    // The order is the registry's order of types; keep it.
    RegisterCoreTypes(types);
    // The position of a call decides where its types land, so a new call in the middle moves the
    // types of every call after it.
    RegisterHapticTypes(types);
    RegisterLevelTypes(types);
    RegisterCharactersTypes(types);
    RegisterPaintingTypes(types);
    RegisterWorldTypes(types);
    RegisterWeaponsTypes(types);
    RegisterGameUiTypes(types);
    RegisterFeedbackTypes(types);
    RegisterMinigameTypes(types);
    RegisterPlayerTypes(types);
    RegisterCameraTypes(types);
}

}  // namespace sw
