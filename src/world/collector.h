#pragma once
// A pickup dropped by a broken object (a coin or a gem): flies to its collector point, by
// itself a second after its dropper releases it (Automatic) or once the player has touched it
// (WithPlayer), and is counted into the level's totals when it enters a "DollarCollector".

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "core/world_enums.h"

namespace sw {

class LevelServices;
class Object;

class Collector : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    CollectType _collectType = CollectType::Automatic;
    CollectibleType _collectibleType = CollectibleType::Coin;
    bool canCollectible = false;  // set by the dropper to release an Automatic pickup
    int amount = 1;               // added to the level's count when collected
    Ref<Object> dollarCollectorGO;
    Ref<Object> gemCollectorGO;
    Ref<Object> coinCollectorGO;
    bool isTriggeredWithPlayer = false;
    bool isTriggeredWithDollarCollector = false;  // collected
    float accelerationSpeed = 0;                  // grows while flying
    bool fly = false;                             // an Automatic pickup is flying

    // Finds the gameplay manager.
    void OnStarted() override;
    // Releases an Automatic pickup when asked; follows the collector point while flying.
    void OnUpdate() override;
    // The player's touch (WithPlayer) and the collector point's volume.
    void OnTriggerEnter(Collider& other) override;

    // Returns the collector point of this pickup's kind, or nullptr.
    Object* Target() const;

    static void Describe(TypeBuilder<Collector>& t);

private:
    Routine Fly();
    void PlaySfx(int id);
};

}  // namespace sw
