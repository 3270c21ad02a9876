/*
 * Ties the painting code's enum values, components and animation state callbacks to the text names
 * by which the type registry knows them. Enums and classes are registered by two separate
 * functions, and neither calls the other.
 */
#include "painting/painting_types.h"

#include "core/painting_enums.h"
#include "painting/colorable_controller.h"
#include "painting/painter_controller.h"
#include "painting/painter_state_callback.h"
#include "painting/painting_point.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

// Each pair ties a text name to one enumerator, so a new enumerator needs its own pair here before
// it can be known by name.
void RegisterPaintingEnums(TypeRegistry& types) {
    types.RegisterEnum<PainterStartBehaviour>("PainterStartBehaviour", {{"Random", PainterStartBehaviour::Random},
                                                                        {"Idle", PainterStartBehaviour::Idle},
                                                                        {"Wander", PainterStartBehaviour::Wander}});
    types.RegisterEnum<FollowerType>("FollowerType", {{"Painter", FollowerType::Painter}, {"Soldier", FollowerType::Soldier}});
    // The strings repeat the enumerators' spelling exactly, including the lower-case idle;
    // changing one changes the registered name but not the C++ value.
    types.RegisterEnum<PainterState>("PainterState", {{"idle", PainterState::idle},
                                                      {"Wander", PainterState::Wander},
                                                      {"Following", PainterState::Following},
                                                      {"ReadyToPainting", PainterState::ReadyToPainting},
                                                      {"Painting", PainterState::Painting},
                                                      {"Death", PainterState::Death}});
    types.RegisterEnum<TargetType>("TargetType", {{"None", TargetType::None},
                                                  {"Charecter", TargetType::Charecter},
                                                  {"Colorable", TargetType::Colorable}});
    types.RegisterEnum<ColorableState>("ColorableState", {{"Live", ColorableState::Live}, {"Dead", ColorableState::Dead}});
    types.RegisterEnum<RewardType>("RewardType", {{"None", RewardType::None}, {"Dollar", RewardType::Dollar}});
    types.RegisterEnum<FillSoundSFXType>("FillSoundSFXType",
                                         {{"Metal", FillSoundSFXType::Metal}, {"Building", FillSoundSFXType::Building}});
}

// The component names match their class names, whereas the callbacks get names of their own
// because they are all instances of one template.
void RegisterPaintingTypes(TypeRegistry& types) {
    RegisterComponent<PainterController>(types, "PainterController");
    RegisterComponent<ColorableController>(types, "ColorableController");
    RegisterComponent<PaintingPoint>(types, "PaintingPoint");
    // Each PainterStateKind makes a distinct type, so each needs its own registration. Idle, Walk
    // and Run pass their animName to the controller, which picks a clip for that slot.
    RegisterStateCallback<PainterStateCallback<PainterStateKind::Idle>>(types, "PainterIdleState");
    RegisterStateCallback<PainterStateCallback<PainterStateKind::Walk>>(types, "PainterWalkState");
    RegisterStateCallback<PainterStateCallback<PainterStateKind::Run>>(types, "PainterRunState");
    // On entry these three only look up and keep the controller, since no branch of OnStateEntered
    // handles their kinds.
    RegisterStateCallback<PainterStateCallback<PainterStateKind::Attack>>(types, "PainterAttackState");
    RegisterStateCallback<PainterStateCallback<PainterStateKind::Hit>>(types, "PainterHitState");
    RegisterStateCallback<PainterStateCallback<PainterStateKind::Stand>>(types, "PainterStandState");
}

}  // namespace sw
