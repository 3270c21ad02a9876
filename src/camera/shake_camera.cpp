/*
 * Relays event calls to the scene's CamShake, which is looked up on demand and then kept in
 * _camShake.
 */
#include "camera/shake_camera.h"

#include "camera/cam_shake.h"
#include "platform/scene/world.h"

namespace sw {

void ShakeCamera::SetupSC() { _camShake = world().FindObjectOfType<CamShake>(); }

void ShakeCamera::ShakeCam(float value) {
    if (!_camShake) SetupSC();  // an event may come before the set-up event
    // Tested again because the lookup may find nothing; the request is then dropped.
    if (_camShake) _camShake->Shake(value, false, value);
}

void ShakeCamera::ShakeCamMyValue() { ShakeCam(myValue); }

void ShakeCamera::Describe(TypeBuilder<ShakeCamera>& t) {
    t.Field("myValue", &ShakeCamera::myValue);
    t.Field("_camShake", &ShakeCamera::_camShake);
    t.Op("SetupSC", &ShakeCamera::SetupSC);
    t.Op("ShakeCam", &ShakeCamera::ShakeCam);
    t.Op("ShakeCamMyValue", &ShakeCamera::ShakeCamMyValue);
}

}  // namespace sw
