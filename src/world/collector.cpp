#include "world/collector.h"

#include "level/game_play_manager.h"

namespace sw {

void Collector::Describe(TypeBuilder<Collector>& t) {
    t.Field("_collectType", &Collector::_collectType);
    t.Field("_collectibleType", &Collector::_collectibleType);
    t.Field("canCollectible", &Collector::canCollectible);
    t.Field("amount", &Collector::amount);
    t.Field("dollarCollectorGO", &Collector::dollarCollectorGO);
    t.Field("gemCollectorGO", &Collector::gemCollectorGO);
    t.Field("coinCollectorGO", &Collector::coinCollectorGO);
    t.Field("isTriggeredWithPlayer", &Collector::isTriggeredWithPlayer);
    t.Field("isTriggeredWithDollarCollector", &Collector::isTriggeredWithDollarCollector);
    t.Field("accelerationSpeed", &Collector::accelerationSpeed);
    t.Field("fly", &Collector::fly);
}

}  // namespace sw
