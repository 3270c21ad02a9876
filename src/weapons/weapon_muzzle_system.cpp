/*
 * On start, asks the assigned projectile definition to build its pool in this component's world;
 * an unset definition or one with usePool off is skipped.
 */
#include "weapons/weapon_muzzle_system.h"

#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/twe_weapon.h"

namespace sw {

void WeaponMuzzleSystem::OnStarted() {
    if (weapon && weapon->usePool) weapon->CreatePool(world());
}

void WeaponMuzzleSystem::Describe(TypeBuilder<WeaponMuzzleSystem>& t) {
    t.Field("weapon", &WeaponMuzzleSystem::weapon);
    t.Field("aimPoint", &WeaponMuzzleSystem::aimPoint);
}

}  // namespace sw
