#pragma once
// A pickup dropped by a broken object (a coin or a gem): flies to the collector point of its
// kind, by itself a second after its dropper releases it (Automatic) or once the player has
// touched it (WithPlayer), and is counted into the level's totals when it enters a
// "DollarCollector", sounding as it does.

#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"
#include "world/pickup.h"

namespace sw {

class Object;

class Collector : public Pickup {
public:
    Ref<Object> gemCollectorGO;
    Ref<Object> coinCollectorGO;

    Collector();

    // Returns the collector point of this pickup's kind, or nullptr.
    Object* Target() const override;

    static void Describe(TypeBuilder<Collector>& t);
};

}  // namespace sw
