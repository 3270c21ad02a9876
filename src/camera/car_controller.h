#pragma once
// A vehicle that drives forward on its own, gathering speed, and steers sideways by the
// joystick inside a lane of ±_limit; its chassis turns toward a look target ahead.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class CarController : public Component {
public:
    Ref<Transform> _sase;          // the chassis
    Ref<Transform> _lookAtTarget;  // the point the chassis looks at, a child of the vehicle
    Ref<Transform> _myTransform;
    float _limit = 0;       // [m] half the lane width
    float _speed = 0;       // [m/s]
    float _maxSpeed = 180;  // [m/s]

    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<CarController>& t);
};

}  // namespace sw
