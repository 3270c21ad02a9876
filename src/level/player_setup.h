#pragma once
// The player's stand position in a stage and the player's ranges there. Its height is
// the stage's floor.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class PlayerSetup : public Component {
public:
    bool dontUsePlayerPosition = false;
    Ref<Transform> playerPosition;
    float enemyTargetSeeRange = 15;   // [m, ground distance]
    float zombieTargetSeeRange = 8;   // [m, ground distance]
    float overWriteShootRange = 0;    // above 0 replaces the shooting ranges [m]
    float characterSpeed = 10;

    // Records its own transform as the stand position.
    void OnCreated() override;

    static void Describe(TypeBuilder<PlayerSetup>& t);
};

}  // namespace sw
