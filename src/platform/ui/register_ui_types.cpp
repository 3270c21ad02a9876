/*
 * Gives the interface toolkit's C++ types their names in a TypeRegistry, so that they can be
 * referred to by string. One pass enters the enums first, then the binding record, then the
 * components whose fields use them, such as Canvas with its CanvasSpace and CanvasScale. The
 * function keeps no state of its own; everything goes into the registry passed in.
 */
#include "platform/ui/register_ui_types.h"

#include "platform/scene/component_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"

namespace sw {

// Each string is independent of the C++ identifier beside it: renaming an enumerator leaves the
// registered name as it was, while editing a string changes the name itself. An enumerator added
// to one of these enums gets no name from this function until its pair is added to the list.
void RegisterUiTypes(TypeRegistry& types) {
    types.RegisterEnum<CanvasSpace>("CanvasSpace", {{"Screen", CanvasSpace::Screen}, {"World", CanvasSpace::World}});
    types.RegisterEnum<CanvasScale>("CanvasScale",
                                    {{"Match", CanvasScale::Match}, {"Expand", CanvasScale::Expand}});
    types.RegisterEnum<UiAlign>("UiAlign", {{"Left", UiAlign::Left}, {"Center", UiAlign::Center}, {"Right", UiAlign::Right}});
    types.RegisterEnum<UiVAlign>("UiVAlign",
                                 {{"Top", UiVAlign::Top}, {"Middle", UiVAlign::Middle}, {"Bottom", UiVAlign::Bottom}});
    types.RegisterEnum<FillMethod>("FillMethod", {{"None", FillMethod::None},
                                                  {"Horizontal", FillMethod::Horizontal},
                                                  {"Vertical", FillMethod::Vertical},
                                                  {"Radial", FillMethod::Radial}});
    types.RegisterEnum<FillOrigin>("FillOrigin", {{"Bottom", FillOrigin::Bottom},
                                                  {"Right", FillOrigin::Right},
                                                  {"Top", FillOrigin::Top},
                                                  {"Left", FillOrigin::Left}});
    types.RegisterEnum<UiShape>("UiShape", {{"None", UiShape::None},
                                            {"Circle", UiShape::Circle},
                                            {"Ring", UiShape::Ring},
                                            {"RoundedRect", UiShape::RoundedRect},
                                            {"Arrow", UiShape::Arrow}});
    types.RegisterEnum<SliderDirection>("SliderDirection", {{"LeftToRight", SliderDirection::LeftToRight},
                                                            {"RightToLeft", SliderDirection::RightToLeft},
                                                            {"BottomToTop", SliderDirection::BottomToTop},
                                                            {"TopToBottom", SliderDirection::TopToBottom}});
    // A plain record, not a component: a Slider holds a list of these in onValueChanged.
    types.RegisterRecord<UiBinding>("UiBinding");

    RegisterComponent<Canvas>(types, "Canvas");
    RegisterComponent<UiRect>(types, "UiRect");
    RegisterComponent<CanvasGroup>(types, "CanvasGroup");
    RegisterComponent<TextLabel>(types, "TextLabel");
    // The one component here whose registered name differs from its class name.
    RegisterComponent<UiImage>(types, "Image");
    RegisterComponent<Button>(types, "Button");
    RegisterComponent<Slider>(types, "Slider");
}

}  // namespace sw
