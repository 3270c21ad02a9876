/*
 * Registers the group's three fields and two setters with the type builder under the string names
 * given here.
 */
#include "platform/ui/canvas_group.h"

namespace sw {

void CanvasGroup::Describe(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha);
    t.Field("interactable", &CanvasGroup::interactable);
    t.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    t.Op("SetAlpha", &CanvasGroup::SetAlpha);
    t.Op("SetInteractable", &CanvasGroup::SetInteractable);
}

}  // namespace sw
