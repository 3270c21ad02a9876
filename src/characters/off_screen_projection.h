#pragma once
// The screen arithmetic every off-screen indicator shares: a world point is projected
// through a camera (moved just in front of the camera plane when it lies behind, so its
// arrow still points the right way), tested against the screen, turned into an arrow
// angle and clamped into the box of the interface's two limit rectangles.

#include "platform/scene/math.h"

namespace sw {

class Camera;

struct OffScreenProjection {
    // Returns point, or, when it lies behind the camera, the point just in front of the
    // camera plane in the same direction [m, world].
    static Vec3 ProjectionPoint(const Camera& camera, Vec3 point);
    // Returns the screen point of ProjectionPoint(point) [px, origin bottom-left].
    static Vec3 ScreenPoint(const Camera& camera, Vec3 point);
    // Tells whether a screen point lies strictly inside the camera's screen (an edge is outside).
    static bool StrictlyOnScreen(const Camera& camera, Vec3 screen);
    // Returns the angle of the direction from `from` to `to` [deg, counter-clockwise from +x, 0..360).
    static float ArrowAngle(Vec3 from, Vec3 to);
    // Returns p clamped into the box spanned by downLeft and upRight [px].
    static Vec2 Clamp(Vec2 p, Vec2 downLeft, Vec2 upRight);
};

}  // namespace sw
