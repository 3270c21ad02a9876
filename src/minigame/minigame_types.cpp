/*
 * Enters the mini-game's components in the type registry, each under a string equal to its class
 * name. A new component of the mini-game needs its own line in this function.
 */
#include "minigame/minigame_types.h"

#include "minigame/smooth_ufo_follower.h"
#include "minigame/ufo_collision_checker.h"
#include "minigame/ufo_manager.h"
#include "minigame/x1x2_game_controller.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterMinigameTypes(TypeRegistry& types) {
    RegisterComponent<X1X2GameController>(types, "X1X2GameController");
    RegisterComponent<UFOCollisionChecker>(types, "UFOCollisionChecker");
    RegisterComponent<SmoothUFOFollower>(types, "SmoothUFOFollower");
    RegisterComponent<UFOManager>(types, "UFOManager");
}

}  // namespace sw
