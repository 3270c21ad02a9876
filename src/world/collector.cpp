#include "world/collector.h"

#include "play/level_services.h"
#include "platform/scene/object.h"

namespace sw {

Collector::Collector() : Pickup(CollectibleType::Coin, 1, Manner{.flyDelay = 1.0f, .soundsOnCollect = true}) {}

Object* Collector::Target() const {
    switch (_collectibleType) {
        case CollectibleType::Dollar: return dollarCollectorGO.get();
        case CollectibleType::Gem: return gemCollectorGO.get();
        case CollectibleType::Coin: return coinCollectorGO.get();
    }
    return nullptr;
}

void Collector::Describe(TypeBuilder<Collector>& t) {
    DescribePickup(t);
    t.Field("gemCollectorGO", &Collector::gemCollectorGO);
    t.Field("coinCollectorGO", &Collector::coinCollectorGO);
}

}  // namespace sw
