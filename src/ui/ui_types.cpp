#include "ui/ui_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "ui/game_ui_manager.h"

namespace sw {

void RegisterGameUiTypes(TypeRegistry& types) { RegisterComponent<GameUIManager>(types, "GameUIManager"); }

}  // namespace sw
