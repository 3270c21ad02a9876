#pragma once
// The engine's maths: GLM types under our names, plus the helpers the game uses.
// Conventions (see docs/architecture.md, "Maths"):
//  - +x right, +y up, +z forward; a positive yaw turns forward toward right.
//  - Euler angles in degrees, applied about z, then x, then y; read back in [0, 360).
//  - Angles in helper names are degrees unless the parameter says radians.
// Game code includes this header, never <glm/...>.

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>

namespace sw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;
using IVec2 = glm::ivec2;

// An RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline const Vec3 kZero{0, 0, 0};
inline const Vec3 kOne{1, 1, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kDown{0, -1, 0};
inline const Vec3 kRight{1, 0, 0};
inline const Vec3 kLeft{-1, 0, 0};
inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kBack{0, 0, -1};
inline const Quat kIdentity{1, 0, 0, 0};

// Clamps v into [0, 1].
float Clamp01(float v);
// Interpolates a → b by t clamped to [0, 1].
float Lerp(float a, float b, float t);
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
Vec3 LerpUnclamped(const Vec3& a, const Vec3& b, float t);
// Moves current toward target by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

// Returns v scaled to length 1; vectors shorter than 1e-5 become zero.
Vec3 Normalized(const Vec3& v);
// Returns v shortened to at most maxLength.
Vec3 ClampLength(const Vec3& v, float maxLength);
float Length(const Vec3& v);
float Distance(const Vec3& a, const Vec3& b);
float Dot(const Vec3& a, const Vec3& b);
Vec3 Cross(const Vec3& a, const Vec3& b);
// Reflects direction d on the plane with normal n (n of length 1).
Vec3 Reflect(const Vec3& d, const Vec3& n);
// Unsigned angle between two vectors [deg, 0..180].
float Angle(const Vec3& from, const Vec3& to);
// Angle from → to about axis [deg, -180..180]; with axis up, a turn to the right is positive.
float SignedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);

// Spherical interpolation of vectors: direction by angle, length linearly. Factor clamped to [0, 1].
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
// Same, with the factor not clamped (t > 1 overshoots).
Vec3 SlerpUnclamped(const Vec3& a, const Vec3& b, float t);
// Turns current toward target by at most maxRadians and changes its length by at most maxLengthDelta.
Vec3 RotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxLengthDelta);

// Rotation from Euler angles [deg]: about z, then x, then y.
Quat FromEuler(const Vec3& degrees);
// Euler angles [deg, each in [0, 360)] of a rotation, inverse of FromEuler.
Vec3 ToEuler(const Quat& q);
// Rotation that looks along forward with the given up; identity for a zero forward.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3{0, 1, 0});
// Rotation of angle [deg] about axis.
Quat AngleAxis(float degrees, const Vec3& axis);
// Spherical interpolation of rotations, factor clamped to [0, 1], shortest way.
Quat Slerp(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation of rotations, factor clamped to [0, 1], shortest way.
Quat Lerp(const Quat& a, const Quat& b, float t);
// Turns from toward to by at most maxDegrees.
Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees);
// Angle between two rotations [deg, 0..180].
float Angle(const Quat& a, const Quat& b);

// Shortest difference target − current in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Interpolates angles [deg] by the shortest way; factor clamped to [0, 1].
float LerpAngle(float a, float b, float t);

// Critically damped spring toward target; smoothTime [s, > 0] is the time to reach it roughly.
// velocity is the spring's state, kept by the caller between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

}  // namespace math
}  // namespace sw
