// Shooting: one shot (ShootRAY) and the owners' hit rules.

#include <algorithm>
#include <vector>

#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "play/level_services.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/audio/audio_source.h"
#include "play/enemy_target.h"
#include "play/player_state.h"
#include "play/zombie_target.h"
#include "weapons/armed_owner.h"
#include "weapons/shooting.h"
#include "weapons/shot_targets.h"
#include "weapons/weapon.h"
#include "world/environment_object.h"

namespace sw {

namespace {
constexpr float kCloseRange = 2;        // [m] closer shots skip the ray
constexpr float kSureHitRange = 3;      // [m] enemies always hit the player closer than this
constexpr float kSideKickFarMiss = 5;   // [m]
constexpr int kMissSfx = 0;

// The point a shot at target aims for: the middle of its body capsule, or 1 m above its feet.
Vec3 AimPoint(const Transform& target) {
    if (const auto* capsule = target.object().GetComponent<CapsuleCollider>())
        return target.TransformPoint(capsule->center);
    return target.position() + Vec3{0, 1, 0};
}

// The nearest hit that is not the shooter's own body. A sidekick's shots also pass the player
// and the other sidekicks: the formation stands behind the player, so its shots cross them.
const SceneHit* FirstNotFriend(const std::vector<SceneHit>& hits, ShooterKind kind, const Transform& me) {
    // Takes the first hit that passes, so it relies on the hits being ordered from near to far.
    // The result points into hits and is valid only as long as that vector.
    for (const SceneHit& h : hits) {
        const Object& o = h.transform->object();
        if (h.transform == &me) continue;
        // An enemy shooter skips only itself, so another enemy in the way stops its ray.
        if (kind == ShooterKind::SideKick && (o.CompareTag("Player") || o.CompareTag("SideKick"))) continue;
        return &h;
    }
    return nullptr;
}

// Measured about the up axis: 0 when the zombie faces the shooter, near 180 either way when it is
// shot from behind; the sign tells the side.
float Angle(const Transform& shooter, const Transform& zombie) {
    return math::SignedAngle(shooter.position() - zombie.position(), zombie.forward(), math::kUp);
}
}  // namespace

float Shooting::RangeDamage(float distance, float range, float damage) {
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With range 20 and damage 10, a shot from 5 m gives 20 / 5 × 10 = 40, one from 20
    // m or more gives 10, and anything under 1 m counts as 1 m and gives 200.
    const float c = std::clamp(distance, 1.0f, std::max(range, 1.0f));
    return range / c * damage;
}

void Shooting::ShootRAY(Transform* target) {
    if (_weaponEquiping || !_currentWeapon || !owner_) return;
    World& w = world();
    Weapon& weapon = *_currentWeapon;
    // Set before the hit is known, so a miss makes noise too.
    if (!weapon._silence && _gamePlayManager) _gamePlayManager->_thereIsNoise = true;
    ShotTargets& targets = ShotTargets::Of(w);
    const float distance = owner_->targetDistance();
    Transform* me = owner_->myTransform();
    bool rayShot = true;
    // At point-blank range the owner's own target is struck without a ray, always as a headshot,
    // and damage keeps the record's default. A sidekick with neither an enemy nor a zombie as
    // target still goes on to the ray.
    if (distance <= kCloseRange) {
        if (owner_->shooterKind() == ShooterKind::SideKick) {
            if (EnemyTarget* e = owner_->targetEnemy()) {
                ShotRecord h;
                h.point = e->transform().position() + Vec3{0, 1, 0};
                h.heavyHit = weapon._heavyHitRange > distance;
                h.headShot = true;
                targets.EnemyGetHit(*e, h);
                rayShot = false;
            } else if (ZombieTarget* z = owner_->targetZombie()) {
                ShotRecord h;
                h.player = true;
                h.direction = me->position() - z->transform().position();
                h.headShot = true;
                targets.ZombieGetHit(*z, h);
                rayShot = false;
            }
        } else {
            if (ZombieTarget* z = owner_->targetZombie()) {
                ShotRecord h;
                h.direction = me->position() - z->transform().position();
                h.headShot = true;
                targets.ZombieGetHit(*z, h);
            }
            rayShot = false;  // at the player: nothing at all
        }
    }
    auto* physics = w.GetSystem<PhysicsSystem>();
    // Without physics or a muzzle the shot hits nothing but still costs a round below.
    if (rayShot && physics && _muzzleParticlesTransform) {
        RayQuery q;
        q.origin = _muzzleParticlesTransform->position();
        // Along the muzzle's backward axis, where the enemy's body and aim solver point it. A
        // sidekick in the formation neither turns nor aims, so its ray goes at its target.
        q.direction = -_muzzleParticlesTransform->forward();
        if (target && owner_->shooterKind() == ShooterKind::SideKick) {
            const Vec3 toward = AimPoint(*target) - q.origin;
            // Normalizing a vector of almost no length would divide by nearly zero; the muzzle
            // direction is kept then.
            if (glm::length(toward) > 1e-4f) q.direction = glm::normalize(toward);
        }
        // The complement of the listed layers: the ray meets everything except these. A new layer
        // that shots should pass through has to be added here.
        q.mask = ~w.layers().MaskOf({"Collider", "FPSTarget", "Armour", "PickedWeapon", "Marble", "AmmoPoint"});
        const std::vector<SceneHit> hits = physics->RayCastAll(q);  // kept: the chosen hit points into it
        if (const SceneHit* hit = FirstNotFriend(hits, owner_->shooterKind(), *me)) {
            Object& struck = hit->transform->object();
            // Only the intended target can take damage from the ray. Another character standing in
            // the way absorbs the shot and merely causes the miss sound.
            if (target && hit->transform == target) {
                ShootingTarget(*target, hit->point);
            } else if (auto* prop = struck.GetComponentInParent<EnvironmentObject>()) {
                targets.EnvironmentEffect(*prop, hit->point, q.direction,
                                          _gamePlayManager ? _gamePlayManager->_makeNoise.get() : nullptr,
                                          weapon.environmentObjForceMultiply);
                GlobalVars* g = globals();
                if (g && g->vibrationController) g->vibrationController->Vibrate(HapticPattern::SoftImpact);
                // Sounds on one hit in three for an automatic weapon and one in two for a
                // single-shot one.
                if (w.random().Range(0, weapon._loopSound ? 3 : 2) == 0) Sfx(kMissSfx);
            } else {
                Sfx(kMissSfx);
            }
        }
    }
    ShootEffect();
    // The shot's flash and sound: an automatic weapon shows them with each projectile instead.
    if (!weapon._loopSound) {
        Flash();
        if (_shootAudio) _shootAudio->Play();
    }
    // Every shot costs one round, hit or miss. A call on an empty magazine would bring the count
    // to -1, so it is set back to 0 before Reload works out how much is lacking.
    if (--_currentWeapon->_loadedBulletCount <= 0) {
        _currentWeapon->_loadedBulletCount = 0;
        Reload();
    }
}

void Shooting::ShootingTarget(Transform& target, const Vec3& point) {
    World& w = world();
    Random& r = w.random();
    ShotTargets& targets = ShotTargets::Of(w);
    // ShootRAY has already checked the weapon and the owner, so neither is tested again here.
    const Weapon& weapon = *_currentWeapon;
    const float distance = owner_->targetDistance();
    const float range = owner_->shootRange();
    const float dmg = RangeDamage(distance, range, static_cast<float>(weapon._damage));
    Transform* me = owner_->myTransform();
    GlobalVars* g = globals();

    if (owner_->shooterKind() == ShooterKind::Enemy) {
        if (ZombieTarget* z = owner_->targetZombie()) {
            ShotRecord h;
            h.angle = Angle(*me, z->transform());
            h.direction = me->position() - z->transform().position();
            h.damage = dmg;
            h.kill = distance < weapon._heavyHitRange;
            // With a range of 20, weekShot applies from 8 m on and headShot up to 4 m; in between
            // neither is set.
            h.weekShot = distance >= range / 2.5f;
            h.headShot = distance <= range / 5;
            targets.ZombieGetHit(*z, h);
            return;
        }
        // The struck transform may be a child of the player's object, so the search goes up
        // through its parents.
        PlayerState* player = target.object().GetComponentInParent<PlayerState>();
        if (!player) return;
        const DifficultySetup* d = nullptr;
        if (g && g->gameConfig && !g->gameConfig->difficultySetups.empty()) {
            const auto& list = g->gameConfig->difficultySetups;
            // An index outside the list takes the nearest entry: with three entries, 5 becomes 2
            // and -1 becomes 0. Without a list, d stays null, which means a miss chance of 0 and
            // an unchanged damage.
            d = &list[static_cast<size_t>(std::clamp(g->difficultyIndex, 0, static_cast<int>(list.size()) - 1))];
        }
        const int m = d ? d->enemyMaxMissChance : 0;
        bool hit;
        // In fpsMode the chance is 2 / (m + 2): one in two for m = 2, certain for m = 0. Otherwise
        // an automatic weapon hits once in m, while a single shot first draws n from 1 to m and
        // then hits once in n. For m = 3 that is one in three against about 61 percent.
        if (player->fpsMode)
            hit = r.Range(0, m + 2) < 2;
        else if (distance < kSureHitRange)
            hit = true;
        else if (!weapon._loopSound)
            hit = r.Range(0, r.Range(1, m + 1)) == 0;
        else
            hit = r.Range(0, m) == 0;
        if (!hit) {
            Sfx(kMissSfx);
            return;
        }
        ShotRecord h;
        h.damage = dmg * (d ? d->damageMultiplayer : 1.0f);
        h.point = point;
        h.heavyHit = weapon._heavyHitRange > distance;
        h.headShot = distance <= range / 5;
        targets.PlayerGetHit(*player, h);
        return;
    }

    // A sidekick: its accuracy is the player's accuracy and stamina.
    const float gain = (g && g->gameData) ? g->gameData->accuracyProgress * g->gameData->staminaProgress : 0.0f;
    EnemyTarget* enemy = owner_->targetEnemy();
    ZombieTarget* zombie = owner_->targetZombie();
    if (!enemy && !zombie) return;
    // Below a gain of 0.5, one shot in four beyond 5 m misses although the ray struck the target.
    if (gain < 0.5f && distance > kSideKickFarMiss && r.Range(0, 4) == 0) {
        Sfx(kMissSfx);
        return;
    }
    // A gain of 0 leaves the damage unchanged and 0.4 turns 10 into 12.
    const float sideKickDamage = (gain * 0.5f + 1) * dmg;
    if (enemy) {
        ShotRecord h;
        h.damage = sideKickDamage;
        h.point = point;
        h.heavyHit = weapon._heavyHitRange > distance;
        // With gain 0.6 and range 20, any hit nearer than 5.6 m is a headshot. Farther away only
        // an enemy marked as a clean target can get one, one time in three above a gain of 0.5 and
        // one in eight otherwise.
        h.headShot = distance < gain + range * 0.25f ||
                     (owner_->targetEnemyCleanTarget() && r.Range(0, gain > 0.5f ? 3 : 8) == 0);
        targets.EnemyGetHit(*enemy, h);
        return;
    }
    // The zombie is not null here: the check above requires one of the two targets, and the enemy
    // case has returned. Its headshot depends on distance alone.
    ShotRecord h;
    h.player = true;
    h.angle = Angle(*me, zombie->transform());
    h.direction = me->position() - zombie->transform().position();
    h.damage = sideKickDamage;
    h.kill = distance < weapon._heavyHitRange;
    h.weekShot = distance >= range / 2.5f;
    h.headShot = distance < gain + range * 0.25f;
    targets.ZombieGetHit(*zombie, h);
}

}  // namespace sw
