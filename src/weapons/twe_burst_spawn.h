#pragma once
// TweBurstSpawn: one delayed projectile of a burst, added to the shooter's aim point. When its
// time runs out it shakes the screen, plays the fire effects and launches its projectile, then
// removes itself.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class TweWeapon;

class TweBurstSpawn : public Component {
public:
    float burstTime = 0;  // [s] left
    TweWeapon* weapon = nullptr;
    int bulletNum = 0;

    void OnUpdate() override;

    static void Describe(TypeBuilder<TweBurstSpawn>& t);

private:
    bool done_ = false;
};

}  // namespace sw
