/*
 * Prepares a weapon instance in two stages: on creation it looks up its particle points among the
 * child transforms and corrects the push factor, and on start it has the projectile definition
 * build its pool. The pool belongs to the definition, not to the weapon, so this code holds no
 * projectiles itself. Describe hands the fields to the type builder under their own names.
 */
#include "weapons/weapon.h"

#include <algorithm>

#include "platform/animation/animation_clip.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/twe_weapon.h"

namespace sw {

void Weapon::OnCreated() {
    if (!dontAssign) {
        Transform& t = transform();
        // Both counts are checked before the nested lookup, so a root with fewer children keeps
        // the point it already had instead of reaching for a missing child.
        if (t.childCount() > 1 && t.GetChild(1)->childCount() > 0) _muzzleParticlePosition = t.GetChild(1)->GetChild(0);
        if (t.childCount() > 2) _bulletParticlePosition = t.GetChild(2);
    }
    // This stands outside the dontAssign test, so weapons with hand-assigned points get the lower
    // bound too: 0.4 becomes 1, while 2.5 stays.
    environmentObjForceMultiply = std::max(environmentObjForceMultiply, 1.0f);
}

void Weapon::OnStarted() {
    if (_tweWeapon && _tweWeapon->usePool) _tweWeapon->CreatePool(world());
}

void Weapon::Describe(TypeBuilder<Weapon>& t) {
    t.Field("_weaponType", &Weapon::_weaponType);
    t.Field("_silence", &Weapon::_silence);
    t.Field("_shootAnimation", &Weapon::_shootAnimation);
    t.Field("_loopSound", &Weapon::_loopSound);
    t.Field("_shootSounds", &Weapon::_shootSounds);
    t.Field("_shootPitch", &Weapon::_shootPitch);
    t.Field("_shootEnds", &Weapon::_shootEnds);
    t.Field("_reloadSounds", &Weapon::_reloadSounds);
    t.Field("_revolveSound", &Weapon::_revolveSound);
    t.Field("_shellSound", &Weapon::_shellSound);
    t.Field("dontAssign", &Weapon::dontAssign);
    t.Field("_muzzleParticlePosition", &Weapon::_muzzleParticlePosition);
    t.Field("_bulletParticlePosition", &Weapon::_bulletParticlePosition);
    t.Field("_bulletParticleSize", &Weapon::_bulletParticleSize);
    t.Field("_bulletParticleCount", &Weapon::_bulletParticleCount);
    t.Field("_bulletParticleRate", &Weapon::_bulletParticleRate);
    t.Field("environmentObjForceMultiply", &Weapon::environmentObjForceMultiply);
    t.Field("_damage", &Weapon::_damage);
    t.Field("_fireRate", &Weapon::_fireRate);
    t.Field("_heavyHitRange", &Weapon::_heavyHitRange);
    t.Field("_capacity", &Weapon::_capacity);
    t.Field("_loadedBulletCount", &Weapon::_loadedBulletCount);
    t.Field("_totalBulletCount", &Weapon::_totalBulletCount);
    t.Field("_tweWeapon", &Weapon::_tweWeapon);
    t.Field("aimPoint", &Weapon::aimPoint);
}

}  // namespace sw
