/*
 * Makes the weapon and grenade types known to the type registry in one call, each under a text
 * name. Enum values are registered as name and value pairs, plain data types as records, and
 * classes attached to scene objects through RegisterComponent. The names are separate string
 * literals, so renaming a C++ class does not change its registered name.
 */
#include "weapons/weapons_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "weapons/grenade.h"
#include "weapons/grenade_pick.h"
#include "weapons/make_action.h"
#include "weapons/picked_wp_type.h"
#include "weapons/armed_owner.h"
#include "weapons/shooting.h"
#include "weapons/thrower.h"
#include "weapons/twe_burst_spawn.h"
#include "weapons/twe_countdown_destroy.h"
#include "weapons/twe_dissolve_control.h"
#include "weapons/twe_particle_destory.h"
#include "weapons/twe_projectile_control.h"
#include "weapons/twe_weapon.h"
#include "weapons/weapon.h"
#include "weapons/weapon_muzzle_system.h"
#include "weapons/weapon_picker.h"

namespace sw {

void RegisterWeaponsTypes(TypeRegistry& types) {
    // The pairs are written out by hand, so a new ActionType value has no registered name until it
    // gets a pair here.
    types.RegisterEnum<ActionType>("ActionType", {{"AddForce", ActionType::AddForce},
                                                  {"Burn", ActionType::Burn},
                                                  {"Break", ActionType::Break},
                                                  {"FillColor", ActionType::FillColor}});
    // TweWeapon does not derive from Component, so it is registered as a record, and Weapon refers
    // to it through an AssetRef.
    types.RegisterRecord<TweWeapon>("TweWeapon");
    types.RegisterRecord<PickedWpType>("PickedWpType");
    // From here on the types are components; a new component class of this module needs its own
    // line in this list.
    RegisterComponent<Weapon>(types, "Weapon");
    RegisterComponent<Shooting>(types, "Shooting");
    RegisterComponent<WeaponPicker>(types, "WeaponPicker");
    RegisterComponent<WeaponMuzzleSystem>(types, "WeaponMuzzleSystem");
    RegisterComponent<MakeAction>(types, "MakeAction");
    RegisterComponent<TweProjectileControl>(types, "TweProjectileControl");
    RegisterComponent<TweBurstSpawn>(types, "TweBurstSpawn");
    RegisterComponent<TweCountdownDestroy>(types, "TweCountdownDestroy");
    RegisterComponent<TweDissolveControl>(types, "TweDissolveControl");
    RegisterComponent<TweParticleDestory>(types, "TweParticleDestory");
    RegisterComponent<Grenade>(types, "Grenade");
    RegisterComponent<GrenadePick>(types, "GrenadePick");
    RegisterComponent<Thrower>(types, "Thrower");
}

}  // namespace sw
