#pragma once
// A mounted weapon of a stage that an armed enemy or sidekick can take. When created it
// loads its weapon with its own damage, capacity and magazines.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;
class Weapon;

class HeavyWeapon : public Component {
public:
    bool equipped = false;
    Ref<Transform> holdPosition;
    Ref<Transform> aimTransform;
    Ref<Weapon> weapon;
    int damage = 0;
    int capacity = 0;
    float magazineCount = 0;
    int fireRatePaternValue = 0;  // chance in [0, 100) of a shot per 0.2 s step

    // Loads the weapon: damage, a full magazine and the reserve (never below 0).
    void OnCreated() override;

    static void Describe(TypeBuilder<HeavyWeapon>& t);
};

}  // namespace sw
