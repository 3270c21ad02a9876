/*
 * Keeps a value in 0..1 and mirrors it into the anchors of the fill and handle rectangles. A
 * pointer position becomes a value through the slider's laid-out frame, key steps go through
 * Nudge, and SetValue is the path that notifies the bindings.
 */
#include "platform/ui/slider.h"

#include "platform/scene/object.h"
#include "platform/ui/ui_layout.h"

namespace sw {

namespace {

bool Horizontal(SliderDirection d) { return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft; }
bool Reversed(SliderDirection d) { return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom; }

}  // namespace

void Slider::SetValue(float v) {
    v = math::Clamp01(v);
    // Compared after clamping, so pushing further at an end notifies nobody, and a binding that
    // sets the same value again does not recurse.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    const std::vector<UiBinding> bindings = onValueChanged;  // an operation may rebind
    for (const UiBinding& b : bindings) b.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = math::Clamp01(v);
    UpdateVisuals();
}

// Writes the anchors of the sliding axis alone. At 0.8 the fill spans 0 to 0.8, or 0.2 to 1 when
// reversed.
void Slider::UpdateVisuals() {
    const int axis = Horizontal(direction) ? 0 : 1;
    const bool reversed = Reversed(direction);
    if (UiRect* fill = fillRect.get()) {
        fill->anchorMin[axis] = reversed ? 1.0f - value_ : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : value_;
    }
    if (UiRect* handle = handleRect.get()) {
        const float at = reversed ? 1.0f - value_ : value_;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

float Slider::ValueAtScreenPoint(Vec2 p) const {
    UiFrame f;
    if (!ui::FrameOf(object(), f)) return value_;
    const int axis = Horizontal(direction) ? 0 : 1;
    const float extent = f.max[axis] - f.min[axis];
    if (extent <= 0) return value_;
    // With a frame from -50 to 150, local 100 gives 0.75, or 0.25 reversed; points past an end
    // clamp to it.
    const float t = math::Clamp01((f.FromSpace(p)[axis] - f.min[axis]) / extent);
    return Reversed(direction) ? 1.0f - t : t;
}

void Slider::Nudge(int dir) {
    if (IsInteractable()) SetValue(value_ + static_cast<float>(dir) * keyStep);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
    DescribeCommon(t);
    t.Field("value", &Slider::value_);
    t.Field("fillRect", &Slider::fillRect);
    t.Field("handleRect", &Slider::handleRect);
    t.Field("direction", &Slider::direction);
    t.Field("keyStep", &Slider::keyStep);
    t.Field("onValueChanged", &Slider::onValueChanged);
    t.Op("SetValue", &Slider::SetValue);
}

}  // namespace sw
