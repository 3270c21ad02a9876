#pragma once
// On the splash's black-out object: its animation's last hook lets the level scene in.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SplashBlackOutEvent : public Component {
public:
    // Finds the splash manager and lets the preloaded scene in.
    void ActivateScene();
    static void Describe(TypeBuilder<SplashBlackOutEvent>& t);
};

}  // namespace sw
