#pragma once
// Registers the interface toolkit's components, enums and the binding record, under the
// names screens are authored with: Canvas, UiRect, CanvasGroup, TextLabel, Image (UiImage),
// Button, Slider; UiBinding; CanvasSpace, UiAlign, UiVAlign, FillMethod, FillOrigin,
// UiShape, SliderDirection.

namespace sw {

class TypeRegistry;

// Registers every interface type into types.
void RegisterUiTypes(TypeRegistry& types);

}  // namespace sw
