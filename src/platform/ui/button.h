#pragma once
// A button: clicking it (pointer press and release over it, the navigation's Activate, or
// Click from code) calls its bindings in order, each an operation by name on a target with
// a constant argument (ui_binding.h). Its object's image shows its state through the tints.
// Authored:
//   { "type": "Button", "onClick": [ { "target": ".", "operation": "PlayBtn" },
//                                    { "target": "Skin", "operation": "SetTrigger", "argument": "Click" } ] }

#include <vector>

#include "platform/ui/ui_binding.h"
#include "platform/ui/ui_selectable.h"

namespace sw {

class Button final : public UiSelectable {
public:
    std::vector<UiBinding> onClick;

    // Calls the bindings when the button is interactable (operation "Click"); returns
    // whether it did.
    bool Click();
    void Activate() override { Click(); }

    static void Describe(TypeBuilder<Button>& t);
};

}  // namespace sw
