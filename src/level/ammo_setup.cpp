/*
 * Registers the stage's ammunition pickup point and magazine count with the reflection system.
 */
#include "level/ammo_setup.h"

#include "platform/scene/transform.h"

namespace sw {

void AmmoSetup::Describe(TypeBuilder<AmmoSetup>& t) {
    t.Field("preSpawnAmmoPoint", &AmmoSetup::preSpawnAmmoPoint);
    t.Field("ammoMagazine", &AmmoSetup::ammoMagazine);
}

}  // namespace sw
