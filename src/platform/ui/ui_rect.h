#pragma once
// The layout of one widget inside its parent's rectangle (or the canvas):
//  - anchorMin, anchorMax: corners of the parent's rectangle the widget's rectangle is
//    tied to, in 0..1 of the parent (equal anchors: a fixed-size widget at a point);
//  - sizeDelta: the size added to the span between the anchors [canvas units];
//  - pivot: the point of the widget, 0..1 of its own rectangle, that sits at the anchored
//    position and that rotation and scale turn about;
//  - the anchored position is the object's local position (x, y) [canvas units], offset of
//    the pivot from the anchors' reference point; rotation is the local rotation's angle
//    about z, scale the local scale's x and y. Keeping them on the transform lets the
//    animation service move, turn and pulse widgets with its transform curves.
// An object without a UiRect under a canvas fills its parent's rectangle.
// Screen-point reads and writes (screenPosition, SetScreenPosition) are exact for screen
// canvases; on world canvases they are in canvas units. They lay the chain of parents out
// on demand, so game code may call them during its updates.

#include <array>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class Canvas;

class UiRect final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100.0f, 100.0f};

    // Returns the anchored position [canvas units] (the transform's local x, y).
    Vec2 anchoredPosition() const;
    // Sets the anchored position, keeping the local z.
    void SetAnchoredPosition(Vec2 p);
    // Returns the local rotation about z [deg, counter-clockwise, (-180, 180]].
    float localAngle() const;
    // Turns the widget to angle [deg, counter-clockwise] about z.
    void SetLocalAngle(float degrees);
    // Sets anchors to stretch over the whole parent with no size delta (a full-screen panel).
    void Stretch();

    // Returns the canvas this widget is laid out in, or nullptr.
    Canvas* canvas() const;
    // Returns the size of the rectangle [canvas units, before scale].
    Vec2 rectSize() const;
    // Returns the pivot's position [px, screen point].
    Vec2 screenPosition() const;
    // Moves the widget so that its pivot is at p [px, screen point].
    void SetScreenPosition(Vec2 p);
    // Returns the rectangle's corners [px]: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> screenCorners() const;
    // Tells whether a screen point is inside the rectangle (turned and scaled as drawn).
    bool ContainsScreenPoint(Vec2 p) const;

    static void Describe(TypeBuilder<UiRect>& t);
};

}  // namespace sw
