#pragma once
// Small types of the interface toolkit: the enums widgets are authored with, the pointer
// and navigation input the caller feeds each frame, and what the painter is asked to draw.
// Library-free: std, our maths and our own types only. See ui_system.h for the service.
//
// Coordinates:
//  - Screen points are window pixels, origin at the bottom-left corner, y up (the render
//    service's screen space, so camera projections and widget positions compare directly).
//  - Canvas units are reference pixels: a screen canvas is laid out in a space of about
//    1080 × 1920 units (the portrait reference) and scaled to the window.
//  - Angles are degrees, counter-clockwise on screen (a widget's local z rotation).

#include <array>
#include <string>
#include <vector>

#include "platform/scene/math.h"

namespace sw {

// The enums below are int-sized: the registry reads and writes authored enum fields as int.

// Where a canvas lives: over the whole window, or in the scene placed by its transform.
enum class CanvasSpace { Screen, World };

// How a screen canvas scales from its reference size to the window.
enum class CanvasScale {
    Match,   // by the width, the height or a blend of the two (the canvas's match)
    Expand,  // the whole reference fits the window: the canvas grows along the longer side
};

// Horizontal and vertical alignment of text inside its rectangle.
enum class UiAlign { Left, Center, Right };
enum class UiVAlign { Top, Middle, Bottom };

// How an image is cut by its fill amount.
enum class FillMethod { None, Horizontal, Vertical, Radial };
// Where a fill starts. Horizontal fills start Left or Right (Bottom counts as Left, Top as
// Right); vertical fills Bottom or Top (Left counts as Bottom, Right as Top); radial fills
// sweep from the middle of that edge around the centre.
enum class FillOrigin { Bottom, Right, Top, Left };

// Procedural sprites an image can draw without an image file.
enum class UiShape {
    None,         // the flat rectangle
    Circle,       // a disc filling the rectangle
    Ring,         // a ring a fifth of the rectangle's smaller side thick
    RoundedRect,  // a rectangle with corners a quarter of its smaller side round
    Arrow,        // a triangle pointing along +x (the indicator arrows)
};

// The direction a slider's value grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The primary pointer (mouse or first finger) as of this frame's poll.
struct UiPointer {
    Vec2 position{0, 0};    // [px, screen point]
    bool down = false;      // the button or finger is down
    bool wentDown = false;  // it went down since the previous frame
    bool wentUp = false;    // it went up since the previous frame
};

// A keyboard or gamepad navigation command.
enum class UiNav {
    Next,      // focus the next focusable widget in draw order (wraps)
    Previous,  // focus the previous one (wraps)
    Activate,  // click the focused button
    Increase,  // move the focused slider up by its key step
    Decrease,  // move it down
};

// ---- what the painter draws ----

// The canvas the following draw calls belong to.
struct UiCanvasInfo {
    std::string name;                  // the canvas object's name
    CanvasSpace space = CanvasSpace::Screen;
    Mat4 canvasToWorld{1.0f};          // World: canvas units (z = 0 plane) to world space
    float scaleFactor = 1.0f;          // Screen: window pixels per canvas unit
    int sortOrder = 0;
};

// A rectangle, unrotated min and max, turned counter-clockwise by rotation about pivot.
// Screen canvases give screen points; world canvases give canvas units.
struct UiQuad {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    Vec2 uvMin{0, 0};  // texture coordinates of min and max (0, 0 is the image's bottom-left)
    Vec2 uvMax{1, 1};
    Color color{1, 1, 1, 1};
    std::string sprite;  // image resource path; empty: procedural shape or flat colour
    UiShape shape = UiShape::None;
    float rotation = 0.0f;  // [deg, counter-clockwise]
    Vec2 pivot{0, 0};       // the point the rotation turns about (same space as min, max)

    // Returns the corners after rotation: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> Corners() const;
};

// One corner of a fan, in the same space as quads.
struct UiVertex {
    Vec2 position{0, 0};
    Vec2 uv{0, 0};
};

// A triangle fan: vertices[0] is the hub, every later pair of neighbours makes a triangle
// with it. Radial fills are drawn as fans.
struct UiFan {
    std::vector<UiVertex> vertices;
    Color color{1, 1, 1, 1};
    std::string sprite;             // sampled at the vertices' uvs, 0..1 over the whole image
    UiShape shape = UiShape::None;  // likewise drawn over uv 0..1
};

// One run of text on one line, left-aligned at position.
struct UiText {
    std::string text;          // UTF-8, one line
    Vec2 position{0, 0};       // the bottom-left of the line box (before rotation)
    float size = 32.0f;        // line height (same units as position)
    Color color{1, 1, 1, 1};
    bool bold = false;
    UiAlign align = UiAlign::Left;  // how position anchors the run
    float rotation = 0.0f;     // [deg, counter-clockwise] about pivot
    Vec2 pivot{0, 0};
};

}  // namespace sw
