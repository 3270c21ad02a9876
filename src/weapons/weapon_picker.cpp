/*
 * Fills a pick-up when it is created: it spawns the pick particles, then instantiates the offered
 * weapons under the picker and stores them in their entries. A bag prepares all its entries, while
 * a single pick-up draws one at random and prepares only that. Either way index names the entry in
 * use afterwards.
 */
#include "weapons/weapon_picker.h"

#include <string>

#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/weapon.h"

namespace sw {

namespace {

// The component is fetched before the object is switched off; the result is null when the
// template's root has no Weapon.
Weapon* MakeStowed(World& w, Transform& parent, WpTypeName name) {
    Object* o = w.Instantiate(std::string("Weapons/") + WpTypeNameToString(name), &parent);
    Weapon* weapon = o->GetComponent<Weapon>();
    o->SetActive(false);
    return weapon;
}

// Position and scale are reset relative to the parent, whereas the rotation goes through
// SetRotation, not a local setter.
void PlaceParticles(World& w, Transform& parent, const std::string& path) {
    Object* p = w.Instantiate(path, &parent);
    p->transform().SetLocalPosition(Vec3{0, 0, 0});
    p->transform().SetRotation(Quat{1, 0, 0, 0});
    p->transform().SetLocalScale(Vec3{1, 1, 1});
}

}  // namespace

void PickedWpType::Describe(TypeBuilder<PickedWpType>& t) {
    t.Field("weapon", &PickedWpType::weapon);
    t.Field("weaponObj", &PickedWpType::weaponObj);
    t.Field("damage", &PickedWpType::damage);
    t.Field("capacity", &PickedWpType::capacity);
    t.Field("magazineCount", &PickedWpType::magazineCount);
    t.Field("dontUseClearShotOnly", &PickedWpType::dontUseClearShotOnly);
}

void WeaponPicker::OnCreated() {
    // An empty list leaves index untouched and avoids drawing from an empty range.
    if (weaponTypes.empty()) return;
    World& w = world();
    if (!bag) {
        index = w.random().Range(0, static_cast<int>(weaponTypes.size()));
        PickedWpType& e = weaponTypes[static_cast<size_t>(index)];
        PlaceParticles(w, transform(), std::string("Weapons/PickParticles/") + WpTypeNameToString(e.weapon));
        e.weaponObj = MakeStowed(w, transform(), e.weapon);
        return;
    }
    index = 0;
    PlaceParticles(w, transform(), "Weapons/PickParticles/Bag");
    // Iterating by reference matters: a copy would lose the stored weaponObj.
    for (PickedWpType& e : weaponTypes) e.weaponObj = MakeStowed(w, transform(), e.weapon);
}

void WeaponPicker::ActivateDeactivate(bool tf) { object().SetActive(tf); }

void WeaponPicker::Describe(TypeBuilder<WeaponPicker>& t) {
    t.Field("bag", &WeaponPicker::bag);
    t.Field("weaponTypes", &WeaponPicker::weaponTypes);
    t.Field("index", &WeaponPicker::index);
    t.Op("ActivateDeactivate", &WeaponPicker::ActivateDeactivate);
}

}  // namespace sw
