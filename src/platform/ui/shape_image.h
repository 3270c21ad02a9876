#pragma once
// The pictures of the procedural shapes an image can draw without an image file (UiShape):
// white, with the shape's coverage in alpha and a one-texel soft edge, for the renderer
// painter to stretch over a widget's whole rectangle. Rings and rounded rectangles depend on
// the rectangle's proportions, so their picture is made for an aspect ratio (in steps, to
// keep the number of pictures small); circles and arrows stretch from one square picture.

#include "platform/render/render_types.h"
#include "platform/ui/ui_types.h"

namespace sw {

// The longer side of a shape picture [texels].
inline constexpr int kShapeImageSide = 256;

// Returns the picture size [texels] for a shape drawn over a whole rectangle of size (any
// units, only the ratio counts): square for circles and arrows and for empty sizes, else the
// longer side kShapeImageSide and the shorter one in steps of 8 texels.
IVec2 ShapeImageSize(UiShape shape, Vec2 wholeSize);

// Draws the shape into an RGBA picture of size [texels, >= 1] (rows top first): a disc or
// ring filling it (the ring a fifth of the smaller side thick), a rectangle with corners a
// quarter of the smaller side round, or a triangle pointing along +x. None gives opaque white.
Image RasteriseShape(UiShape shape, IVec2 size);

}  // namespace sw
