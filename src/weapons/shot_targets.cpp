/*
 * Delivers weapon hits to the struck object's component and, when the world has a ShotLog, records
 * each one first. The public methods share one pattern: build or take a ShotRecord, pass it to
 * Keep, then call the target. Recording comes before the call, so the log entry exists whatever
 * the target does in response. The log is looked up at each delivery, so one installed in mid-game
 * starts to fill from the next hit.
 */
#include "weapons/shot_targets.h"

#include <memory>

#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "play/colorable_target.h"
#include "play/enemy_target.h"
#include "play/player_state.h"
#include "play/zombie_target.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/environment_object.h"

namespace sw {

// Looks for the service in this world first, so one world shares a single instance and separate
// worlds do not mix.
ShotTargets& ShotTargets::Of(World& world) {
    if (auto* t = world.GetService<ShotTargets>()) return *t;
    return world.SetService(std::make_unique<ShotTargets>(world));
}

// Takes the record by value because it overwrites call, target, name and frame. Whatever a caller
// put in those four fields is lost, while the rest is stored as given.
void ShotTargets::Keep(ShotRecord r, ShotCall call, Object& target) {
    ShotLog* log = world_.GetService<ShotLog>();
    if (!log) return;
    r.call = call;
    r.target = &target;
    r.name = target.name();
    r.frame = static_cast<long>(world_.clock().frameCount());
    log->records.push_back(std::move(r));
}

void ShotTargets::ZombieGetHit(ZombieTarget& zombie, const ShotRecord& hit) {
    Keep(hit, ShotCall::ZombieGetHit, zombie.object());
    zombie.GetHit(hit.player, hit.angle, hit.direction, hit.damage, hit.kill, hit.weekShot, hit.headShot, hit.bodyPart,
                  hit.newDamageSystem);
}

void ShotTargets::EnemyGetHit(EnemyTarget& enemy, const ShotRecord& hit) {
    Keep(hit, ShotCall::EnemyGetHit, enemy.object());
    enemy.GetHit(hit.damage, hit.point, hit.heavyHit, false, false, hit.headShot);
}

void ShotTargets::EnemyHit(EnemyTarget& enemy, float damage) {
    ShotRecord r;
    r.damage = damage;
    Keep(r, ShotCall::EnemyHit, enemy.object());
    enemy.Hit(damage);
}

void ShotTargets::PlayerGetHit(PlayerState& player, const ShotRecord& hit) {
    Keep(hit, ShotCall::PlayerGetHit, player.object());
    player.GetHit(hit.damage, hit.point, hit.heavyHit, false, hit.headShot, true, 0.2f);
}

void ShotTargets::PlayerHit(PlayerState& player, float damage) {
    ShotRecord r;
    r.damage = damage;
    Keep(r, ShotCall::PlayerHit, player.object());
    player.Hit(damage);
}

void ShotTargets::BreakableHit(BreakableOnTheWayController& breakable, int damage) {
    ShotRecord r;
    // The record has only a float damage field, so whole hits are widened for the log while the
    // target still receives the int.
    r.damage = static_cast<float>(damage);
    Keep(r, ShotCall::BreakableHit, breakable.object());
    breakable.Hit(damage);
}

void ShotTargets::ColorableHit(ColorableTarget& colorable, int damage) {
    ShotRecord r;
    r.damage = static_cast<float>(damage);
    Keep(r, ShotCall::ColorableHit, colorable.object());
    colorable.Hit(damage);
}

void ShotTargets::EnvironmentEffect(EnvironmentObject& prop, const Vec3& point, const Vec3& direction,
                                    MakeNoise* makeNoise, float forceMultiply) {
    ShotRecord r;
    r.point = point;
    r.direction = direction;
    // The record has no force field, so the log keeps forceMultiply under damage; makeNoise is not
    // logged.
    r.damage = forceMultiply;
    Keep(r, ShotCall::EnvironmentEffect, prop.object());
    prop.EnvironmentEffect(point, direction, makeNoise, forceMultiply);
}

}  // namespace sw
