#pragma once
// Turns its object toward another, eased: each frame a share (frame time × damp) of the way.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LookAtObject : public Component {
public:
    Ref<Transform> lookAtObj;
    float damp = 1.0f;  // [1/s]

    void OnUpdate() override;

    static void Describe(TypeBuilder<LookAtObject>& t);
};

}  // namespace sw
