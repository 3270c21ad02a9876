// Camera maths: known projections, round trips between world, viewport and screen points,
// rays through screen points, and agreement with the matrices the GPU uses.
#include <gtest/gtest.h>

#include "platform/render/camera_projection.h"

namespace sw {
namespace {

// Checks the mapping between world, viewport and screen points without a renderer. At builds a
// perspective camera from a position and Euler angles in degrees, and ExpectNear compares vectors
// one component at a time. The first tests use values that can be worked out by hand; later ones
// check round trips, agreement with the view-projection matrix, and rays. Throughout, the z of a
// projected point is its distance along the camera's forward axis, not a normalised depth.
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

CameraProjection At(Vec3 position, Vec3 euler, float fov = 60, Vec2 pixels = {540, 960}) {
    CameraDesc d;
    d.fieldOfView = fov;
    return CameraProjection::Make(d, position, math::FromEuler(euler), pixels);
}

TEST(CameraProjection, KnownPointsLandWhereTheFieldOfViewSays) {
    // 90 degrees vertical over a square view: 45 degrees up or right reaches the edge.
    CameraProjection p = At({0, 0, 0}, {0, 0, 0}, 90, {100, 100});
    ExpectNear(p.WorldToScreenPoint({0, 0, 10}), {50, 50, 10});
    // At 90 degrees the half-height at depth 10 is 10 * tan(45) = 10, so x = 10 maps to 0.5 + 0.5
    // * 10 / 10 = 1.
    ExpectNear(p.WorldToViewportPoint({10, 0, 10}), {1, 0.5f, 10});
    ExpectNear(p.WorldToViewportPoint({0, -10, 10}), {0.5f, 0, 10});
    // A wide view: the horizontal reach grows with the aspect ratio.
    CameraProjection wide = At({0, 0, 0}, {0, 0, 0}, 90, {200, 100});
    // With an aspect ratio of 2 the half-width at depth 10 is 20, giving 0.5 + 0.5 * 10 / 20 =
    // 0.75.
    ExpectNear(wide.WorldToViewportPoint({10, 0, 10}), {0.75f, 0.5f, 10});
    // Turned right by 90 degrees, the camera looks along +x.
    CameraProjection turned = At({0, 0, 0}, {0, 90, 0}, 90, {100, 100});
    ExpectNear(turned.WorldToScreenPoint({7, 0, 0}), {50, 50, 7});
    ExpectNear(turned.forward(), {1, 0, 0});
}

TEST(CameraProjection, PointsBehindTheCameraHaveNegativeDepth) {
    CameraProjection p = At({0, 2, 0}, {0, 0, 0});
    EXPECT_LT(p.WorldToScreenPoint({0, 2, -5}).z, 0);
    EXPECT_GT(p.WorldToScreenPoint({0, 2, 5}).z, 0);
}

TEST(CameraProjection, WorldScreenAndViewportPointsRoundTrip) {
    struct Case {
        Vec3 position, euler;
        bool orthographic;
    };
    // The poses include roll, a yaw past 180 degrees, a camera looking straight down, and an
    // orthographic view.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, false},
        {{3, 8, -6}, {35, 20, 0}, false},
        {{-2, 1, 4}, {-10, 200, 15}, false},
        {{0, 20, 0}, {90, 0, 0}, false},
        {{1, 5, -3}, {30, -45, 0}, true},
    };
    const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 9}, {10, -3, 2}};
    for (const Case& c : cases) {
        CameraDesc d;
        d.orthographic = c.orthographic;
        d.orthographicSize = 6;
        CameraProjection p = CameraProjection::Make(d, c.position, math::FromEuler(c.euler), {540, 960});
        for (const Vec3& w : points) {
            Vec3 s = p.WorldToScreenPoint(w);
            // The first pose sits at the origin, so the point {0, 0, 0} has depth 0 and is skipped
            // there.
            if (s.z <= p.nearClip) continue;  // behind: not invertible the same way
            ExpectNear(p.ScreenToWorldPoint(s), w, 2e-3f);
            ExpectNear(p.ViewportToWorldPoint(p.WorldToViewportPoint(w)), w, 2e-3f);
            ExpectNear(p.ScreenToViewportPoint(s), p.WorldToViewportPoint(w), 1e-4f);
        }
    }
}

TEST(CameraProjection, ViewportPointsMatchTheGpuMatrices) {
    CameraProjection p = At({2, 6, -8}, {25, 15, 0}, 55, {540, 960});
    const Mat4 vp = p.ViewProjection();
    for (Vec3 w : {Vec3{0, 0, 0}, Vec3{3, 1, 2}, Vec3{-2, 4, 6}}) {
        Vec4 clip = vp * Vec4{w, 1};
        // The divide by w yields -1 to 1 across the view; the checks below rescale that to the
        // viewport's 0 to 1.
        Vec3 ndc = Vec3{clip} / clip.w;
        Vec3 v = p.WorldToViewportPoint(w);
        EXPECT_NEAR(v.x, ndc.x * 0.5f + 0.5f, 1e-4f);
        EXPECT_NEAR(v.y, ndc.y * 0.5f + 0.5f, 1e-4f);
        EXPECT_NEAR(v.z, clip.w, 1e-3f) << "perspective w is the depth along forward";
    }
}

TEST(CameraProjection, RayThroughTheScreenCentreRunsAlongForward) {
    CameraProjection p = At({1, 7, -4}, {40, 30, 0});
    Ray r = p.ScreenPointToRay({p.pixelWidth() / 2, p.pixelHeight() / 2});
    ExpectNear(r.direction, p.forward(), 1e-4f);
    // Rays start on the near plane, not at the camera's position.
    ExpectNear(r.origin, p.position + p.forward() * p.nearClip, 1e-3f);
}

TEST(CameraProjection, RayThroughAProjectedPointPassesThroughIt) {
    CameraProjection p = At({0, 10, -10}, {45, 0, 0});
    Vec3 target{3, 0, 2};
    Vec3 s = p.WorldToScreenPoint(target);
    Ray r = p.ScreenPointToRay({s.x, s.y});
    Vec3 toTarget = target - r.origin;
    // Projecting toTarget onto the direction gives the ray's nearest point to the target. The two
    // coincide only if the ray passes through it, and the dot product is a distance only while the
    // direction has unit length.
    Vec3 closest = r.GetPoint(glm::dot(toTarget, r.direction));
    ExpectNear(closest, target, 2e-3f);
}

TEST(CameraProjection, ViewportRectangleSetsPixelSizeAndOrigin) {
    CameraDesc d;
    // The rectangle is in fractions of the output: 0.5 * 800 = 400 wide and 0.5 * 600 = 300 high.
    // Its centre is at (0.5 + 0.25) * 800 = 600 and (0.25 + 0.25) * 600 = 300, so screen points
    // count from the corner of the whole output, not of the rectangle.
    d.viewport = {0.5f, 0.25f, 0.5f, 0.5f};
    CameraProjection p = CameraProjection::Make(d, {0, 0, 0}, math::kIdentity, {800, 600});
    EXPECT_FLOAT_EQ(p.pixelWidth(), 400);
    EXPECT_FLOAT_EQ(p.pixelHeight(), 300);
    EXPECT_FLOAT_EQ(p.aspect(), 400.0f / 300.0f);
    // The view's centre is at the rectangle's centre on the screen.
    ExpectNear(p.WorldToScreenPoint({0, 0, 5}), {600, 300, 5});
}

}  // namespace
}  // namespace sw
