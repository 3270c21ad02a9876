#pragma once
// The money pickup thrown by a painted prop: flies to the dollar collector and is counted.
// (Being built: this first form holds the fields the stage setup writes.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "world/collector.h"

namespace sw {

class GamePlayManager;
class Object;

class DollarCollect : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    CollectType _collectType = CollectType::Automatic;
    CollectibleType _collectibleType = CollectibleType::Dollar;
    bool canCollectible = false;
    int amount = 100;
    Ref<Object> dollarCollectorGO;
    bool isTriggeredWithPlayer = false;
    bool isTriggeredWithDollarCollector = false;
    float accelerationSpeed = 0;
    bool fly = false;

    static void Describe(TypeBuilder<DollarCollect>& t);
};

}  // namespace sw
