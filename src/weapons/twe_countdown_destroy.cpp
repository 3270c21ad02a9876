/*
 * Runs two countdowns on an ended projectile and retires the object when both are over. It goes
 * back into the weapon's pool if its poolID still matches, and is destroyed otherwise.
 */
#include "weapons/twe_countdown_destroy.h"

#include "platform/log/log.h"
#include "platform/render/particle_effect.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "weapons/twe_weapon.h"

namespace sw {

void TweCountdownDestroy::OnUpdate() {
    if (!counting) return;
    const float dt = world().clock().deltaTime();
    timer -= dt;
    particleTimer -= dt;
    // The trail is cleared once, as soon as its own time is up. With timer 0.5 and particleTimer
    // 2, that happens at 0.5 s and the object retires at 2 s.
    if (timer <= 0 && !clear) {
        if (auto* tr = object().GetComponent<TrailRenderer>()) tr->Clear();
        clear = true;
    }
    if (timer > 0 || particleTimer > 0) return;
    counting = false;
    if (weapon && weapon->usePool && poolID != 0 && poolID == weapon->poolID) {
        weapon->objectPool.emplace_back(&object());
        object().SetActive(false);
        // Only this countdown component is removed, since the object itself now waits inactive in
        // the pool.
        world().Destroy(this);
        return;
    }
    if (weapon && weapon->usePool && poolID == 0)
        log::Error(
            "Weapon is using pool but poolID is not being given to CountdownDestroy.cs make sure you are using the "
            "correct BeginCountdown overload. This error gets thrown because a Projectile had a poolID of zero");
    world().Destroy(&object());
}

void TweCountdownDestroy::Describe(TypeBuilder<TweCountdownDestroy>& t) {
    t.Field("timer", &TweCountdownDestroy::timer);
    t.Field("particleTimer", &TweCountdownDestroy::particleTimer);
    t.Field("counting", &TweCountdownDestroy::counting);
    t.Field("poolID", &TweCountdownDestroy::poolID);
    t.Field("pt", &TweCountdownDestroy::pt);
    t.Field("usingTrail", &TweCountdownDestroy::usingTrail);
    t.Field("clear", &TweCountdownDestroy::clear);
}

}  // namespace sw
