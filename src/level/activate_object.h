#pragma once
// Objects that an authored event switches on, hidden until then (a door's zombies, a
// prop that appears); an optional animator is told "anim" when they appear.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class Object;

class ActivateObject : public Component {
public:
    std::vector<Ref<Object>> objects;
    Ref<Animator> animator;  // optional

    // Hides every object of the list.
    void OnCreated() override;
    // Shows every object of the list, then fires the animator's trigger "anim".
    void ActivateObjects();

    static void Describe(TypeBuilder<ActivateObject>& t);
};

}  // namespace sw
