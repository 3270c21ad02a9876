/*
 * Moves the vehicle in each physics step toward a goal a little ahead, then aims the chassis at a
 * point that shifts with the steering. Without an input service both axes read 0 and it drives
 * straight on.
 */
#include "camera/car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/input/input.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void CarController::OnPhysicsStep() {
    World& w = world();
    const InputService* input = w.GetService<InputService>();
    const float h = input ? input->GetAxis("Horizontal") : 0.0f;
    const float v = input ? input->GetAxis("Vertical") : 0.0f;
    const float dt = static_cast<float>(w.clock().deltaTime());
    Transform& me = _myTransform ? *_myTransform : transform();

    // Gains 30 per second, so a start from rest reaches the default maximum of 180 after 6 s.
    _speed = std::min(_speed + dt * 30.0f, _maxSpeed);
    const Vec3 p = me.position();
    const Vec3 goal{std::clamp(h + p.x, -_limit, _limit), 0.0f, p.z + dt * _speed};
    me.SetPosition(math::Lerp(p, goal, math::Clamp01(dt * 15.0f)));

    // Steering further outward weakens toward the lane's edge.
    float c = 1.0f;
    // The product is positive only when steering away from the centre. With _limit 4, a goal x of
    // 4 gives 0.2 / 4 + 0.2 = 0.25; a zero limit would divide by zero.
    if (h * goal.x > 0 && _limit != 0) c = ((_limit + 0.2f - std::fabs(goal.x)) / _limit) + 0.2f;
    if (_lookAtTarget) {
        const Vec3 aim{h * c, v * 0.5f, 5.0f};
        _lookAtTarget->SetLocalPosition(math::Lerp(_lookAtTarget->localPosition(), aim, math::Clamp01(dt * 8.0f)));
        if (_sase) _sase->LookAt(_lookAtTarget->position(), math::kUp);
    }
}

void CarController::Describe(TypeBuilder<CarController>& t) {
    t.Field("_sase", &CarController::_sase);
    t.Field("_lookAtTarget", &CarController::_lookAtTarget);
    t.Field("_myTransform", &CarController::_myTransform);
    t.Field("_limit", &CarController::_limit);
    t.Field("_speed", &CarController::_speed);
    t.Field("_maxSpeed", &CarController::_maxSpeed);
}

}  // namespace sw
