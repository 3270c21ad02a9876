/*
 * Stores the duration of the latest shake request and draws random signs.
 */
#include "camera/cam_shake.h"

#include "platform/scene/world.h"

namespace sw {

void CamShake::Shake(float /*intensity*/, bool /*shakeY*/, float time) { _time = time; }

// The integer Range leaves out its upper bound, so the draw is 0 or 1.
float CamShake::RandomSign() { return world().random().Range(0, 2) == 0 ? -1.0f : 1.0f; }

void CamShake::Describe(TypeBuilder<CamShake>& t) {
    t.Field("camShakeY", &CamShake::camShakeY);
    t.Field("camShakeX", &CamShake::camShakeX);
    t.Field("camShakeZ", &CamShake::camShakeZ);
    t.Field("randomize", &CamShake::randomize);
    t.Field("_time", &CamShake::_time);
}

}  // namespace sw
