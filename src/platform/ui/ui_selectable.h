#pragma once
// What buttons and sliders share: the interactable flag, the tints their object's image is
// drawn with (normal, focused, pressed, disabled: multipliers of the image's own colour),
// and the focus and press state the UiSystem keeps for them.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class UiSelectable : public Component {
public:
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color focusedColor{0.85f, 0.85f, 0.85f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};

    // Tells whether it takes input now: active and enabled, interactable, and every
    // enabled canvas group above it (up to its canvas) interactable.
    bool IsInteractable() const;
    // Returns the tint for its current state (disabled over pressed over focused).
    Color tint() const;
    bool focused() const { return focused_; }
    bool pressed() const { return pressed_; }

    // What the navigation commands do: Activate, and Increase (+1) / Decrease (-1).
    virtual void Activate() {}
    virtual void Nudge(int /*direction*/) {}

protected:
    template <class T>
    static void DescribeCommon(TypeBuilder<T>& t) {
        t.Field("interactable", &UiSelectable::interactable);
        t.Field("normalColor", &UiSelectable::normalColor);
        t.Field("focusedColor", &UiSelectable::focusedColor);
        t.Field("pressedColor", &UiSelectable::pressedColor);
        t.Field("disabledColor", &UiSelectable::disabledColor);
    }

private:
    friend class UiSystem;
    bool focused_ = false;
    bool pressed_ = false;
};

}  // namespace sw
