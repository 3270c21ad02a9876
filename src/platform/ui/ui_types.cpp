/*
 * Computes a quad's corners by rotating each about the pivot.
 */
#include "platform/ui/ui_types.h"

#include <cmath>

namespace sw {

std::array<Vec2, 4> UiQuad::Corners() const {
    const float rad = rotation * math::kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    auto turn = [&](Vec2 p) {
        const Vec2 d = p - pivot;
        // At 90 degrees about (0, 0), (2, 1) goes to (-1, 2).
        return pivot + Vec2{c * d.x - s * d.y, s * d.x + c * d.y};
    };
    return {turn(min), turn({max.x, min.y}), turn(max), turn({min.x, max.y})};
}

}  // namespace sw
