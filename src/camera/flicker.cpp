/*
 * Runs one of two delayed routines, a sinking or a blinking, each of which ends by deactivating
 * the object.
 */
#include "camera/flicker.h"

#include <cmath>

#include "core/utilitiess.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void Flicker::FlickerRoutine(float delay) { StartRoutine(Sink(delay)); }

void Flicker::FlickerRoutineWithoutMove(float delay) { StartRoutine(Blink(delay)); }

Routine Flicker::Sink(float delay) {
    co_await Wait(delay);
    // With no first part there is no position to sink from, so the object is hidden right after
    // the delay.
    if (GFX.empty() || !GFX[0]) {
        object().SetActive(false);
        co_return;
    }
    const Vec3 from = GFX[0]->transform().position();
    const Vec3 movePos(from.x, -3.0f, from.z);
    float t = 0;
    while (t < 1) {
        t += static_cast<float>(world().clock().deltaTime()) * 0.25f;
        const Vec3 current = GFX[0] ? GFX[0]->transform().position() : from;
        // Each step starts from the part's present position, not from its first one, so if the
        // part moves with this object the steps compound and the descent runs ahead of t. At t = 1
        // the result is movePos itself.
        transform().SetPosition(math::Lerp(current, movePos, math::Clamp01(t)));
        co_await NextFrame();
    }
    object().SetActive(false);
}

Routine Flicker::Blink(float delay) {
    co_await Wait(delay);
    const double start = world().clock().time();
    float t = 0;
    while (t < 1) {
        const float e = Utilitiess::Coserp(0, 1, t);
        const float speed = math::Lerp(flickerSpeedStart, flickerSpeedEnd, e);
        // Time counts from the end of the delay, so the sine starts at 0 and the parts are hidden
        // on the first frame. Held at speed 15, a half wave lasts about 0.21 s; at 35, about 0.09
        // s.
        const float s = std::sin(speed * static_cast<float>(world().clock().time() - start));
        for (auto& part : GFX)
            if (part) part->SetActive(s < 0);
        t += static_cast<float>(world().clock().deltaTime()) / Duration;
        co_await NextFrame();
    }
    log::Debug("Çıktı");
    object().SetActive(false);
}

void Flicker::Describe(TypeBuilder<Flicker>& t) {
    t.Field("flickerSpeedStart", &Flicker::flickerSpeedStart);
    t.Field("flickerSpeedEnd", &Flicker::flickerSpeedEnd);
    t.Field("Duration", &Flicker::Duration);
    t.Field("GFX", &Flicker::GFX);
    t.Field("_flickMaterials", &Flicker::_flickMaterials);
    t.Op("FlickerRoutine", &Flicker::FlickerRoutine);
    t.Op("FlickerRoutineWithoutMove", &Flicker::FlickerRoutineWithoutMove);
}

}  // namespace sw
