/*
 * Blends the scene's sky toward an overcast one at the start, brightens it while the sun flashes,
 * and puts the saved sky back at the end. The start computes the resting sky once; later frames
 * only change the flash amount, and Apply mixes the two into the renderer. Without a render system
 * at the start, the later steps do nothing.
 */
#include "level/storm_weather.h"

#include <algorithm>

#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Starts from a copy of a, so a setting not blended here keeps a's value.
SkySettings Mix(const SkySettings& a, const SkySettings& b, float t) {
    SkySettings s = a;
    s.top = Mix(a.top, b.top, t);
    s.horizon = Mix(a.horizon, b.horizon, t);
    s.bottom = Mix(a.bottom, b.bottom, t);
    s.ambient = Mix(a.ambient, b.ambient, t);
    s.fogDensity = a.fogDensity + (b.fogDensity - a.fogDensity) * t;
    return s;
}

}  // namespace

void StormWeather::OnStarted() {
    World& w = world();
    if (Object* o = w.Find("Sun")) sun_ = o->GetComponent<Light>();
    if (sun_) sun_->color = sunColor;
    RenderSystem* render = RenderSystem::Of(w);
    if (!render) return;
    // Must be read before the first Apply, which overwrites the renderer's sky.
    before_ = render->renderer().sky();
    rest_ = Mix(before_, overcastSky, std::clamp(overcast, 0.0f, 1.0f));
    // The rain's haze: never less fog than the scene had.
    rest_.fogDensity = std::max(before_.fogDensity, rest_.fogDensity);
    applied_ = true;
    Apply();
}

void StormWeather::OnLateUpdate() {
    if (!applied_) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    const bool lit = sun_ && sun_->isActiveAndEnabled() && sun_->intensity > flashIntensity;
    const float was = flash_;
    // A flash jumps to full at once, then fades linearly: with afterglow 0.18 and frames of 0.018
    // s it loses 0.1 a frame. The floor of 1e-3 prevents a division by zero.
    flash_ = lit ? 1.0f : std::max(0.0f, flash_ - dt / std::max(afterglow, 1e-3f));
    if (flash_ != was) Apply();
}

void StormWeather::OnDestroyed() {
    if (!applied_) return;
    if (RenderSystem* render = RenderSystem::Of(world())) render->renderer().SetSky(before_);
}

void StormWeather::Apply() {
    if (RenderSystem* render = RenderSystem::Of(world())) {
        SkySettings sky = Mix(rest_, flashSky, flash_);
        // Undoes the fog part of the blend, so a flash changes colours only.
        sky.fogDensity = rest_.fogDensity;
        render->renderer().SetSky(sky);
    }
}

void StormWeather::Describe(TypeBuilder<StormWeather>& t) {
    t.Field("overcast", &StormWeather::overcast);
    t.Field("overcastSky", &StormWeather::overcastSky);
    t.Field("sunColor", &StormWeather::sunColor);
    t.Field("flashSky", &StormWeather::flashSky);
    t.Field("flashIntensity", &StormWeather::flashIntensity);
    t.Field("afterglow", &StormWeather::afterglow);
}

}  // namespace sw
