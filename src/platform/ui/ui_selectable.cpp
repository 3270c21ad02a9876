/*
 * Decides whether a widget takes input by walking up its transforms, and picks its tint from that.
 */
#include "platform/ui/ui_selectable.h"

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace sw {

bool UiSelectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the widget's own object, so a group placed there counts too.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const CanvasGroup* g : t->object().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    }
    return true;
}

Color UiSelectable::tint() const {
    if (!IsInteractable()) return disabledColor;
    if (pressed_) return pressedColor;
    if (focused_) return focusedColor;
    return normalColor;
}

}  // namespace sw
