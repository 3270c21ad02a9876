/*
 * Exposes the controller's run switch to reflection by name.
 */
#include "minigame/x1x2_game_controller.h"

namespace sw {

void X1X2GameController::Describe(TypeBuilder<X1X2GameController>& t) { t.Field("run", &X1X2GameController::run); }

}  // namespace sw
