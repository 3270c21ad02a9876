/*
 * Ties the name X1X2GameController to its component class in the type registry.
 */
#include "minigame/minigame_types.h"

#include "minigame/x1x2_game_controller.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterMinigameTypes(TypeRegistry& types) { RegisterComponent<X1X2GameController>(types, "X1X2GameController"); }

}  // namespace sw
