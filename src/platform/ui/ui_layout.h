#pragma once
// Layout maths shared by the system's per-frame pass and the on-demand reads of UiRect.
// A frame is one laid-out rectangle: the rectangle in its own frame (pivot at the origin)
// and the affine map from that frame to the canvas's space — screen points for screen
// canvases, canvas units for world canvases.

#include <array>

#include "platform/scene/math.h"

namespace sw {

class Object;
class Canvas;
class UiRect;
struct UiQuad;

struct UiFrame {
    Vec2 min{0, 0};      // [local units]
    Vec2 max{0, 0};
    Mat3 toSpace{1.0f};  // local → canvas space (affine)

    Vec2 size() const { return max - min; }
    // Maps a local point to the canvas space, and back.
    Vec2 ToSpace(Vec2 local) const;
    Vec2 FromSpace(Vec2 p) const;
    // Returns the corners in canvas space: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> Corners() const;
    // Tells whether a canvas-space point is inside the rectangle.
    bool Contains(Vec2 p) const;
    // Returns the rotation of the local x axis in canvas space [deg, counter-clockwise].
    float angle() const;
    // Returns the length of the local x and y axes in canvas space (the scale).
    Vec2 axisScale() const;
    // Returns a quad drawing the local rectangle [lo, hi] with texture coordinates [uvLo, uvHi].
    UiQuad Quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) const;
};

namespace ui {

// The root frame of a canvas in a window of screenSize [px].
UiFrame CanvasFrame(const Canvas& canvas, Vec2 screenSize);
// The point of parent's rectangle a child's anchored position is measured from.
Vec2 AnchorReference(const UiFrame& parent, const UiRect& rect);
// The frame of child laid out in parent (an object without a UiRect fills its parent).
UiFrame ChildFrame(const UiFrame& parent, const Object& child);
// Returns the top-most canvas at or above o, or nullptr.
Canvas* RootCanvasOf(const Object& o);
// Lays out the chain from o's root canvas down to o; false when o is under no canvas.
bool FrameOf(const Object& o, UiFrame& out);

}  // namespace ui
}  // namespace sw
