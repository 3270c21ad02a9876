/*
 * Eases the camera toward a goal computed from the vehicle's position in each physics step, and
 * stays put while no vehicle is set.
 */
#include "camera/vehicle_cam_follow.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void VehicleCamFollow::OnPhysicsStep() {
    if (!_player) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    const Vec3 p = _player->position();
    // A vehicle at x 4 puts the goal at x 2. Subtracting the distance from z assumes travel along
    // positive z.
    const Vec3 goal{p.x * 0.5f, p.y + _heightOffset, p.z - _distanceToTarget};
    transform().SetPosition(math::Lerp(transform().position(), goal, math::Clamp01(dt * _damp)));
}

void VehicleCamFollow::Describe(TypeBuilder<VehicleCamFollow>& t) {
    t.Field("_player", &VehicleCamFollow::_player);
    t.Field("_camLookAt", &VehicleCamFollow::_camLookAt);
    t.Field("_cameraTransform", &VehicleCamFollow::_cameraTransform);
    t.Field("_distanceToTarget", &VehicleCamFollow::_distanceToTarget);
    t.Field("_heightOffset", &VehicleCamFollow::_heightOffset);
    t.Field("_damp", &VehicleCamFollow::_damp);
}

}  // namespace sw
