#pragma once
// EnemyTarget: what the weapons see of an armed enemy they strike: its health and the two hit
// entry points that shots, projectiles and grenades call through ShotTargets. EnemyController
// implements it.

#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class EnemyTarget : public Component {
public:
    virtual float health() const = 0;
    // Takes a hit of damage at hitPos, with the reaction the flags ask for.
    virtual void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool groke, bool headShot) = 0;
    // Lowers health by damage without reaction or death check (projectiles).
    virtual void Hit(float damage) = 0;
};

}  // namespace sw
