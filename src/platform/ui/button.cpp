#include "platform/ui/button.h"

namespace sw {

bool Button::Click() {
    if (!IsInteractable()) return false;
    // A copy: an operation may rebind or destroy this button.
    const std::vector<UiBinding> bindings = onClick;
    for (const UiBinding& b : bindings) b.Invoke();
    return true;
}

void Button::Describe(TypeBuilder<Button>& t) {
    DescribeCommon(t);
    t.Field("onClick", &Button::onClick);
    t.Op("Click", &Button::Click);
}

}  // namespace sw
