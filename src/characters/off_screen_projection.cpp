/*
 * Holds no state: ScreenPoint projects what ProjectionPoint returns, and the remaining functions
 * work on screen points.
 */
#include "characters/off_screen_projection.h"

#include <algorithm>

#include "core/utilitiess.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"

namespace sw {

// With the eye at the origin looking along +z, (2, 0, -10) has depth -10; taking off 1.01 times
// that depth gives (2, 0, 0.1), just in front.
Vec3 OffScreenProjection::ProjectionPoint(const Camera& camera, Vec3 point) {
    const Vec3 eye = camera.transform().position();
    const Vec3 forward = camera.transform().forward();
    const Vec3 v = point - eye;
    if (math::Length(v) > 0 && math::Dot(forward, math::Normalized(v)) > 0) return point;
    // Take the part along forward off (and a hair more), keeping the sideways direction.
    return eye + v - forward * math::Dot(v, forward) * 1.01f;
}

Vec3 OffScreenProjection::ScreenPoint(const Camera& camera, Vec3 point) {
    return camera.WorldToScreenPoint(ProjectionPoint(camera, point));
}

bool OffScreenProjection::StrictlyOnScreen(const Camera& camera, Vec3 s) {
    return s.x > 0 && s.x < camera.pixelWidth() && s.y > 0 && s.y < camera.pixelHeight();
}

float OffScreenProjection::ArrowAngle(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    if (d.x == 0 && d.y == 0) return 0;  // the same screen point: no direction
    return Utilitiess::GetAngleFromVectorFloat({d.x, d.y, 0});
}

// The two corners may come in either order: std::clamp needs a lower bound that isn't above the
// upper one, so min and max sort each axis first.
Vec2 OffScreenProjection::Clamp(Vec2 p, Vec2 downLeft, Vec2 upRight) {
    return {std::clamp(p.x, std::min(downLeft.x, upRight.x), std::max(downLeft.x, upRight.x)),
            std::clamp(p.y, std::min(downLeft.y, upRight.y), std::max(downLeft.y, upRight.y))};
}

}  // namespace sw
