#pragma once
// TweCountdownDestroy: lets an ended projectile's trail (and trail particles) fade, then
// returns it to its pool, or destroys it when its pool generation is gone.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class ParticleEffect;
class TweWeapon;

class TweCountdownDestroy : public Component {
public:
    float timer = 0;          // [s] left for the trail
    float particleTimer = 0;  // [s] left for the trail particles
    bool counting = false;
    int poolID = 0;
    TweWeapon* weapon = nullptr;
    Ref<ParticleEffect> pt;
    bool usingTrail = false;
    bool clear = false;  // the trail was cleared

    void OnUpdate() override;

    static void Describe(TypeBuilder<TweCountdownDestroy>& t);
};

}  // namespace sw
