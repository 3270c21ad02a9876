#pragma once
// A world-space health bar that floats above its owner facing the camera: each frame it
// takes the main camera's rotation and, with an owner, the owner's position + (0, distY, distZ).

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class HpBarPosition : public Component {
public:
    float distY = 0;  // [m] above the owner
    float distZ = 0;  // [m] along world z from the owner
    Ref<Transform> owner;

    void OnUpdate() override;

    static void Describe(TypeBuilder<HpBarPosition>& t) {
        t.Field("distY", &HpBarPosition::distY);
        t.Field("distZ", &HpBarPosition::distZ);
        t.Field("owner", &HpBarPosition::owner);
    }
};

}  // namespace sw
