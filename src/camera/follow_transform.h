#pragma once
// Keeps its object at another's position and/or turned to another's heading (its own tilt
// kept), each frame.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class FollowTransform : public Component {
public:
    Ref<Transform> positionObj;  // optional
    Ref<Transform> rotationObj;  // optional: only its y Euler angle is taken

    void OnUpdate() override;

    static void Describe(TypeBuilder<FollowTransform>& t);
};

}  // namespace sw
