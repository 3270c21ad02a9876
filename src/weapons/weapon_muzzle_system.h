#pragma once
// WeaponMuzzleSystem: builds the projectile pool of a projectile definition when it starts,
// for definitions fired without a weapon template.

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;
class TweWeapon;

class WeaponMuzzleSystem : public Component {
public:
    AssetRef<TweWeapon> weapon;
    Ref<Transform> aimPoint;

    void OnStarted() override;

    static void Describe(TypeBuilder<WeaponMuzzleSystem>& t);
};

}  // namespace sw
