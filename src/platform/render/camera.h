#pragma once
// A camera component: where the scene is seen from, with its projection settings. Projection
// queries use the transform's pose at the moment of the call, so projections made during the
// frame's updates use this frame's pose; the render system pushes pose and settings at Present.
// The main camera: Camera::Main (decision 27: the first enabled camera on an active object
// tagged "MainCamera").

#include "platform/render/camera_projection.h"
#include "platform/scene/component.h"

namespace sw {

template <class T>
class TypeBuilder;
class World;
class RenderSystem;

class Camera : public Component {
public:
    float fieldOfView = 60.0f;        // vertical [deg, 1..179]
    float nearClip = 0.3f;            // [m]
    float farClip = 1000.0f;          // [m]
    bool orthographic = false;
    float orthographicSize = 5.0f;    // half the view height [m]
    Vec4 viewport{0, 0, 1, 1};        // x, y, width, height in 0..1 of the screen
    int depth = 0;                    // cameras draw in increasing depth
    CameraClear clear = CameraClear::Sky;
    Color background{0.5f, 0.7f, 0.9f, 1};
    int cullingMask = -1;             // bit per layer; -1 sees every layer

    static void Describe(TypeBuilder<Camera>& t);
    // Returns the world's main camera, or null.
    static Camera* Main(World& world);

    // Returns this camera's settings as the renderer takes them.
    CameraDesc desc() const;
    // Returns the projection at the transform's current pose and the current screen size.
    CameraProjection projection() const;
    // Sets the vertical field of view [deg].
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    // Returns the screen width and height this camera draws into [px].
    float pixelWidth() const;
    float pixelHeight() const;

    // Projects a world point to the screen [px, origin bottom-left]; z = depth along forward [m].
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // Returns the world point at a screen point [px] and depth z [m].
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Projects a world point to the viewport (x, y in 0..1, z = depth [m]).
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Returns the world point at a viewport point (x, y in 0..1) and depth z [m].
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // Returns the ray from the near plane through a screen point [px].
    Ray ScreenPointToRay(Vec2 screen) const;
    // Returns the ray from the near plane through a viewport point.
    Ray ViewportPointToRay(Vec2 viewport) const;

    // The renderer camera (none without a render system).
    CameraId handle() const { return handle_; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    ~Camera() override;

private:
    friend class RenderSystem;
    void Release();
    RenderSystem* system_ = nullptr;  // set once tracked
    CameraId handle_;
};

}  // namespace sw
