#include "camera/cam_shake.h"

namespace sw {

void CamShake::Shake(float /*intensity*/, bool /*shakeY*/, float time) { _time = time; }

void CamShake::Describe(TypeBuilder<CamShake>& t) {
    t.Field("randomize", &CamShake::randomize);
    t.Field("_time", &CamShake::_time);
}

}  // namespace sw
