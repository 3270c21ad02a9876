/*
 * Exposes the component's fields and its Apply operation by name through the type builder, and
 * pushes the sky, then optionally the quality preset, to the renderer of the component's world.
 */
#include "platform/render/scene_lighting.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"

namespace sw {

void SceneLighting::Describe(TypeBuilder<SceneLighting>& t) {
    t.Field("sky", &SceneLighting::sky);
    t.Field("applyQuality", &SceneLighting::applyQuality);
    t.Field("quality", &SceneLighting::quality);
    t.Op("Apply", &SceneLighting::Apply);
}

void SceneLighting::Apply() {
    RenderSystem* s = RenderSystem::Of(world());
    // Without a render system, applying does nothing.
    if (!s) return;
    s->renderer().SetSky(sky);
    if (applyQuality) s->renderer().SetQuality(quality);
}

}  // namespace sw
