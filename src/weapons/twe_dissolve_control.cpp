/*
 * Drives a particle material's dissolve value from elapsed time, as a fraction of the effect's
 * length worked out at start.
 */
#include "weapons/twe_dissolve_control.h"

#include "platform/log/log.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void TweDissolveControl::OnStarted() {
    if (!ps) ps = object().GetComponent<ParticleEffect>();
    if (!psr) psr = ps;
    // A lifetime of 2 and a delay of 0.5 give 2.5 s, so at 1.25 s the material receives 0.5.
    if (ps) maxTime = ps->startLifetime.y + ps->startDelay;
}

void TweDissolveControl::OnUpdate() {
    timer += world().clock().deltaTime();
    currentTime = maxTime > 0 ? timer / maxTime : 0.0f;
    if (psr) {
        psr->SetMaterialFloat("_DISSOLVETIME", currentTime);
    } else if (!warned_) {
        warned_ = true;
        log::Info("DissoveControl script on an object with no particle system FIX");
    }
    // While the effect is stopped the timer keeps returning to 0, so a replay dissolves from the
    // beginning.
    if (ps && ps->isStopped()) {
        timer = 0;
        currentTime = 0;
    }
}

void TweDissolveControl::Describe(TypeBuilder<TweDissolveControl>& t) {
    t.Field("psr", &TweDissolveControl::psr);
    t.Field("ps", &TweDissolveControl::ps);
    t.Field("maxTime", &TweDissolveControl::maxTime);
    t.Field("timer", &TweDissolveControl::timer);
    t.Field("currentTime", &TweDissolveControl::currentTime);
}

}  // namespace sw
