#include "world/dollar_collect.h"

#include "play/level_services.h"
#include "platform/scene/object.h"

namespace sw {

// The money lies a while before it flies.
DollarCollect::DollarCollect() : Pickup(CollectibleType::Dollar, 100, Manner{.flyDelay = 3.0f, .soundsOnCollect = false}) {}

Object* DollarCollect::Target() const { return dollarCollectorGO.get(); }

CollectibleType DollarCollect::countedAs() const {
    return _collectibleType == CollectibleType::Dollar ? CollectibleType::Dollar : CollectibleType::Gem;
}

void DollarCollect::Describe(TypeBuilder<DollarCollect>& t) { DescribePickup(t); }

}  // namespace sw
