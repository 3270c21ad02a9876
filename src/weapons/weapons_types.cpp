#include "weapons/weapons_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "weapons/grenade.h"
#include "weapons/grenade_pick.h"
#include "weapons/make_action.h"
#include "weapons/weapon.h"

namespace sw {

void RegisterWeaponsTypes(TypeRegistry& types) {
    RegisterComponent<Weapon>(types, "Weapon");
    RegisterComponent<Grenade>(types, "Grenade");
    RegisterComponent<GrenadePick>(types, "GrenadePick");
    types.RegisterEnum<ActionType>("ActionType", {{"AddForce", ActionType::AddForce}, {"Burn", ActionType::Burn}, {"Break", ActionType::Break}, {"FillColor", ActionType::FillColor}});
    RegisterComponent<MakeAction>(types, "MakeAction");
}

}  // namespace sw
