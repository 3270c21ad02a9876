#pragma once
// A ledge volume (tag "Ledge"): where the climb starts and which way it goes.

#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class Ledge : public Component {
public:
    int ledgeStartToEndDirection = 1;
    LedgeDirection startDirection = LedgeDirection::Up;
    LedgeDirection endDirection = LedgeDirection::Up;
    Ref<Transform> startPoint;
    Ref<Transform> endPoint;

    static void Describe(TypeBuilder<Ledge>& t);
};

}  // namespace sw
