#pragma once
// Weapon: a weapon's numbers, sounds, particle points and projectile definition, on the root
// of each weapon template ("Weapons/" + name) and on mounted weapons. When created it finds
// its muzzle point (child 0 of child 1) and shell point (child 2); when it starts it builds the
// pool of its projectile definition.

#include <string>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class AnimationClip;
class Transform;
class TweWeapon;

class Weapon : public Component {
public:
    int _weaponType = 0;  // 0 handgun, 1 rifle
    bool _silence = false;
    AssetRef<AnimationClip> _shootAnimation;  // put into the owner's override slot "Shoot"
    bool _loopSound = false;
    std::vector<std::string> _shootSounds;
    float _shootPitch = 1;
    std::vector<std::string> _shootEnds;
    std::vector<std::string> _reloadSounds;
    std::string _revolveSound;
    std::string _shellSound;
    bool dontAssign = false;
    Ref<Transform> _muzzleParticlePosition;
    Ref<Transform> _bulletParticlePosition;
    float _bulletParticleSize = 0;
    int _bulletParticleCount = 0;
    int _bulletParticleRate = 0;
    float environmentObjForceMultiply = 1;
    int _damage = 0;
    float _fireRate = 0;  // [s]
    float _heavyHitRange = 0;  // [m]
    int _capacity = 0;
    int _loadedBulletCount = 0;
    int _totalBulletCount = 0;
    AssetRef<TweWeapon> _tweWeapon;  // projectiles of automatic fire
    Ref<Transform> aimPoint;

    // Finds the muzzle and shell points (unless dontAssign); the push factor is at least 1.
    void OnCreated() override;
    // Builds the projectile pool when the definition uses one.
    void OnStarted() override;

    static void Describe(TypeBuilder<Weapon>& t);
};

}  // namespace sw
