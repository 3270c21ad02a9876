#pragma once
// The holder of the UFO game's camera: after each frame it trails the followed UFO by
// `Offset.z` on the centre line (x = 0) and eases its height toward `Offset.y` above it.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class SmoothUFOFollower : public Component {
public:
    Ref<Transform> target;          // the followed UFO
    Vec3 Offset{0, 7, 40};          // [m] y above the target, z behind it
    float heightDamping = 2;        // [1/s]
    float rotationDamping = 3;      // [1/s] (the holder keeps its authored turn)

    void OnLateUpdate() override;

    static void Describe(TypeBuilder<SmoothUFOFollower>& t);
};

}  // namespace sw
