#pragma once
// Pickup: what the level's pickups share. Released by its dropper (Automatic) a pickup lies a
// while and then flies to its collector point; touched by the player (WithPlayer) it flies at
// once; entering a "DollarCollector" it is counted into the level's totals, once. Each frame of
// the flight it covers a growing share of what is left of the way. Collector (coins and gems
// of broken objects) and DollarCollect (money of painted props) are pickups: they differ in
// how long they lie, the collector point they fly to, what they count as and whether the
// collection sounds.

#include "core/world_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/time/routine.h"

namespace sw {

class LevelServices;
class Object;

class Pickup : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    CollectType _collectType = CollectType::Automatic;
    CollectibleType _collectibleType = CollectibleType::Coin;
    bool canCollectible = false;  // set by the dropper to release an Automatic pickup
    int amount = 1;               // added to the level's count when collected
    Ref<Object> dollarCollectorGO;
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

    // Returns the collector point this pickup flies to, or nullptr.
    virtual Object* Target() const = 0;

protected:
    struct Manner {
        float flyDelay = 1;           // [s, scaled] between the release and the flight
        bool soundsOnCollect = true;  // the collection plays the pickup sound, as the touch does
    };
    Pickup(CollectibleType collectibleType, int amount, Manner manner);

    // Returns what the pickup counts as in the level's totals.
    virtual CollectibleType countedAs() const { return _collectibleType; }

    // Registers the fields every pickup has.
    template <class T>
    static void DescribePickup(TypeBuilder<T>& t);

private:
    Routine Fly();
    void Collect();
    void PlaySfx(int id);

    Manner manner_;
};

template <class T>
void Pickup::DescribePickup(TypeBuilder<T>& t) {
    t.Field("_gamePlayManager", &Pickup::_gamePlayManager);
    t.Field("_collectType", &Pickup::_collectType);
    t.Field("_collectibleType", &Pickup::_collectibleType);
    t.Field("canCollectible", &Pickup::canCollectible);
    t.Field("amount", &Pickup::amount);
    t.Field("dollarCollectorGO", &Pickup::dollarCollectorGO);
    t.Field("isTriggeredWithPlayer", &Pickup::isTriggeredWithPlayer);
    t.Field("isTriggeredWithDollarCollector", &Pickup::isTriggeredWithDollarCollector);
    t.Field("accelerationSpeed", &Pickup::accelerationSpeed);
    t.Field("fly", &Pickup::fly);
}

}  // namespace sw
