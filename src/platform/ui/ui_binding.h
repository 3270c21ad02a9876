#pragma once
// A widget's binding to an operation by name: what a button calls when clicked and a slider
// when its value changes. Authored inside the widget's list:
//   { "target": ".", "component": "GameUIManager", "operation": "UpgradesMenu", "argument": 2 }
// The call reaches every component on the target object that registers the operation (only
// those of type component when it is given), through Component::Call, so the argument is
// converted to what the operation takes (int ↔ float, none → zero). With no component
// answering, "SetActive" with a bool argument sets the target object's own active flag.

#include <string>

#include "platform/reflect/op_arg.h"
#include "platform/scene/ref.h"
#include "platform/ui/ui_argument.h"

namespace sw {

class Object;

struct UiBinding {
    Ref<Object> target;      // the object whose components receive the call
    std::string component;   // registered type name; empty: every component with the operation
    std::string operation;   // registered operation name
    UiArgument argument;     // the constant argument; none lets a slider pass its value

    // Calls the operation; a slider passes its value as dynamic, used when argument is none.
    // Returns how many components received it (0 logs one warning naming the binding).
    int Invoke(const OpArg& dynamic = {}) const;

    static void Describe(TypeBuilder<UiBinding>& t);
};

}  // namespace sw
