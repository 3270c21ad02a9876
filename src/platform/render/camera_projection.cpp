/*
 * Builds a projection from camera settings and a pose, and converts points between world, viewport
 * and screen space. The conversions between world and viewport work directly in camera space,
 * where +z is forward, instead of going through the matrices, so a change to one form must be
 * matched in the other. The screen variants add only the origin and size of the viewport
 * rectangle, and rays start on the near plane.
 */
#include "platform/render/camera_projection.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace sw {

CameraProjection CameraProjection::Make(const CameraDesc& desc, const Vec3& position, const Quat& rotation,
                                        Vec2 outputSize) {
    CameraProjection p;
    p.position = position;
    p.rotation = rotation;
    // The limits keep tan(fov / 2) away from 0 and from infinity. The next two keep near above
    // zero and far beyond near, as the perspective matrix divides by their difference.
    p.fieldOfView = std::clamp(desc.fieldOfView, 1.0f, 179.0f);
    p.nearClip = std::max(desc.nearClip, 1e-4f);
    p.farClip = std::max(desc.farClip, p.nearClip + 1e-3f);
    p.orthographic = desc.orthographic;
    p.orthographicSize = desc.orthographicSize;
    p.pixelOrigin = {desc.viewport.x * outputSize.x, desc.viewport.y * outputSize.y};
    // At least one pixel per side keeps aspect() and ScreenToViewportPoint from dividing by zero.
    p.pixelSize = {std::max(1.0f, desc.viewport.z * outputSize.x), std::max(1.0f, desc.viewport.w * outputSize.y)};
    return p;
}

float CameraProjection::aspect() const { return pixelSize.x / std::max(pixelSize.y, 1.0f); }
Vec3 CameraProjection::forward() const { return rotation * Vec3{0, 0, 1}; }
Vec3 CameraProjection::up() const { return rotation * Vec3{0, 1, 0}; }
Vec3 CameraProjection::right() const { return rotation * Vec3{1, 0, 0}; }

Mat4 CameraProjection::View() const {
    // Camera space has +z forward; OpenGL eye space looks down -z, so flip z.
    Mat4 cameraToWorld = glm::translate(Mat4{1.0f}, position) * glm::mat4_cast(glm::normalize(rotation));
    Mat4 flip = glm::scale(Mat4{1.0f}, Vec3{1, 1, -1});
    // A point 5 m straight ahead has z = 5 in camera space and leaves here with z = -5.
    return flip * glm::inverse(cameraToWorld);
}

Mat4 CameraProjection::Projection() const {
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(fieldOfView * math::kDeg2Rad, aspect(), nearClip, farClip);
}

Mat4 CameraProjection::ViewProjection() const { return Projection() * View(); }

Vec3 CameraProjection::WorldToViewportPoint(const Vec3& world) const {
    Vec3 local = glm::inverse(glm::normalize(rotation)) * (world - position);
    float depth = local.z;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        return {0.5f + 0.5f * local.x / w, 0.5f + 0.5f * local.y / h, depth};
    }
    // Perspective divide by the depth; points behind the camera mirror as the usual projection does.
    float t = std::tan(0.5f * fieldOfView * math::kDeg2Rad);
    // Only the divisor is kept off zero; the returned depth is the real one. With a 90 degree
    // field of view (t = 1) and aspect 0.5, the local point (1, 2, 4) gives 1 / (4 * 0.5) = 0.5
    // and 2 / 4 = 0.5, so viewport (0.75, 0.75).
    float d = std::fabs(depth) < 1e-6f ? 1e-6f : depth;
    float ndcX = local.x / (d * t * aspect());
    float ndcY = local.y / (d * t);
    return {0.5f + 0.5f * ndcX, 0.5f + 0.5f * ndcY, depth};
}

Vec3 CameraProjection::ViewportToWorldPoint(const Vec3& v) const {
    float ndcX = v.x * 2.0f - 1.0f, ndcY = v.y * 2.0f - 1.0f;
    Vec3 local;
    if (orthographic) {
        float h = orthographicSize, w = h * aspect();
        local = {ndcX * w, ndcY * h, v.z};
    } else {
        float t = std::tan(0.5f * fieldOfView * math::kDeg2Rad);
        // The view widens in proportion to depth, so at depth 0 all viewport points fall on the
        // camera position.
        local = {ndcX * v.z * t * aspect(), ndcY * v.z * t, v.z};
    }
    return position + glm::normalize(rotation) * local;
}

Vec3 CameraProjection::ScreenToViewportPoint(const Vec3& s) const {
    return {(s.x - pixelOrigin.x) / pixelSize.x, (s.y - pixelOrigin.y) / pixelSize.y, s.z};
}

Vec3 CameraProjection::ViewportToScreenPoint(const Vec3& v) const {
    return {pixelOrigin.x + v.x * pixelSize.x, pixelOrigin.y + v.y * pixelSize.y, v.z};
}

Vec3 CameraProjection::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 CameraProjection::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray CameraProjection::ViewportPointToRay(Vec2 v) const {
    Vec3 nearPoint = ViewportToWorldPoint({v.x, v.y, nearClip});
    if (orthographic) return Ray{nearPoint, forward()};
    // In perspective the ray continues the line from the eye through the near point; the
    // orthographic rays above are all parallel.
    return Ray{nearPoint, glm::normalize(nearPoint - position)};
}

Ray CameraProjection::ScreenPointToRay(Vec2 s) const {
    // The zero depth is discarded, as ViewportPointToRay puts in nearClip.
    Vec3 v = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({v.x, v.y});
}

}  // namespace sw
