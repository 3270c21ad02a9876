#pragma once
// The root of a screen: everything under its object with widget components is laid out and
// drawn by the UiSystem while the canvas object is active and the canvas enabled.
//  - Screen canvases cover the window. They are laid out in canvas units and scaled to the
//    window from the 1080 × 1920 portrait reference: the scale is the window-to-reference
//    ratio of the width (match 0), of the height (match 1) or a geometric blend between.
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
    float match = 0.5f;                    // 0 width … 1 height
    int sortOrder = 0;
    Vec2 worldSize{100.0f, 100.0f};        // World: size [canvas units]; the transform's scale maps units to metres

    // Returns window pixels per canvas unit for a window of screenSize [px].
    float ScaleFactor(Vec2 screenSize) const;
    // Returns the window size the UiSystem draws to [px], or referenceSize without a system.
    Vec2 screenSize() const;

    static void Describe(TypeBuilder<Canvas>& t);
};

}  // namespace sw
