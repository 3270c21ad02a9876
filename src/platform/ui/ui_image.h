#pragma once
// An image widget (authored as "Image"; the render service's pixel buffer owns the name
// sw::Image): its rectangle in a colour with alpha, drawn with a sprite (an image resource
// path), a procedural shape, or flat. A fill cuts it horizontally, vertically or radially
// by fillAmount (fill_geometry.h). Images catch the pointer unless raycastTarget is off,
// so a panel's background keeps clicks from the buttons behind it.

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/ui/ui_types.h"

namespace sw {

class UiImage final : public Component {
public:
    Color color{1, 1, 1, 1};           // animated as "color"
    std::string sprite;                // image resource path; empty: shape or flat colour
    UiShape shape = UiShape::None;
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;           // [0..1] animated as "fillAmount"
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;         // radial fills
    bool raycastTarget = true;

    // Sets fillAmount (operation "SetFillAmount").
    void SetFillAmount(float amount) { fillAmount = amount; }

    static void Describe(TypeBuilder<UiImage>& t);
};

}  // namespace sw
