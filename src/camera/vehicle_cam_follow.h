#pragma once
// The camera of a vehicle scene: trails the vehicle from behind and above, halving its
// sideways motion, damped in each physics step.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class VehicleCamFollow : public Component {
public:
    Ref<Transform> _player;          // the vehicle followed
    Ref<Transform> _camLookAt;       // not used
    Ref<Transform> _cameraTransform;
    float _distanceToTarget = 0;  // [m] behind
    float _heightOffset = 0;      // [m] above
    float _damp = 0;              // [1/s]

    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<VehicleCamFollow>& t);
};

}  // namespace sw
