/*
 * Slows the world with one routine that holds the clock's time scale at 0.3 until enough real time
 * has passed, then puts it back to 1. A new request and an early end both stop the running routine
 * first, so two never compete for the clock.
 */
#include "camera/cam_slow_motion_delay.h"

#include "core/global_vars.h"
#include "platform/scene/world.h"

namespace sw {

GlobalVars* CamSlowMotionDelay::Globals() {
    if (!_globalVars) _globalVars = world().FindObjectOfType<GlobalVars>();
    return _globalVars.get();
}

void CamSlowMotionDelay::SlowMotionEffect(float duration) {
    StopAllRoutines();
    StartRoutine(SlowMotionEffectTime(duration));
}

Routine CamSlowMotionDelay::SlowMotionEffectTime(float duration) {
    Clock& clock = world().clock();
    if (GlobalVars* g = Globals()) g->slowMotionEffect = true;
    clock.SetTimeScale(kSlowTimeScale);
    double start = clock.realtimeSinceStartup();
    while (clock.realtimeSinceStartup() < start + duration) {
        // Checked each frame: a 2 s effect paused after 1.5 s still runs a full 2 s once resumed.
        if (clock.timeScale() == 0.0f) {
            start = clock.realtimeSinceStartup();  // paused: the whole duration again after the pause
        } else if (clock.timeScale() == 1.0f) {
            clock.SetTimeScale(kSlowTimeScale);
        }
        co_await NextFrame();
    }
    // Normal speed is a fixed 1, not the scale found at the start.
    clock.SetTimeScale(1.0f);
    if (GlobalVars* g = Globals()) g->slowMotionEffect = false;
}

void CamSlowMotionDelay::StartSlowMotionDelay(float /*duration*/) {}

void CamSlowMotionDelay::EndMotionEffect() {
    // A stopped routine never reaches its own closing lines, so the flag and the scale are reset
    // here.
    StopAllRoutines();
    if (GlobalVars* g = Globals()) g->slowMotionEffect = false;
    world().clock().SetTimeScale(1.0f);
}

void CamSlowMotionDelay::Describe(TypeBuilder<CamSlowMotionDelay>& t) {
    t.Field("slowMotionTimeScale", &CamSlowMotionDelay::slowMotionTimeScale);
    t.Op("SlowMotionEffect", &CamSlowMotionDelay::SlowMotionEffect);
    t.Op("StartSlowMotionDelay", &CamSlowMotionDelay::StartSlowMotionDelay);
    t.Op("EndMotionEffect", &CamSlowMotionDelay::EndMotionEffect);
}

}  // namespace sw
