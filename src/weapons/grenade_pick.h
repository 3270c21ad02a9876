#pragma once
// A grenade pickup in a stage (tag "Grenade"): the player walking into it gains a grenade.
// The level shows it only where it gives the player grenades and the player holds fewer
// than two.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class GrenadePick : public Component {
public:
    // Shows (tf true) or hides the pickup.
    void ActivateDeactivate(bool tf);

    static void Describe(TypeBuilder<GrenadePick>& t);
};

}  // namespace sw
