/*
 * Finds a particle system in the object's hierarchy at start, then polls it on each physics step
 * to destroy the object.
 */
#include "weapons/twe_particle_destory.h"

#include "platform/log/log.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void TweParticleDestory::OnStarted() {
    ps = object().GetComponentInChildren<ParticleEffect>(true);
    if (!ps) log::Error("ParticleDestory.cs on an object that does not have a particle system");
}

void TweParticleDestory::OnPhysicsStep() {
    // With no particle system found, the object is left in place.
    if (ps && !ps->isAlive()) world().Destroy(&object());
}

void TweParticleDestory::Describe(TypeBuilder<TweParticleDestory>& t) { t.Field("ps", &TweParticleDestory::ps); }

}  // namespace sw
