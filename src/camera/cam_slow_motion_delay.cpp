#include "camera/cam_slow_motion_delay.h"

#include "platform/log/log.h"

namespace sw {

void CamSlowMotionDelay::StartSlowMotionDelay(float /*delay*/) {
    if (!warned_) log::Warn("CamSlowMotionDelay.StartSlowMotionDelay: slow motion is not built yet");
    warned_ = true;
}

void CamSlowMotionDelay::Describe(TypeBuilder<CamSlowMotionDelay>& t) {
    t.Op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
}

}  // namespace sw
