#include "platform/ui/shape_image.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Signed distance [texels, negative inside] to the ellipse of half axes r centred at the origin;
// the gradient estimate is exact on circles and close enough on ellipses for a soft edge.
float EllipseDistance(Vec2 p, Vec2 r) {
    if (r.x <= 0.0f || r.y <= 0.0f) return 1.0f;
    const Vec2 q{p.x / r.x, p.y / r.y};
    const float k = std::sqrt(q.x * q.x + q.y * q.y);
    if (k < 1e-6f) return -std::min(r.x, r.y);
    const Vec2 g{p.x / (r.x * r.x), p.y / (r.y * r.y)};
    const float gradient = std::sqrt(g.x * g.x + g.y * g.y) / k;
    return (k - 1.0f) / gradient;
}

// Signed distance to a rectangle of half size h with corners of radius c, centred at the origin.
float RoundedBoxDistance(Vec2 p, Vec2 h, float c) {
    const Vec2 d{std::fabs(p.x) - (h.x - c), std::fabs(p.y) - (h.y - c)};
    const Vec2 outside{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
    return std::sqrt(outside.x * outside.x + outside.y * outside.y) + std::min(std::max(d.x, d.y), 0.0f) - c;
}

// Signed distance to the line through a and b, positive on its right (a convex shape wound
// counter-clockwise is the intersection of the left sides).
float LineDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 e = b - a;
    const float length = std::sqrt(e.x * e.x + e.y * e.y);
    if (length <= 0.0f) return 0.0f;
    return (e.y * (p.x - a.x) - e.x * (p.y - a.y)) / length;
}

float Distance(UiShape shape, Vec2 p, Vec2 size) {
    const Vec2 half = size * 0.5f;
    const Vec2 c = p - half;
    const float smaller = std::min(size.x, size.y);
    switch (shape) {
        case UiShape::None: return -1.0f;
        case UiShape::Circle: return EllipseDistance(c, half);
        case UiShape::Ring: {
            const float thickness = smaller / 5.0f;
            const Vec2 inner{half.x - thickness, half.y - thickness};
            return std::max(EllipseDistance(c, half), -EllipseDistance(c, inner));
        }
        case UiShape::RoundedRect: return RoundedBoxDistance(c, half, smaller / 4.0f);
        case UiShape::Arrow: {
            const Vec2 a{0, 0}, tip{size.x, half.y}, b{0, size.y};
            return std::max({LineDistance(p, a, tip), LineDistance(p, tip, b), LineDistance(p, b, a)});
        }
    }
    return 1.0f;
}

}  // namespace

IVec2 ShapeImageSize(UiShape shape, Vec2 wholeSize) {
    const float w = std::fabs(wholeSize.x), h = std::fabs(wholeSize.y);
    const bool proportional = shape == UiShape::Ring || shape == UiShape::RoundedRect;
    if (!proportional || !(w > 0.0f) || !(h > 0.0f)) return {kShapeImageSide, kShapeImageSide};
    const float ratio = std::min(w, h) / std::max(w, h);
    const int shorter = std::clamp(static_cast<int>(std::lround(ratio * kShapeImageSide / 8.0f)) * 8, 8, kShapeImageSide);
    return w >= h ? IVec2{kShapeImageSide, shorter} : IVec2{shorter, kShapeImageSide};
}

Image RasteriseShape(UiShape shape, IVec2 size) {
    Image img;
    img.width = std::max(size.x, 1);
    img.height = std::max(size.y, 1);
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
    const Vec2 extent{static_cast<float>(img.width), static_cast<float>(img.height)};
    for (int row = 0; row < img.height; ++row) {
        const float y = static_cast<float>(img.height - row) - 0.5f;  // rows top first, y up
        for (int x = 0; x < img.width; ++x) {
            const float d = Distance(shape, {static_cast<float>(x) + 0.5f, y}, extent);
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            img.rgba[(static_cast<size_t>(row) * img.width + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(coverage * 255.0f));
        }
    }
    return img;
}

}  // namespace sw
