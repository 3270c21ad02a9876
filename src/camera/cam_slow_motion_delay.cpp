/*
 * Answers slow-motion requests with a single warning per component, and ends slow motion through
 * the shared GlobalVars flag and the world clock.
 */
#include "camera/cam_slow_motion_delay.h"

#include "core/global_vars.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"

namespace sw {

void CamSlowMotionDelay::StartSlowMotionDelay(float /*delay*/) {
    if (!warned_) log::Warn("CamSlowMotionDelay.StartSlowMotionDelay: slow motion is not built yet");
    warned_ = true;
}

void CamSlowMotionDelay::EndMotionEffect() {
    if (!_globalVars) _globalVars = world().FindObjectOfType<GlobalVars>();
    StopAllRoutines();
    // Without a GlobalVars in the scene only the flag is skipped; the time scale is still reset.
    if (_globalVars) _globalVars->slowMotionEffect = false;
    world().clock().SetTimeScale(1.0f);
}

void CamSlowMotionDelay::Describe(TypeBuilder<CamSlowMotionDelay>& t) {
    t.Op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
    t.Op("EndMotionEffect", &CamSlowMotionDelay::EndMotionEffect);
}

}  // namespace sw
