#include "core/game_types.h"

#include "core/game_config.h"
#include "core/global_vars.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterConfigTypes(types);
    RegisterComponent<GlobalVars>(types, "GlobalVars");
}

}  // namespace sw
