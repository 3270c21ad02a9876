#pragma once
// Marks the storm cloud's collision volume; it carries no fields and does nothing.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class CloudCollision : public Component {
public:
    static void Describe(TypeBuilder<CloudCollision>& /*t*/) {}
};

}  // namespace sw
