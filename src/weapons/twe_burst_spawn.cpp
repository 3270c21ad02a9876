/*
 * Counts burstTime down by the frame time, then fires one projectile through its weapon from this
 * object's transform and removes only this component, leaving the object in place.
 */
#include "weapons/twe_burst_spawn.h"

#include "platform/assets/template_asset.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/fracture_impact.h"
#include "weapons/twe_weapon.h"

namespace sw {

namespace {
constexpr float kBurstFireVolume = 0.1f;
}

void TweBurstSpawn::OnUpdate() {
    if (done_ || !weapon) return;
    burstTime -= world().clock().deltaTime();
    if (burstTime > 0) return;
    // Set before launching, so another update before the removal takes effect cannot fire twice.
    done_ = true;
    Transform& t = transform();
    weapon->ScreenShake();
    if (weapon->fireParticle) SpawnAt(world(), *weapon->fireParticle, t.position(), t.rotation());
    PlayClipAt(world(), weapon->fireSound, t.position(), kBurstFireVolume);
    weapon->Launch(t, bulletNum);
    world().Destroy(this);
}

void TweBurstSpawn::Describe(TypeBuilder<TweBurstSpawn>& t) {
    t.Field("burstTime", &TweBurstSpawn::burstTime);
    t.Field("bulletNum", &TweBurstSpawn::bulletNum);
}

}  // namespace sw
