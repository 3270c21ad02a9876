#pragma once
// A keyframed curve of a value with 1 to 4 float components over clip time.
// Used by clips for every animated property and for authored root motion. Rotation curves hold
// unit quaternions (x, y, z, w) and interpolate as rotations (shortest way, renormalised).
// Each key says how the segment that starts at it interpolates: linear, step or smooth
// (cubic Hermite with automatic Catmull-Rom tangents, flat at the ends of open curves; a curve
// that closes a loop gets tangents across the seam). Call Finalize() after adding keys.
// Limits: keys are sampled by binary search; no authored tangents, no weighted keys.

#include <cstdint>
#include <vector>

#include "platform/animation/animation_types.h"
#include "platform/scene/math.h"

namespace sw {

// Where a time falls on a curve: the segment and its interpolation weights. Curves that share
// key times (tracks of one clip, usually) can share one located segment.
struct CurveSegment {
    uint32_t index = 0;  // the key the segment starts at (or the key held)
    bool hold = true;    // before the first key or after the last: the key's value
    float s = 0;         // [0..1] progress through the segment
    float w[4] = {1, 0, 0, 0};  // Hermite weights of (start value, start tangent, end value, end tangent)
};

class Curve {
public:
    struct Key {
        float time = 0;  // [s]
        Vec4 value{0};   // unused components are 0; rotations are (x, y, z, w)
        Interpolation interpolation = Interpolation::Linear;
        Vec4 tangent{0};  // [value/s] filled by Finalize for smooth segments
    };

    Curve() = default;
    // Makes an empty curve of 1..4 components; rotation curves hold quaternions.
    explicit Curve(int components, bool rotation = false);

    // Adds a key; keys may come in any order until Finalize sorts them.
    void AddKey(float time, const Vec4& value, Interpolation interpolation = Interpolation::Linear);
    // Adds a scalar key (component x).
    void AddKey(float time, float value, Interpolation interpolation = Interpolation::Linear);
    // Sorts the keys, keeps rotations in one hemisphere and computes tangents; cyclic curves
    // (a looping clip whose first and last keys match) get tangents across the seam.
    void Finalize(bool cyclic);

    // Returns the number of components (1..4; rotations 4).
    int components() const { return components_; }
    // Returns whether the curve holds rotations.
    bool rotation() const { return rotation_; }
    // Returns whether the curve has no key.
    bool empty() const { return keys_.empty(); }
    // Returns the keys in time order (after Finalize).
    const std::vector<Key>& keys() const { return keys_; }
    // Returns the time of the last key [s], 0 when empty.
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

    // Returns the value at time t [s]; before the first key the first value, after the last the
    // last value; an empty curve returns zero (identity for rotations).
    Vec4 Sample(float t) const;
    // Returns component x at time t [s].
    float SampleScalar(float t) const { return Sample(t).x; }
    // Returns the value at time t without renormalising rotations (callers that blend and
    // normalise afterwards skip the square root).
    Vec4 SampleRaw(float t) const { return Evaluate(Locate(t)); }
    // Finds the segment of time t [s].
    CurveSegment Locate(float t) const;
    // Returns the value (not renormalised) at a located segment; the segment must come from
    // this curve or one with the same key times.
    [[gnu::always_inline]] Vec4 Evaluate(const CurveSegment& seg) const {
        if (keys_.empty()) return rotation_ ? Vec4{0, 0, 0, 1} : Vec4{0};
        const Key& a = keys_[seg.index];
        if (seg.hold) return a.value;
        const Key& b = keys_[seg.index + 1];
        switch (a.interpolation) {
            case Interpolation::Step: return a.value;
            case Interpolation::Linear: return a.value + (b.value - a.value) * seg.s;
            case Interpolation::Smooth: return seg.w[0] * a.value + seg.w[1] * a.tangent + seg.w[2] * b.value + seg.w[3] * b.tangent;
        }
        return a.value;
    }

private:
    std::vector<Key> keys_;
    int components_ = 1;
    bool rotation_ = false;
    float uniformStep_ = 0;  // > 0 when keys are evenly spaced: segments are found by division
};

}  // namespace sw
