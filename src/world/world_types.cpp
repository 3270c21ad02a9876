#include "world/world_types.h"

#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/coin_hit.h"
#include "world/collector.h"
#include "world/dollar_collect.h"
#include "world/environment_object.h"

namespace sw {

void RegisterWorldTypes(TypeRegistry& types) {
    types.RegisterEnum<CollectType>("CollectType", {{"Automatic", CollectType::Automatic},
                                                    {"WithPlayer", CollectType::WithPlayer},
                                                    {"running", CollectType::running}});
    types.RegisterEnum<CollectibleType>("CollectibleType", {{"Dollar", CollectibleType::Dollar},
                                                            {"Gem", CollectibleType::Gem},
                                                            {"Coin", CollectibleType::Coin}});
    types.RegisterEnum<EnvironmentObjMaterial>("EnvironmentObjMaterial",
                                               {{"none", EnvironmentObjMaterial::none}, {"stone", EnvironmentObjMaterial::stone},
                                                {"plastic", EnvironmentObjMaterial::plastic}, {"metal", EnvironmentObjMaterial::metal},
                                                {"glass", EnvironmentObjMaterial::glass}, {"wood", EnvironmentObjMaterial::wood}});
    types.RegisterEnum<Forcing>("Forcing", {{"none", Forcing::none}, {"light", Forcing::light}, {"normal", Forcing::normal}});
    RegisterComponent<CoinHit>(types, "CoinHit");
    RegisterComponent<Collector>(types, "Collector");
    RegisterComponent<DollarCollect>(types, "DollarCollect");
    RegisterComponent<BreakableOnTheWayController>(types, "BreakableOnTheWayController");
    RegisterComponent<EnvironmentObject>(types, "EnvironmentObject");
}

}  // namespace sw
