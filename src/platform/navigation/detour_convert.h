#pragma once
// Conversions between our maths and Detour's float triples. Private to the Detour backend.

#include "platform/scene/math.h"

namespace sw::detour {

inline Vec3 ToVec3(const float* v) { return {v[0], v[1], v[2]}; }

inline void FromVec3(const Vec3& v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// A float triple holding a Vec3, for Detour calls taking const float*.
struct Float3 {
    float v[3];
    explicit Float3(const Vec3& p) : v{p.x, p.y, p.z} {}
    operator const float*() const { return v; }
    operator float*() { return v; }
};

}  // namespace sw::detour
