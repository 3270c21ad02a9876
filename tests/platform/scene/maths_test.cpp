// The maths conventions the game depends on, as a table of known values.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/scene/math.h"

namespace sw {
namespace {

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}

TEST(MathsTest, EulerAnglesApplyZThenXThenYAndReadBackInZeroTo360) {
    struct Case {
        Vec3 euler;
        Vec3 forwardAfter;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}},     // yaw right
        {{0, -90, 0}, {-1, 0, 0}},   // yaw left
        {{90, 0, 0}, {0, -1, 0}},    // pitch down
        {{0, 0, 90}, {0, 0, 1}},     // roll keeps forward
        {{30, 90, 0}, {std::cos(30 * math::kDeg2Rad), -0.5f, 0}},  // pitch happens before yaw
    };
    for (const auto& c : cases) {
        Quat q = math::FromEuler(c.euler);
        ExpectNear(q * math::kForward, c.forwardAfter);
    }
    ExpectNear(math::ToEuler(math::FromEuler({0, -90, 0})), {0, 270, 0});
    ExpectNear(math::ToEuler(math::FromEuler({-30, 45, -10})), {330, 45, 350});
    ExpectNear(math::ToEuler(math::FromEuler({10, 20, 30})), {10, 20, 30});
    // Roll about z comes first: (0,0,90) turns right into up.
    ExpectNear(math::FromEuler({0, 0, 90}) * math::kRight, {0, 1, 0});
}

TEST(MathsTest, VectorSlerpInterpolatesDirectionByAngleAndLengthLinearly) {
    Vec3 a{1, 0, 0}, b{0, 0, 3};
    Vec3 mid = math::Slerp(a, b, 0.5f);
    EXPECT_NEAR(glm::length(mid), 2.0f, 1e-5f);
    ExpectNear(glm::normalize(mid), glm::normalize(Vec3{1, 0, 1}));
    ExpectNear(math::Slerp(a, b, 2.0f), b);  // clamped
    Vec3 over = math::SlerpUnclamped(a, b, 2.0f);  // 180° from a, length 5
    ExpectNear(over, {-5, 0, 0}, 1e-3f);
}

TEST(MathsTest, VectorSlerpOfNearlyParallelVectorsStaysFinite) {
    // Rounding leaves these a hair apart in angle with a cross product of exactly zero.
    Vec3 a{0, 4.5f, -4.5f}, b{0, 9, -9};
    for (float t : {0.25f, 0.5f, 2.0f}) {
        Vec3 v = math::SlerpUnclamped(a, b, t);
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << t;
        ExpectNear(v, a + (b - a) * t, 1e-4f);
    }
}

TEST(MathsTest, AnglesAndRotationHelpers) {
    EXPECT_NEAR(math::SignedAngle(math::kForward, math::kRight, math::kUp), 90.0f, 1e-4f);
    EXPECT_NEAR(math::SignedAngle(math::kForward, math::kLeft, math::kUp), -90.0f, 1e-4f);
    EXPECT_NEAR(math::Angle(Vec3{1, 0, 0}, Vec3{1, 1, 0}), 45.0f, 1e-4f);
    EXPECT_NEAR(math::DeltaAngle(350, 10), 20.0f, 1e-4f);
    EXPECT_NEAR(math::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);  // the shortest way
    Quat to = math::FromEuler({0, 90, 0});
    Quat step = math::RotateTowards(math::kIdentity, to, 30.0f);
    EXPECT_NEAR(math::Angle(math::kIdentity, step), 30.0f, 1e-3f);
    EXPECT_NEAR(math::Angle(math::RotateTowards(math::kIdentity, to, 120.0f), to), 0.0f, 1e-3f);
    ExpectNear(math::LookRotation({1, 0, 0}) * math::kForward, {1, 0, 0});
    ExpectNear(math::LookRotation({1, 0, 0}) * math::kUp, {0, 1, 0});
    ExpectNear(math::Normalized({1e-6f, 0, 0}), {0, 0, 0});
    ExpectNear(math::ClampLength({3, 4, 0}, 1), {0.6f, 0.8f, 0});
    ExpectNear(math::MoveTowards(Vec3{0, 0, 0}, Vec3{10, 0, 0}, 3), {3, 0, 0});
    ExpectNear(math::Reflect({1, -1, 0}, {0, 1, 0}), {1, 1, 0});
    Vec3 r = math::RotateTowards(Vec3{0, 0, 1}, Vec3{1, 0, 0}, math::kPi / 4, 0);
    ExpectNear(r, glm::normalize(Vec3{1, 0, 1}));
}

TEST(MathsTest, SmoothDampApproachesWithoutOvershoot) {
    float v = 0, x = 0;
    float prev = 0;
    for (int i = 0; i < 600; ++i) {
        x = math::SmoothDamp(x, 1.0f, v, 0.5f, 1.0f / 60);
        EXPECT_GE(x, prev);
        EXPECT_LE(x, 1.0f);
        prev = x;
    }
    EXPECT_NEAR(x, 1.0f, 1e-3f);
    // After one smoothing time a critically damped spring has covered most of the way.
    v = 0;
    x = 0;
    for (int i = 0; i < 30; ++i) x = math::SmoothDamp(x, 1.0f, v, 0.5f, 1.0f / 60);
    EXPECT_GT(x, 0.5f);
    EXPECT_LT(x, 0.8f);
}

}  // namespace
}  // namespace sw
