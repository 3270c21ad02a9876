#include "platform/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr float kSeamTolerance = 1e-4f;

Vec4 Hermite(const Vec4& p0, const Vec4& m0, const Vec4& p1, const Vec4& m1, float h, float s) {
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    return h00 * p0 + (h10 * h) * m0 + h01 * p1 + (h11 * h) * m1;
}

Vec4 NormalizeRotation(const Vec4& q) {
    float len2 = glm::dot(q, q);
    if (len2 < 1e-12f) return Vec4{0, 0, 0, 1};
    return q * (1.0f / std::sqrt(len2));
}

bool NearlyEqual(const Vec4& a, const Vec4& b) {
    Vec4 d = glm::abs(a - b);
    return std::max(std::max(d.x, d.y), std::max(d.z, d.w)) <= kSeamTolerance;
}

}  // namespace

Curve::Curve(int components, bool rotation)
    : components_(rotation ? 4 : std::clamp(components, 1, 4)), rotation_(rotation) {}

void Curve::AddKey(float time, const Vec4& value, Interpolation interpolation) {
    Key k;
    k.time = time;
    k.value = value;
    for (int c = components_; c < 4; ++c) k.value[c] = 0.0f;
    k.interpolation = interpolation;
    keys_.push_back(k);
}

void Curve::AddKey(float time, float value, Interpolation interpolation) {
    AddKey(time, Vec4{value, 0, 0, 0}, interpolation);
}

void Curve::Finalize(bool cyclic) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    if (rotation_) {
        for (size_t i = 0; i < keys_.size(); ++i) {
            keys_[i].value = NormalizeRotation(keys_[i].value);
            if (i > 0 && glm::dot(keys_[i].value, keys_[i - 1].value) < 0.0f) keys_[i].value = -keys_[i].value;
        }
    }
    size_t n = keys_.size();
    for (auto& k : keys_) k.tangent = Vec4{0};
    if (n < 2) return;
    for (size_t i = 1; i + 1 < n; ++i) {
        float dt = keys_[i + 1].time - keys_[i - 1].time;
        if (dt > 0) keys_[i].tangent = (keys_[i + 1].value - keys_[i - 1].value) / dt;
    }
    bool seam = cyclic && n >= 3 && NearlyEqual(keys_.front().value, keys_.back().value);
    if (seam) {
        float dt = (keys_[1].time - keys_[0].time) + (keys_[n - 1].time - keys_[n - 2].time);
        if (dt > 0) {
            Vec4 m = (keys_[1].value - keys_[n - 2].value) / dt;
            keys_.front().tangent = m;
            keys_.back().tangent = m;
        }
    }
}

Vec4 Curve::Sample(float t) const {
    if (keys_.empty()) return rotation_ ? Vec4{0, 0, 0, 1} : Vec4{0};
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // First key strictly after t; the segment starts one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float v, const Key& k) { return v < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float h = b.time - a.time;
    float s = h > 0 ? (t - a.time) / h : 1.0f;
    Vec4 v;
    switch (a.interpolation) {
        case Interpolation::Step: return a.value;
        case Interpolation::Linear: v = a.value + (b.value - a.value) * s; break;
        case Interpolation::Smooth: v = Hermite(a.value, a.tangent, b.value, b.tangent, h, s); break;
    }
    return rotation_ ? NormalizeRotation(v) : v;
}

}  // namespace sw
