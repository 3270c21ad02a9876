#pragma once
// Camera maths: projection, world <-> screen and viewport points, rays through screen points.
// A plain value, computed from a pose and the camera's settings, so that game code can project
// with this frame's camera pose during its updates (the renderer uses the same maths when drawing).
//
// Screen points are output pixels, origin bottom-left, y up; viewport points are 0..1 of the
// camera's viewport rectangle; the z of a projected point is the distance along the camera's
// forward axis [m] (negative behind the camera).

#include "platform/render/render_types.h"

namespace sw {

class CameraProjection {
public:
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};       // the camera looks along its +z
    float fieldOfView = 60.0f;       // vertical [deg]
    float nearClip = 0.3f;           // [m]
    float farClip = 1000.0f;         // [m]
    bool orthographic = false;
    float orthographicSize = 5.0f;   // half the view height [m]
    Vec2 pixelOrigin{0, 0};          // bottom-left of the viewport rectangle [px]
    Vec2 pixelSize{540, 960};        // size of the viewport rectangle [px, > 0]

    // Returns a projection for a camera at a pose drawing into an output of outputSize pixels.
    static CameraProjection Make(const CameraDesc& desc, const Vec3& position, const Quat& rotation,
                                 Vec2 outputSize);

    // Returns width / height of the viewport rectangle.
    float aspect() const;
    // Returns the viewport rectangle's width [px].
    float pixelWidth() const { return pixelSize.x; }
    // Returns the viewport rectangle's height [px].
    float pixelHeight() const { return pixelSize.y; }
    Vec3 forward() const;
    Vec3 up() const;
    Vec3 right() const;

    // Returns the world-to-view matrix (OpenGL convention: the camera looks down view -z).
    Mat4 View() const;
    // Returns the view-to-clip matrix (OpenGL clip space, depth -1..1).
    Mat4 Projection() const;
    // Returns Projection() * View().
    Mat4 ViewProjection() const;

    // Projects a world point to the viewport: x, y in 0..1 inside the view, z = depth along forward [m].
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // Returns the world point at viewport (x, y) and depth z along forward [m].
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    // Projects a world point to screen pixels; z = depth along forward [m].
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // Returns the world point at screen (x, y) [px] and depth z along forward [m].
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // Converts between screen pixels and viewport units (z passes through).
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // Returns the ray from the near plane through a viewport point (x, y in 0..1).
    Ray ViewportPointToRay(Vec2 viewport) const;
    // Returns the ray from the near plane through a screen point [px].
    Ray ScreenPointToRay(Vec2 screen) const;
};

}  // namespace sw
