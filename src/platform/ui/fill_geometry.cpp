/*
 * Computes which part of a rectangle and its texture coordinates a partial fill leaves visible.
 * LinearFill returns a smaller rectangle, while RadialFill returns fan vertices built on the
 * square [-1, 1]² and stretched onto the real rectangle by Place. Both are pure functions of their
 * arguments and cut positions and uvs by the same share, so the texture is cropped rather than
 * squeezed.
 */
#include "platform/ui/fill_geometry.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Start direction of a radial fill [deg, counter-clockwise from +x].
float StartAngle(FillOrigin origin) {
    switch (origin) {
        case FillOrigin::Bottom: return 270.0f;
        case FillOrigin::Right: return 0.0f;
        case FillOrigin::Top: return 90.0f;
        case FillOrigin::Left: return 180.0f;
    }
    return 90.0f;
}

// std::fmod keeps the sign of its argument, so negative results are lifted: -45 becomes 315.
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// The point of the square [-1, 1]² 's rim in direction deg.
Vec2 RimPoint(float deg) {
    const float rad = deg * math::kDeg2Rad;
    const Vec2 d{std::cos(rad), std::sin(rad)};
    // The larger component is at least about 0.707 for a unit vector, so the division is never by
    // zero.
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    return d / m;
}

UiVertex Place(const FillRect& r, Vec2 unit) {
    const Vec2 t = (unit + Vec2{1, 1}) * 0.5f;  // 0..1 across the rectangle
    return {r.min + (r.max - r.min) * t, r.uvMin + (r.uvMax - r.uvMin) * t};
}

}  // namespace

FillRect LinearFill(const FillRect& rect, FillMethod method, FillOrigin origin, float amount) {
    amount = math::Clamp01(amount);
    FillRect out = rect;
    if (method == FillMethod::Horizontal) {
        // Origins of the other axis are accepted too: Top acts as Right here and Bottom as Left.
        // From the right, x 0..200 at 0.25 keeps 150..200 and uv 0.75..1.
        const bool fromRight = origin == FillOrigin::Right || origin == FillOrigin::Top;
        const float w = (rect.max.x - rect.min.x) * amount;
        const float uw = (rect.uvMax.x - rect.uvMin.x) * amount;
        if (fromRight) {
            out.min.x = rect.max.x - w;
            out.uvMin.x = rect.uvMax.x - uw;
        } else {
            out.max.x = rect.min.x + w;
            out.uvMax.x = rect.uvMin.x + uw;
        }
    } else if (method == FillMethod::Vertical) {
        const bool fromTop = origin == FillOrigin::Top || origin == FillOrigin::Right;
        const float h = (rect.max.y - rect.min.y) * amount;
        const float uh = (rect.uvMax.y - rect.uvMin.y) * amount;
        if (fromTop) {
            out.min.y = rect.max.y - h;
            out.uvMin.y = rect.uvMax.y - uh;
        } else {
            out.max.y = rect.min.y + h;
            out.uvMax.y = rect.uvMin.y + uh;
        }
    }
    return out;
}

std::vector<UiVertex> RadialFill(const FillRect& rect, FillOrigin origin, bool clockwise, float amount) {
    std::vector<UiVertex> fan;
    // Written as a negated comparison so that NaN also gives an empty fan.
    if (!(amount > 0.0f)) return fan;
    const float sweep = std::min(amount, 1.0f) * 360.0f;
    const float start = StartAngle(origin);
    const float sign = clockwise ? -1.0f : 1.0f;

    fan.push_back(Place(rect, {0, 0}));
    fan.push_back(Place(rect, RimPoint(start)));
    // Corners strictly inside the sweep, in sweep order.
    std::vector<float> offsets;
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Distance from the start along the turning direction. From Top, clockwise at 0.25, the
        // sweep is 90: corner 45 gives 45 and is kept, corner 135 gives 315 and is dropped.
        const float off = Wrap360(sign * (corner - start));
        if (off > 0.0f && off < sweep) offsets.push_back(off);
    }
    std::sort(offsets.begin(), offsets.end());
    for (float off : offsets) fan.push_back(Place(rect, RimPoint(start + sign * off)));
    fan.push_back(Place(rect, RimPoint(start + sign * sweep)));
    return fan;
}

}  // namespace sw
