#pragma once
// The geometry of an image's fill: the part of its rectangle a fill amount keeps.
// Horizontal and vertical fills cut the rectangle (and its texture coordinates) along one
// axis. Radial fills keep a sector swept around the centre: the angle is measured in the
// rectangle's own proportions (a quarter of the amount always reaches the middle of the
// next edge, an eighth a corner), so the sector looks the same on any aspect ratio.

#include <vector>

#include "platform/ui/ui_types.h"

namespace sw {

// A rectangle with its texture coordinates.
struct FillRect {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};
    Vec2 uvMax{1, 1};
};

// Cuts rect to amount [0..1] of its width (Horizontal) or height (Vertical) from origin.
// Other methods return rect unchanged.
FillRect LinearFill(const FillRect& rect, FillMethod method, FillOrigin origin, float amount);

// Returns the fan of a radial fill of amount [0..1]: the centre, then the rim from the
// start direction (origin's edge) clockwise or counter-clockwise through every corner
// passed to the end direction. Empty for an amount <= 0; a closed rim for >= 1.
std::vector<UiVertex> RadialFill(const FillRect& rect, FillOrigin origin, bool clockwise, float amount);

}  // namespace sw
