/*
 * Connects the camera component to the renderer and to the projection maths. desc() packs the
 * public fields for the renderer, and projection() joins them with the transform's current pose
 * for the point and ray queries. Enabling tracks the component with the world's RenderSystem and
 * creates a renderer camera on first use. Disabling keeps that camera but marks it off, and
 * Release gives up both.
 */
#include "platform/render/camera.h"

#include "platform/reflect/type_builder.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView);
    t.Field("nearClip", &Camera::nearClip);
    t.Field("farClip", &Camera::farClip);
    t.Field("orthographic", &Camera::orthographic);
    t.Field("orthographicSize", &Camera::orthographicSize);
    t.Field("viewport", &Camera::viewport);
    t.Field("depth", &Camera::depth);
    t.Field("clear", &Camera::clear);
    t.Field("background", &Camera::background);
    t.Field("cullingMask", &Camera::cullingMask);
}

Camera* Camera::Main(World& world) {
    RenderSystem* s = RenderSystem::Of(world);
    return s ? s->mainCamera() : nullptr;
}

CameraDesc Camera::desc() const {
    CameraDesc d;
    d.fieldOfView = fieldOfView;
    d.nearClip = nearClip;
    d.farClip = farClip;
    d.orthographic = orthographic;
    d.orthographicSize = orthographicSize;
    d.viewport = viewport;
    d.depth = depth;
    d.clear = clear;
    d.background = background;
    // The default of -1 becomes 0xFFFFFFFF, with all 32 layer bits set.
    d.cullingMask = static_cast<uint32_t>(cullingMask);
    d.enabled = true;
    return d;
}

CameraProjection Camera::projection() const {
    // Stands in for the screen size when the world has no render system, so projection queries
    // still give a result.
    Vec2 screen{540, 960};
    if (RenderSystem* s = RenderSystem::Of(world())) screen = Vec2{s->screenSize()};
    return CameraProjection::Make(desc(), transform().position(), transform().rotation(), screen);
}

// Each of these queries builds a new projection; keep the result of projection() when converting
// many points at one pose.
float Camera::pixelWidth() const { return projection().pixelWidth(); }
float Camera::pixelHeight() const { return projection().pixelHeight(); }
Vec3 Camera::WorldToScreenPoint(const Vec3& w) const { return projection().WorldToScreenPoint(w); }
Vec3 Camera::ScreenToWorldPoint(const Vec3& s) const { return projection().ScreenToWorldPoint(s); }
Vec3 Camera::WorldToViewportPoint(const Vec3& w) const { return projection().WorldToViewportPoint(w); }
Vec3 Camera::ViewportToWorldPoint(const Vec3& v) const { return projection().ViewportToWorldPoint(v); }
Ray Camera::ScreenPointToRay(Vec2 s) const { return projection().ScreenPointToRay(s); }
Ray Camera::ViewportPointToRay(Vec2 v) const { return projection().ViewportPointToRay(v); }

void Camera::OnEnabled() {
    if (!system_) {
        system_ = RenderSystem::Of(world());
        if (!system_) return;
        system_->Track(this);
    }
    Renderer& r = system_->renderer();
    // The handle outlives disabling, so enabling again reuses the camera, and the SetCamera call
    // below turns it back on.
    if (!handle_) handle_ = r.CreateCamera(desc());
    r.SetCamera(handle_, desc());
    r.SetCameraPose(handle_, transform().position(), transform().rotation());
}

void Camera::OnDisabled() {
    if (!system_ || !handle_) return;
    CameraDesc d = desc();
    d.enabled = false;
    system_->renderer().SetCamera(handle_, d);
}

void Camera::OnDestroyed() { Release(); }

// Reached from both OnDestroyed and the destructor; clearing system_ makes the second call return
// at once.
void Camera::Release() {
    if (!system_) return;
    if (handle_) system_->renderer().DestroyCamera(handle_);
    handle_ = {};
    system_->Untrack(this);
    system_ = nullptr;
}

Camera::~Camera() { Release(); }

}  // namespace sw
