#pragma once
// ZombieTarget: what the layers below the characters see of a zombie. Shots and projectiles
// (through ShotTargets) and grenades call its hit and blast entry points, a safe area tells it
// it has arrived, a painter's touch kills it, and a magnet only needs to know it is there.
// ZombieController implements it.

#include "core/player_enums.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class ZombieTarget : public Component {
public:
    // Takes a hit: by the player's side (player), from angle [deg] and direction, the damage, a
    // killing, weak or head shot, the body part struck and whether the limb-damage rule applies.
    virtual void GetHit(bool player, float angle, Vec3 direction, float damage, bool kill, bool weekShot,
                        bool headShot, TargetBodyPart bodyPart, bool newDamageSystem) = 0;
    // Caught in a blast; player: the player's blast.
    virtual void Blow(bool player) = 0;
    // Dies touching a painter or sidekick: no reward.
    virtual void DieWithPainter() = 0;
    // Reaching a safe area: an escaping zombie escapes. Returns whether it was escaping.
    virtual bool ReachSafeArea() = 0;
};

}  // namespace sw
