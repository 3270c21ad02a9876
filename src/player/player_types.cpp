#include "player/player_types.h"

#include "player/player_controller.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterPlayerTypes(TypeRegistry& types) {
    RegisterComponent<PlayerController>(types, "PlayerController");
}

}  // namespace sw
