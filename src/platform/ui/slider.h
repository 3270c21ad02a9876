#pragma once
// A slider with a value in 0..1, dragged by the pointer along its own rectangle or moved by
// the navigation's Increase/Decrease. Each change calls the value-changed bindings with the
// new value as their argument (when the binding has none of its own). Setting the value from
// code calls them only when the value changes; the authored value never calls them.
// Each frame the fill rectangle spans 0..value of the slider and the handle sits at value.
// Authored (reference paths start at the template's root):
//   { "type": "Slider", "value": 0.8, "fillRect": "Pause/Music/Fill", "handleRect": "Pause/Music/Handle",
//     "onValueChanged": [ { "target": ".", "operation": "MusicSliderValueChanged" } ] }

#include <vector>

#include "platform/scene/ref.h"
#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_selectable.h"
#include "platform/ui/ui_types.h"

namespace sw {

class Slider final : public UiSelectable {
public:
    Ref<UiRect> fillRect;    // stretched from the start to the value; may be unset
    Ref<UiRect> handleRect;  // anchored at the value; may be unset
    SliderDirection direction = SliderDirection::LeftToRight;
    float keyStep = 0.1f;    // change per Increase or Decrease [0..1]
    std::vector<UiBinding> onValueChanged;

    // Returns the value [0..1].
    float value() const { return value_; }
    // Sets the value clamped to 0..1; calls the bindings only when it changes (operation
    // "SetValue").
    void SetValue(float v);
    // Sets the value clamped to 0..1 without calling the bindings.
    void SetValueWithoutNotify(float v);
    // Places the fill and handle rectangles for the current value.
    void UpdateVisuals();
    // Returns the value under a screen point [px] along the slider's direction.
    float ValueAtScreenPoint(Vec2 p) const;

    void Nudge(int direction) override;
    // Clamps the authored value into 0..1.
    void OnCreated() override { value_ = math::Clamp01(value_); }

    static void Describe(TypeBuilder<Slider>& t);

private:
    float value_ = 0.0f;
};

}  // namespace sw
