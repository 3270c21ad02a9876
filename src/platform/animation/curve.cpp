/*
 * Collects keyframes and finds where a time falls between them. AddKey takes keys in any order;
 * Finalize then sorts them, aligns rotation signs and derives the tangents and even spacing that
 * Locate and Evaluate rely on, so it has to run after the last key and before sampling. Sample
 * chains Locate and Evaluate, then brings rotations back to unit length.
 */
#include "platform/animation/curve.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr float kSeamTolerance = 1e-4f;

Vec4 NormalizeRotation(const Vec4& q) {
    float len2 = glm::dot(q, q);
    // The limit is on the squared length: a quaternion shorter than 1e-6 becomes the identity
    // instead of being divided by almost zero.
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
    // NearlyEqual compares all four components, so leftovers in unused ones would upset the seam
    // test.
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
            // q and -q are the same rotation; flipping the sign makes the blend between neighbours
            // take the short way.
            if (i > 0 && glm::dot(keys_[i].value, keys_[i - 1].value) < 0.0f) keys_[i].value = -keys_[i].value;
        }
    }
    size_t n = keys_.size();
    for (auto& k : keys_) k.tangent = Vec4{0};
    uniformStep_ = 0;
    if (n < 2) return;
    float step = (keys_.back().time - keys_.front().time) / static_cast<float>(n - 1);
    bool uniform = step > 0;
    for (size_t i = 1; i < n && uniform; ++i)
        uniform = std::fabs((keys_[i].time - keys_[0].time) - step * static_cast<float>(i)) <= 1e-5f * std::max(1.0f, keys_.back().time);
    if (uniform) uniformStep_ = step;
    for (size_t i = 1; i + 1 < n; ++i) {
        float dt = keys_[i + 1].time - keys_[i - 1].time;
        // Keys 0, 1, 4 at 0, 1, 2 s give the middle one a tangent of (4 - 0) / 2 = 2.
        if (dt > 0) keys_[i].tangent = (keys_[i + 1].value - keys_[i - 1].value) / dt;
    }
    bool seam = cyclic && n >= 3 && NearlyEqual(keys_.front().value, keys_.back().value);
    if (seam) {
        float dt = (keys_[1].time - keys_[0].time) + (keys_[n - 1].time - keys_[n - 2].time);
        if (dt > 0) {
            // The slope across the seam runs from the second-last key to the second, and both ends
            // share it.
            Vec4 m = (keys_[1].value - keys_[n - 2].value) / dt;
            keys_.front().tangent = m;
            keys_.back().tangent = m;
        }
    }
}

Vec4 Curve::Sample(float t) const {
    Vec4 v = SampleRaw(t);
    return rotation_ ? NormalizeRotation(v) : v;
}

CurveSegment Curve::Locate(float t) const {
    CurveSegment seg;
    size_t n = keys_.size();
    if (n <= 1 || t <= keys_.front().time) return seg;
    if (t >= keys_.back().time) {
        seg.index = static_cast<uint32_t>(n - 1);
        return seg;
    }
    size_t i;
    if (uniformStep_ > 0) {
        // Rounding can put the quotient one segment off, which the next lines correct. The cap n -
        // 2 keeps a key after the chosen one.
        i = std::min(static_cast<size_t>((t - keys_.front().time) / uniformStep_), n - 2);
        if (keys_[i].time > t && i > 0) --i;  // rounding near a key
        else if (keys_[i + 1].time <= t && i + 2 < n) ++i;
    } else {
        // First key strictly after t; the segment starts one before it.
        auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const Key& k) { return v < k.time; });
        i = static_cast<size_t>(it - keys_.begin()) - 1;
    }
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    float h = b.time - a.time;
    float s = h > 0 ? (t - a.time) / h : 1.0f;
    float s2 = s * s, s3 = s2 * s;
    seg.index = static_cast<uint32_t>(i);
    seg.hold = false;
    seg.s = s;
    // Tangents are per second, so their weights are scaled by h: s = 0.5 and h = 0.2 give 0.5,
    // 0.025, 0.5, -0.025.
    seg.w[0] = 2 * s3 - 3 * s2 + 1;
    seg.w[1] = (s3 - 2 * s2 + s) * h;
    seg.w[2] = -2 * s3 + 3 * s2;
    seg.w[3] = (s3 - s2) * h;
    return seg;
}

}  // namespace sw
