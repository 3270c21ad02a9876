#pragma once
// The root of a screen: everything under its object with widget components is laid out and
// drawn by the UiSystem while the canvas object is active and the canvas enabled.
//  - Screen canvases cover the window. They are laid out in canvas units and scaled to the
//    window from the 1080 × 1920 portrait reference. Scaled by Match, the scale is the
//    window-to-reference ratio of the width (match 0), of the height (match 1) or a
//    geometric blend between; by Expand, it is the smaller of the two ratios, so the whole
//    reference rectangle is on screen at every aspect ratio and the canvas is longer than
//    the reference along one side (a 20:9 phone: 1080 × 2400 units; a 4:3 tablet:
//    1440 × 1920). A layout made for the reference then never leaves the window.
//  - World canvases lie in their object's local xy plane, worldSize canvas units across,
//    centred on the object and placed, turned and scaled by its transform (health bars,
//    house rings). They draw but take no pointer input.
// Screen canvases draw after world ones, in sortOrder and then creation order; the highest
// one is on top for pointer input. A canvas under another canvas is an ordinary container.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

namespace sw {

class Canvas final : public Component {
public:
    CanvasSpace space = CanvasSpace::Screen;
    Vec2 referenceSize{1080.0f, 1920.0f};  // [canvas units] the layout's design size
    CanvasScale scaleMode = CanvasScale::Match;
    float match = 0.5f;                    // Match: 0 width … 1 height
    int sortOrder = 0;
    Vec2 worldSize{100.0f, 100.0f};        // World: size [canvas units]; the transform's scale maps units to metres

    // Returns window pixels per canvas unit for a window of screenSize [px].
    float ScaleFactor(Vec2 screenSize) const;
    // Returns the window size the UiSystem draws to [px], or referenceSize without a system.
    Vec2 screenSize() const;

    static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace sw
