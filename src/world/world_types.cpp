/*
 * Makes the world enums, one record and the world components known to the type registry by name.
 * RegisterWorldTypes does it all and calls RegisterWorldEnums first, so the enums are in place
 * before the types whose fields use them. The strings are separate from the C++ identifiers:
 * renaming an enumerator or class leaves its registered name as it was.
 */
#include "world/world_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/cloud_collision.h"
#include "world/coin_hit.h"
#include "world/collector.h"
#include "world/dollar_collect.h"
#include "world/enemy_magnet.h"
#include "world/enemy_magnet_deactivator.h"
#include "world/environment_object.h"
#include "world/house_pack_controller.h"
#include "world/marble_magnet.h"
#include "world/marble_magnet_deactivator.h"
#include "world/marble_picker.h"
#include "world/safe_area_controller.h"
#include "core/world_enums.h"

namespace sw {

void RegisterWorldEnums(TypeRegistry& types) {
    // Pickup starts a flight for Automatic and WithPlayer only; running has a name here but no
    // branch there.
    types.RegisterEnum<CollectType>("CollectType", {{"Automatic", CollectType::Automatic},
                                                    {"WithPlayer", CollectType::WithPlayer},
                                                    {"running", CollectType::running}});
    // Pickup::Collect has a case for each of these; a kind added here alone would be collected
    // without being counted.
    types.RegisterEnum<CollectibleType>("CollectibleType", {{"Dollar", CollectibleType::Dollar},
                                                            {"Gem", CollectibleType::Gem},
                                                            {"Coin", CollectibleType::Coin}});
    types.RegisterEnum<MarbleTypeName>("MarbleTypeName", {{"StandartMarble", MarbleTypeName::StandartMarble},
                                                          {"SpecialMarble", MarbleTypeName::SpecialMarble}});
    types.RegisterEnum<BreakableState>("BreakableState", {{"Live", BreakableState::Live}, {"Dead", BreakableState::Dead}});
    // A new material also needs a case in MaterialOf, or it ends up with no effect and the
    // authored sound.
    types.RegisterEnum<EnvironmentObjMaterial>("EnvironmentObjMaterial",
                                               {{"none", EnvironmentObjMaterial::none}, {"stone", EnvironmentObjMaterial::stone},
                                                {"plastic", EnvironmentObjMaterial::plastic}, {"metal", EnvironmentObjMaterial::metal},
                                                {"glass", EnvironmentObjMaterial::glass}, {"wood", EnvironmentObjMaterial::wood}});
    // EnvironmentObject::OnCreated gives the normal force to whatever is neither none nor light.
    types.RegisterEnum<Forcing>("Forcing", {{"none", Forcing::none}, {"light", Forcing::light}, {"normal", Forcing::normal}});
}

void RegisterWorldTypes(TypeRegistry& types) {
    RegisterWorldEnums(types);
    // A plain struct and not a component, so it is registered as a record; MarblePicker holds a
    // list of them.
    types.RegisterRecord<MarbleType>("MarbleType");
    // The concrete pickups are registered, not their base: Pickup is abstract and cannot be
    // created by itself.
    RegisterComponent<Collector>(types, "Collector");
    RegisterComponent<DollarCollect>(types, "DollarCollect");
    RegisterComponent<CoinHit>(types, "CoinHit");
    RegisterComponent<MarblePicker>(types, "MarblePicker");
    RegisterComponent<MarbleMagnet>(types, "MarbleMagnet");
    RegisterComponent<MarbleMagnetDeactivator>(types, "MarbleMagnetDeactivator");
    RegisterComponent<EnemyMagnet>(types, "EnemyMagnet");
    RegisterComponent<EnemyMagnetDeactivator>(types, "EnemyMagnetDeactivator");
    RegisterComponent<BreakableOnTheWayController>(types, "BreakableOnTheWayController");
    RegisterComponent<EnvironmentObject>(types, "EnvironmentObject");
    RegisterComponent<HousePackController>(types, "HousePackController");
    RegisterComponent<SafeAreaController>(types, "SafeAreaController");
    RegisterComponent<CloudCollision>(types, "CloudCollision");
}

}  // namespace sw
