#pragma once
// A door of a development scene: the player walking into its trigger volume goes to another
// scene through the fader (the Sandbox yard's door to the Hyper sandbox).

#include <string>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SceneDoor : public Component {
public:
    std::string scene;  // the scene it leads to (an authored name under Scenes/)

    void OnTriggerEnter(Collider& other) override;

    static void Describe(TypeBuilder<SceneDoor>& t);

private:
    bool opened_ = false;
};

}  // namespace sw
