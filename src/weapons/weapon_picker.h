#pragma once
// WeaponPicker: a weapon pick-up placed in a level, one weapon or a bag of several. When
// created it shows its pick particles and keeps an inactive instance of each weapon it offers.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "weapons/picked_wp_type.h"

namespace sw {

class WeaponPicker : public Component {
public:
    bool bag = false;
    std::vector<PickedWpType> weaponTypes;
    int index = 0;  // the entry in use

    void OnCreated() override;
    // Activates or deactivates the picker.
    void ActivateDeactivate(bool tf);

    static void Describe(TypeBuilder<WeaponPicker>& t);
};

}  // namespace sw
