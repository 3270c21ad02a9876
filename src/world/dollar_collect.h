#pragma once
// The money pickup thrown by a painted prop: flies to the dollar collector three seconds
// after its release (Automatic) or once the player has touched it (WithPlayer), and is counted
// into the level's coins when it enters a "DollarCollector" (any other kind it is given counts
// as gems), without a collection sound.

#include "platform/reflect/type_builder.h"
#include "world/pickup.h"

namespace sw {

class DollarCollect : public Pickup {
public:
    DollarCollect();

    // Returns the dollar collector.
    Object* Target() const override;

    static void Describe(TypeBuilder<DollarCollect>& t);

protected:
    CollectibleType countedAs() const override;
};

}  // namespace sw
