#pragma once
// A pickup dropped by a broken object (a coin or a gem): flies to its collector point and
// is counted. (Being built: this first form holds the fields the stage setup writes.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GamePlayManager;
class Object;

enum class CollectType { Automatic = 0, WithPlayer = 1, running = 2 };
enum class CollectibleType { Dollar = 0, Gem = 1, Coin = 2 };

class Collector : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    CollectType _collectType = CollectType::Automatic;
    CollectibleType _collectibleType = CollectibleType::Coin;
    bool canCollectible = false;
    int amount = 1;
    Ref<Object> dollarCollectorGO;
    Ref<Object> gemCollectorGO;
    Ref<Object> coinCollectorGO;
    bool isTriggeredWithPlayer = false;
    bool isTriggeredWithDollarCollector = false;
    float accelerationSpeed = 0;
    bool fly = false;

    static void Describe(TypeBuilder<Collector>& t);
};

}  // namespace sw
