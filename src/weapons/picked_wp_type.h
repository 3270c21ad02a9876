#pragma once
// PickedWpType: one weapon a WeaponPicker offers, with the damage, magazine size and number
// of magazines it gives.

#include "core/game_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

class Weapon;

struct PickedWpType {
    WpTypeName weapon = WpTypeName::Pistol1;
    Ref<Weapon> weaponObj;  // filled when the picker is created
    int damage = 0;
    int capacity = 0;
    float magazineCount = 0;
    bool dontUseClearShotOnly = false;

    static void Describe(TypeBuilder<PickedWpType>& t);
};

}  // namespace sw
