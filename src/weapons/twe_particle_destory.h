#pragma once
// TweParticleDestory: on a one-off effect (a hit spark, a muzzle flash); removes its object at
// the first physics step after its particle system has finished.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class ParticleEffect;

class TweParticleDestory : public Component {
public:
    Ref<ParticleEffect> ps;

    void OnStarted() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<TweParticleDestory>& t);
};

}  // namespace sw
