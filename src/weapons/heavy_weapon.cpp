/*
 * On creation, overwrites the referenced weapon's damage, capacity and bullet counts with this
 * component's own values; with no weapon set it does nothing.
 */
#include "weapons/heavy_weapon.h"

#include <algorithm>

#include "platform/scene/transform.h"
#include "weapons/weapon.h"

namespace sw {

void HeavyWeapon::OnCreated() {
    if (!weapon) return;
    weapon->_damage = damage;
    weapon->_capacity = capacity;
    // The loaded magazine comes out of the total: magazineCount 2.5 and capacity 30 make 75
    // rounds, 30 loaded and 45 in reserve.
    weapon->_loadedBulletCount = capacity;
    // Fewer than one magazine would leave a negative reserve: it is empty instead.
    weapon->_totalBulletCount = std::max(0, static_cast<int>(magazineCount * static_cast<float>(capacity)) - capacity);
}

void HeavyWeapon::Describe(TypeBuilder<HeavyWeapon>& t) {
    t.Field("equipped", &HeavyWeapon::equipped);
    t.Field("holdPosition", &HeavyWeapon::holdPosition);
    t.Field("aimTransform", &HeavyWeapon::aimTransform);
    t.Field("weapon", &HeavyWeapon::weapon);
    t.Field("damage", &HeavyWeapon::damage);
    t.Field("capacity", &HeavyWeapon::capacity);
    t.Field("magazineCount", &HeavyWeapon::magazineCount);
    t.Field("fireRatePaternValue", &HeavyWeapon::fireRatePaternValue);
}

}  // namespace sw
