#include "level/level_types.h"

#include "level/cam_setup.h"
#include "level/game_play_manager.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterLevelTypes(TypeRegistry& types) {
    types.RegisterRecord<CamSetup>("CamSetup");
    RegisterComponent<GamePlayManager>(types, "GamePlayManager");
}

}  // namespace sw
