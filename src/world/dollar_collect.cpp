#include "world/dollar_collect.h"

#include "level/game_play_manager.h"

namespace sw {

void DollarCollect::Describe(TypeBuilder<DollarCollect>& t) {
    t.Field("_collectType", &DollarCollect::_collectType);
    t.Field("_collectibleType", &DollarCollect::_collectibleType);
    t.Field("canCollectible", &DollarCollect::canCollectible);
    t.Field("amount", &DollarCollect::amount);
    t.Field("dollarCollectorGO", &DollarCollect::dollarCollectorGO);
    t.Field("isTriggeredWithPlayer", &DollarCollect::isTriggeredWithPlayer);
    t.Field("isTriggeredWithDollarCollector", &DollarCollect::isTriggeredWithDollarCollector);
    t.Field("accelerationSpeed", &DollarCollect::accelerationSpeed);
    t.Field("fly", &DollarCollect::fly);
}

}  // namespace sw
