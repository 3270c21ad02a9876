#include "core/game_types.h"

#include "core/game_config.h"
#include "core/do_not_destroy.h"
#include "core/exit_script.h"
#include "core/global_vars.h"
#include "core/internet_check.h"
#include "core/start_operations.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterGameTypes(TypeRegistry& types) {
    RegisterConfigTypes(types);
    RegisterComponent<GlobalVars>(types, "GlobalVars");
    RegisterComponent<StartOperations>(types, "StartOperations");
    RegisterComponent<DoNotDestroy>(types, "DoNotDestroy");
    RegisterComponent<ExitScript>(types, "ExitScript");
    RegisterComponent<InternetCheck>(types, "InternetCheck");
}

}  // namespace sw
