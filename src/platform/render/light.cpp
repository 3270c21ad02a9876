/*
 * Mirrors a light component into a renderer light addressed by a handle. The first enable that
 * finds a render system registers the component and creates the light; each Push then copies the
 * changeable fields, and Release undoes both. The pose is sent only when the transform's version
 * differs from the last one sent.
 */
#include "platform/render/light.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"

namespace sw {

void Light::Describe(TypeBuilder<Light>& t) {
    t.Field("kind", &Light::kind);
    t.Field("color", &Light::color);
    t.Field("intensity", &Light::intensity);
    t.Field("range", &Light::range);
    t.Field("castShadows", &Light::castShadows);
}

LightDesc Light::desc() const {
    LightDesc d;
    d.kind = kind;
    d.color = color;
    d.intensity = intensity;
    d.range = range;
    d.castShadows = castShadows;
    d.enabled = true;
    d.name = object().name();
    return d;
}

void Light::OnEnabled() {
    if (!system_) {
        system_ = RenderSystem::Of(world());
        if (!system_) return;
        system_->Track(this);
    }
    if (!handle_) handle_ = system_->renderer().CreateLight(desc());
    // desc() carries no pose, so the version is reset to make the Push below send one.
    poseVersion_ = ~0ull;
    Push();
}

void Light::Push() {
    Renderer& r = system_->renderer();
    r.SetLightEnabled(handle_, isActiveAndEnabled());
    r.SetLightIntensity(handle_, intensity);
    r.SetLightColor(handle_, color);
    r.SetLightRange(handle_, range);
    if (transform().version() != poseVersion_) {
        r.SetLightPose(handle_, transform().position(), transform().rotation());
        poseVersion_ = transform().version();
    }
}

void Light::OnDisabled() {
    if (system_ && handle_) system_->renderer().SetLightEnabled(handle_, false);
}

void Light::OnDestroyed() { Release(); }

void Light::Release() {
    // OnDestroyed and the destructor both come here; the cleared system_ turns the second call
    // into a no-op.
    if (!system_) return;
    if (handle_) system_->renderer().DestroyLight(handle_);
    handle_ = {};
    system_->Untrack(this);
    system_ = nullptr;
}

Light::~Light() { Release(); }

}  // namespace sw
