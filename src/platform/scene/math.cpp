/*
 * Implements the engine's vector, quaternion and angle helpers on top of GLM. The functions keep
 * no state; SmoothDamp's velocity lives with its caller. Degenerate input is mostly caught before
 * a division: short vectors fall back to zero, identity or a linear blend, and cosines are clamped
 * before acos so that rounding cannot yield NaN. The clamped interpolations and the turn-towards
 * functions are built on the simpler helpers above them.
 */
#include "platform/scene/math.h"

#include <algorithm>
#include <cmath>

namespace sw::math {

namespace {
constexpr float kEpsilonNormal = 1e-5f;
constexpr float kEpsilonSqrt = 1e-15f;

float Repeat360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;  // fmod of tiny negatives rounds up to 360
    return r;
}
}  // namespace

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * t; }

float MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself lets repeated steps land exactly: from 2 toward 10 by 3 gives 5, 8,
    // 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDistance is negative, where the division below would otherwise
    // be by zero.
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

Vec3 Normalized(const Vec3& v) {
    float len = glm::length(v);
    return len > kEpsilonNormal ? v / len : Vec3{0, 0, 0};
}

Vec3 ClampLength(const Vec3& v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0.0f ? v * (maxLength / len) : v;
}

float Length(const Vec3& v) { return glm::length(v); }
float Distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float Dot(const Vec3& a, const Vec3& b) { return glm::dot(a, b); }
Vec3 Cross(const Vec3& a, const Vec3& b) { return glm::cross(a, b); }
Vec3 Reflect(const Vec3& d, const Vec3& n) { return d - 2.0f * glm::dot(d, n) * n; }

float Angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < kEpsilonSqrt) return 0.0f;
    float c = std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(c) * kRad2Deg;
}

// The axis decides only the sign; the size is the full angle between the vectors, not one
// projected onto the plane across the axis. From +z to +x the cross product is +y, so with axis up
// the result is +90.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    // With +y up, turning +z toward +x (a yaw to the right) is positive.
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0.0f ? -a : a;
}

// Length and direction are interpolated apart: from (2, 0, 0) to (0, 0, 4) at t = 0.5 the length
// is 3 and the direction is turned 45 degrees, giving about (2.12, 0, 2.12).
Vec3 SlerpUnclamped(const Vec3& a, const Vec3& b, float t) {
    float la = glm::length(a), lb = glm::length(b);
    float len = la + (lb - la) * t;
    if (la < kEpsilonNormal || lb < kEpsilonNormal) return LerpUnclamped(a, b, t);
    Vec3 da = a / la, db = b / lb;
    float c = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    float omega = std::acos(c);
    if (omega < 1e-6f) return da * len;
    Vec3 axis;
    // Nearly opposite directions have a cross product too small to give an axis. The 0.9 test
    // picks a helper axis that is not close to da.
    if (c < -0.999999f) {
        // Opposite directions: any perpendicular axis will do; pick one stably.
        axis = std::fabs(da.x) < 0.9f ? glm::normalize(glm::cross(da, Vec3{1, 0, 0}))
                                      : glm::normalize(glm::cross(da, Vec3{0, 1, 0}));
    } else {
        // Nearly parallel directions can leave acos above the cut-off with a zero cross product.
        const Vec3 cross = glm::cross(da, db);
        const float lc = glm::length(cross);
        if (lc < 1e-6f) return LerpUnclamped(a, b, t);
        axis = cross / lc;
    }
    Vec3 dir = glm::angleAxis(omega * t, axis) * da;
    return dir * len;
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < kEpsilonNormal || lt < kEpsilonNormal) return MoveTowards(current, target, maxLengthDelta);
    Vec3 dc = current / lc, dt = target / lt;
    float c = std::clamp(glm::dot(dc, dt), -1.0f, 1.0f);
    float omega = std::acos(c);
    float len = MoveTowards(lc, lt, maxLengthDelta);
    // Once the remaining angle fits in the step, the target direction is used exactly, though the
    // length may still be on its way.
    if (omega <= maxRadians || omega < 1e-6f) return dt * len;
    Vec3 axis = c < -0.999999f ? (std::fabs(dc.x) < 0.9f ? glm::normalize(glm::cross(dc, Vec3{1, 0, 0}))
                                                        : glm::normalize(glm::cross(dc, Vec3{0, 1, 0})))
                               : glm::normalize(glm::cross(dc, dt));
    return (glm::angleAxis(maxRadians, axis) * dc) * len;
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, Normalized(axis));
}

Quat FromEuler(const Vec3& d) {
    Quat qx = glm::angleAxis(d.x * kDeg2Rad, Vec3{1, 0, 0});
    Quat qy = glm::angleAxis(d.y * kDeg2Rad, Vec3{0, 1, 0});
    Quat qz = glm::angleAxis(d.z * kDeg2Rad, Vec3{0, 0, 1});
    // Quaternion products apply right to left, so z acts first and y last.
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& q) {
    Mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; for R = Ry Rx Rz: m12 = -sin x, m02 = sin y cos x, m22 = cos y cos x,
    // m10 = cos x sin z, m11 = cos x cos z.
    float m12 = m[2][1];
    float x, y, z;
    // Beyond this limit, within about 0.06 degrees of vertical, cos x is so near zero that the
    // atan2 arguments below would be mostly rounding error.
    if (std::fabs(m12) < 0.9999995f) {
        x = std::asin(std::clamp(-m12, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        x = m12 < 0 ? kPi / 2 : -kPi / 2;
        // Yaw and roll turn about the same line here, so only their combination can be recovered.
        // Angles (90, 30, 10) read back as about (90, 20, 0), which is the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Repeat360(x * kRad2Deg), Repeat360(y * kRad2Deg), Repeat360(z * kRad2Deg)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 f = Normalized(forward);
    if (f == Vec3{0, 0, 0}) return kIdentity;
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilonNormal) {
        // Forward parallel to up: choose any right axis.
        r = glm::cross(std::fabs(f.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0}, f);
    }
    r = glm::normalize(r);
    // Up is rebuilt from forward and right, so the given up need not be perpendicular to forward.
    Vec3 u = glm::cross(f, r);
    Mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Quat Slerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    // q and -q are the same rotation; flipping the sign when the dot product is negative takes the
    // shorter arc.
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    return glm::normalize(glm::slerp(a, bb, t));
}

Quat Lerp(const Quat& a, const Quat& b, float t) {
    t = Clamp01(t);
    Quat bb = glm::dot(a, b) < 0.0f ? -b : b;
    Quat r{a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t};
    return glm::normalize(r);
}

float Angle(const Quat& a, const Quat& b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the factor 2. Angles below about 0.16
    // degrees come back as 0, and RotateTowards then snaps to its target.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, the factor is 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    // From 350 to 10, fmod gives -340 and this makes it 20. From 10 to 350, 340 becomes -20 on the
    // next line.
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x: at x = 1 it gives 0.3683 against 0.3679. From 0 toward 10
    // at rest, with smoothTime 1 and deltaTime 0.5, the result is about 2.63 and the velocity
    // about 7.37.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    // The speed limit works by pulling the goal closer, so the overshoot test below compares with
    // the saved original instead.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((original - current > 0.0f) == (out > original)) {
        out = original;
        velocity = deltaTime > 0.0f ? (out - original) / deltaTime : 0.0f;
    }
    return out;
}

}  // namespace sw::math
