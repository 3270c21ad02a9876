#pragma once
// ShotTargets: the one place where shots and projectiles call the hit entry points of what
// they struck (zombies, armed enemies, the player, breakables, colorables, props). Zombies,
// armed enemies and colorables are reached through their seams in play/ (ZombieTarget,
// EnemyTarget, ColorableTarget), so the weapons need no character or painting type. Each
// delivery is also kept in the world's ShotLog when there is one. A world service, made on
// first use.

#include "weapons/shot_log.h"

namespace sw {

class BreakableOnTheWayController;
class ColorableTarget;
class EnemyTarget;
class EnvironmentObject;
class MakeNoise;
class PlayerState;
class World;
class ZombieTarget;

class ShotTargets {
public:
    // Returns the world's instance, making it on first use.
    static ShotTargets& Of(World& world);

    explicit ShotTargets(World& world) : world_(world) {}

    // ZombieTarget.GetHit with the arguments in hit (player … newDamageSystem).
    void ZombieGetHit(ZombieTarget& zombie, const ShotRecord& hit);
    // EnemyTarget.GetHit(damage, point, heavyHit, grenade, groke, headShot).
    void EnemyGetHit(EnemyTarget& enemy, const ShotRecord& hit);
    // EnemyTarget.Hit(damage).
    void EnemyHit(EnemyTarget& enemy, float damage);
    // PlayerState.GetHit(damage, point, heavyHit, grenade false, headShot, enemyIsHitting true, 0.2).
    void PlayerGetHit(PlayerState& player, const ShotRecord& hit);
    // PlayerState.Hit(damage).
    void PlayerHit(PlayerState& player, float damage);
    // BreakableOnTheWayController.Hit(damage) [whole hits].
    void BreakableHit(BreakableOnTheWayController& breakable, int damage);
    // ColorableTarget.Hit(damage) [whole hits].
    void ColorableHit(ColorableTarget& colorable, int damage);
    // EnvironmentObject.EnvironmentEffect(point, direction, makeNoise, forceMultiply).
    void EnvironmentEffect(EnvironmentObject& prop, const Vec3& point, const Vec3& direction, MakeNoise* noise,
                           float forceMultiply);

private:
    void Keep(ShotRecord r, ShotCall call, Object& target);

    World& world_;
};

}  // namespace sw
