/*
 * Varies a light on repeating 0.1 s ticks, by switching it, by changing its intensity, or both.
 */
#include "camera/light_script.h"

#include "platform/render/light.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void LightScript::OnCreated() {
    _light = object().GetComponent<Light>();
    if (blink) InvokeRepeating("BlinkLight", 0.5f, 0.1f);
    if (flame) InvokeRepeating("FlameLight", 0.5f, 0.1f);
    if (_light) defaultInst = _light->intensity;
}

void LightScript::FlameLight() {
    // Drawn around the intensity stored at creation, not the current one, so it cannot drift: a
    // base of 2 stays between 1 and 3.
    if (_light) _light->SetIntensity(world().random().Range(0.5f * defaultInst, 1.5f * defaultInst));
}

void LightScript::BlinkLight() {
    Light* light = _light.get();
    if (!light) return;
    const bool on = light->enabled();
    // The wider range while lit makes going dark less likely per tick than coming back.
    if (world().random().Range(0, on ? 10 : 2) == 0) light->SetEnabled(!on);
}

void LightScript::Describe(TypeBuilder<LightScript>& t) {
    t.Field("blink", &LightScript::blink);
    t.Field("flame", &LightScript::flame);
    t.Op("FlameLight", &LightScript::FlameLight);
    t.Op("BlinkLight", &LightScript::BlinkLight);
}

}  // namespace sw
