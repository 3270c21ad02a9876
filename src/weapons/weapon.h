#pragma once
// A weapon's numbers and sounds, on the root of each weapon template and on mounted
// weapons. (Being built: this first form holds the magazine the mounted weapon loads.)

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class Weapon : public Component {
public:
    int _weaponType = 0;  // 0 handgun, 1 rifle
    bool _silence = false;
    std::string _shootAnimation;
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
    Ref<Transform> aimPoint;

    static void Describe(TypeBuilder<Weapon>& t);
};

}  // namespace sw
