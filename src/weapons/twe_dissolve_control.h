#pragma once
// TweDissolveControl: on an effect with a particle system, writes how far through its life
// the effect is ("_DISSOLVETIME", 0 to 1) to the effect's material each frame, and starts
// again from 0 once the particle system has stopped.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class ParticleEffect;

class TweDissolveControl : public Component {
public:
    Ref<ParticleEffect> psr;  // the effect whose material dissolves
    Ref<ParticleEffect> ps;
    float maxTime = 0;  // [s] start lifetime + start delay
    float timer = 0;    // [s]
    float currentTime = 0;

    void OnStarted() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<TweDissolveControl>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
