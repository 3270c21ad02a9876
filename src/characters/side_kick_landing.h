#pragma once
// SideKickLanding: the parachute variant of a sidekick. Its landing clip comes down with the
// body and calls three hooks: the gun is stowed and the fighting animation paused for the
// descent, the fighting animation takes over at touchdown, and the canopy goes when the
// landing ends.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class Object;

class SideKickLanding : public Component {
public:
    Ref<Object> parachute;                  // the canopy, hidden when the landing ends
    Ref<Object> weapon;                     // the gun, hidden during the descent
    Ref<Animator> landAnimator;             // plays the landing clip that calls the hooks
    Ref<Animator> landUnarmedAnimator;      // the unarmed descent, stopped at touchdown
    Ref<Animator> sideKickControllerAnimator;  // the sidekick's fighting animation

    // Hook at the start of the descent: hides the gun and pauses the fighting animation.
    void LandStarted();
    // Hook at touchdown: stops the unarmed descent and gives the fighting animation back.
    void ActivateWeapon();
    // Hook at the end of the landing: hides the canopy, shows the gun, stops the landing clip.
    void Destroy();

    static void Describe(TypeBuilder<SideKickLanding>& t);
};

}  // namespace sw
