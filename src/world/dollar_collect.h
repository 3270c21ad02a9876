#pragma once
// The money pickup thrown by a painted prop: flies to the dollar collector three seconds
// after its release (Automatic) or once the player has touched it (WithPlayer), and is counted
// into the level's coins when it enters a "DollarCollector".

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "core/world_enums.h"

namespace sw {

class LevelServices;
class Object;

class DollarCollect : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    CollectType _collectType = CollectType::Automatic;
    CollectibleType _collectibleType = CollectibleType::Dollar;
    bool canCollectible = false;  // set by the painted prop to release it
    int amount = 100;
    Ref<Object> dollarCollectorGO;
    bool isTriggeredWithPlayer = false;
    bool isTriggeredWithDollarCollector = false;  // collected
    float accelerationSpeed = 0;
    bool fly = false;

    // Finds the gameplay manager.
    void OnStarted() override;
    // Releases the pickup when asked; follows the dollar collector while flying.
    void OnUpdate() override;
    // The player's touch (WithPlayer) and the collector point's volume.
    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<DollarCollect>& t);

private:
    Routine Fly();
};

}  // namespace sw
