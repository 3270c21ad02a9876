#include "painting/painting_types.h"

#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "core/painting_enums.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterPaintingEnums(TypeRegistry& types) {
    types.RegisterEnum<PainterStartBehaviour>("PainterStartBehaviour", {{"Random", PainterStartBehaviour::Random},
                                                                        {"Idle", PainterStartBehaviour::Idle},
                                                                        {"Wander", PainterStartBehaviour::Wander}});
    types.RegisterEnum<FollowerType>("FollowerType", {{"Painter", FollowerType::Painter}, {"Soldier", FollowerType::Soldier}});
}

void RegisterPaintingTypes(TypeRegistry& types) {
    RegisterComponent<PainterController>(types, "PainterController");
    RegisterComponent<ColorableController>(types, "ColorableController");
}

}  // namespace sw
