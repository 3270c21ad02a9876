#pragma once
// A grenade pickup in a stage (tag "Grenade"); shown only where grenades are offered.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class GrenadePick : public Component {
public:
    static void Describe(TypeBuilder<GrenadePick>&) {}
};

}  // namespace sw
