#pragma once
// Receives the fader clips' event hooks beside its animator.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Black;

class BlackAnimatorEvent : public Component {
public:
    Ref<Black> black;

    void ActivateLoadingIndicator();
    void DeActivateLoadingIndicator();
    void GoToScene();

    static void Describe(TypeBuilder<BlackAnimatorEvent>& t);
};

}  // namespace sw
