/*
 * Keeps a trail in the world's RenderSystem in step with this component's public fields. Enabling
 * the component or adding a position creates the trail through Ensure, and Release gives it back
 * on destruction. SetTime and SetEmitting reach an existing trail at once, while new widths and
 * colours wait for the next PushSettings. PushSettings, Push and AfterStep use system_ unchecked,
 * so they may run only after Ensure has succeeded.
 */
#include "platform/render/trail_renderer.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void TrailRenderer::Describe(TypeBuilder<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time);
    t.Field("minVertexDistance", &TrailRenderer::minVertexDistance);
    t.Field("startWidth", &TrailRenderer::startWidth);
    t.Field("endWidth", &TrailRenderer::endWidth);
    t.Field("startColor", &TrailRenderer::startColor);
    t.Field("endColor", &TrailRenderer::endColor);
    t.Field("emitting", &TrailRenderer::emitting);
    t.Field("autodestruct", &TrailRenderer::autodestruct);
    t.Field("material", &TrailRenderer::material);
    t.Op("Clear", &TrailRenderer::Clear);
}

bool TrailRenderer::Ensure() {
    // handle_ tells whether the trail exists, while system_ tells whether this component is
    // tracked. Track therefore runs once, until Release clears system_.
    if (handle_) return true;
    if (!system_) {
        system_ = RenderSystem::Of(world());
        if (!system_) return false;
        system_->Track(this);
    }
    handle_ = system_->renderer().CreateTrail(TrailSettings{});
    PushSettings();
    return true;
}

void TrailRenderer::PushSettings() {
    TrailSettings s;
    s.time = time;
    s.minVertexDistance = minVertexDistance;
    s.startWidth = startWidth;
    s.endWidth = endWidth;
    s.color = ColorGradient::Between(startColor, endColor);
    s.emitting = emitting;
    if (material) s.material = system_->MaterialFor(material.shared());
    system_->renderer().SetTrailSettings(handle_, s);
}

void TrailRenderer::Push() {
    // Settings go first, so the head moves under the current emitting flag and vertex distance.
    PushSettings();
    system_->renderer().SetTrailHead(handle_, transform().position());
}

void TrailRenderer::AfterStep() {
    int n = system_->renderer().trailPointCount(handle_);
    // A new trail has no points either, so this flag keeps autodestruct from destroying the object
    // before the trail has ever drawn. It is not reset by Clear, so clearing a used trail can
    // trigger the destruction.
    if (n > 0) hadPoints_ = true;
    if (autodestruct && hadPoints_ && n == 0 && !object().destroying()) world().Destroy(&object());
}

void TrailRenderer::SetTime(float seconds) {
    time = seconds;
    if (handle_) PushSettings();
}
void TrailRenderer::SetEmitting(bool on) {
    emitting = on;
    if (handle_) system_->renderer().SetTrailEmitting(handle_, on);
}
void TrailRenderer::SetWidth(float start, float end) {
    startWidth = start;
    endWidth = end;
}
void TrailRenderer::SetColors(Color start, Color end) {
    startColor = start;
    endColor = end;
}
void TrailRenderer::AddPosition(const Vec3& position) {
    if (Ensure()) system_->renderer().AddTrailPoint(handle_, position);
}
void TrailRenderer::Clear() {
    if (handle_) system_->renderer().ClearTrail(handle_);
}
int TrailRenderer::positionCount() { return handle_ ? system_->renderer().trailPointCount(handle_) : 0; }

void TrailRenderer::OnEnabled() {
    if (!Ensure()) return;
    system_->renderer().SetTrailVisible(handle_, true);
    Push();
}

void TrailRenderer::OnDisabled() {
    if (handle_) system_->renderer().SetTrailVisible(handle_, false);
}

void TrailRenderer::OnDestroyed() { Release(); }

void TrailRenderer::Release() {
    // OnDestroyed and the destructor both come here; the null system_ makes the second call do
    // nothing.
    if (!system_) return;
    if (handle_) system_->renderer().DestroyTrail(handle_);
    handle_ = {};
    system_->Untrack(this);
    system_ = nullptr;
}

TrailRenderer::~TrailRenderer() { Release(); }

}  // namespace sw
