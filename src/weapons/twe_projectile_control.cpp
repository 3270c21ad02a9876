/*
 * Flies one projectile of a TweWeapon from launch until it ends. Launch copies the weapon's
 * settings into per-flight state; each OnUpdate then ages the projectile, plans a pose in
 * futurePosition and futureRotation, and lets Sweep test the way there, deliver hits and bend the
 * path at bounces. The planned pose is applied only if the projectile is still alive.
 * EndProjectile clears alive and either releases the object at once or leaves it to a
 * TweCountdownDestroy while its trail fades. The weapon must be set before a launch can take
 * effect.
 */
#include "weapons/twe_projectile_control.h"

#include <algorithm>
#include <cmath>

#include "play/level_services.h"
#include "platform/assets/template_asset.h"
#include "platform/fracture/fracturable.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/colorable_target.h"
#include "play/enemy_target.h"
#include "play/player_state.h"
#include "play/zombie_target.h"
#include "weapons/fracture_impact.h"
#include "weapons/shot_targets.h"
#include "weapons/twe_countdown_destroy.h"
#include "weapons/twe_weapon.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {

namespace {
constexpr int kMaxBouncesPerFrame = 16;  // a projectile wedged between two walls stops looping

// Treats spread as the full width on each axis, centred on zero: a component of 4 gives a value
// from -2 to 2.
Vec3 RandomSpread(Random& r, const Vec3& spread) {
    return Vec3{r.Range(-spread.x * 0.5f, spread.x * 0.5f), r.Range(-spread.y * 0.5f, spread.y * 0.5f),
                r.Range(-spread.z * 0.5f, spread.z * 0.5f)};
}
}  // namespace

bool HasTag(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

void TweProjectileControl::OnCreated() {
    // These lookups are done once per object and kept across relaunches. The object may have no
    // TrailRenderer, so later uses of tr are guarded.
    _gamePlayManager = LevelServices::Of(world());
    tr = object().GetComponent<TrailRenderer>();
    // Projectiles sweep past helper volumes (stage triggers, camera volumes, pickups).
    sweepMask_ = ~world().layers().MaskOf({"Collider"});
}

// Runs at each activation, so a pooled object that EndProjectile switched off starts a new flight
// when it is switched on again. Position, rotation, weapon and bulletNum must be in place by then,
// because Launch reads them.
void TweProjectileControl::OnEnabled() { Launch(); }

void TweProjectileControl::Launch() {
    if (!weapon) return;
    const TweWeapon& w = *weapon;
    Random& r = world().random();
    // A countdown left from the previous flight would otherwise keep running and could end the new
    // flight by returning the object to its pool.
    if (auto* leftover = object().GetComponent<TweCountdownDestroy>()) world().Destroy(leftover);
    homingTarget = nullptr;
    trail = w.trail;
    if (tr) {
        // Old points are dropped so that no streak joins the last flight to this one. The trail
        // time starts at 0 and OnUpdate raises it with the flight's age.
        tr->Clear();
        tr->SetTime(0);
        tr->SetEmitting(true);
    }
    bounces = w.bounces;
    // With an initial speed of 20 and a multiplier range of 0.9 to 1.1, the launch speed falls
    // between 18 and 22.
    speedForward = w.initalForwardSpeed * r.Range(w.randomVelocityMultiplier.x, w.randomVelocityMultiplier.y);
    stick = w.projectileStick;
    life = w.lifetime;
    currentTime = 0;
    damagehit = false;
    breakhit = false;
    alive = true;
    // EndProjectile hides the mesh while the trail fades, so a reused object has to be shown
    // again. Shadow casting is turned off and the receive setting is kept.
    if (auto* mesh = object().GetComponent<MeshRenderer>()) {
        mesh->SetEnabled(true);
        mesh->SetShadows(false, mesh->receiveShadows);
    }
    if (particleTrailRef) particleTrailRef->Play();
    if (w.homing) FindHomingTarget(w.homingCheckInitialRange);
    if (w.randomRotationSpeed)
        rotationSpeed = Vec3{r.Range(-w.rotationSpeed.x, w.rotationSpeed.x), r.Range(-w.rotationSpeed.y, w.rotationSpeed.y),
                             r.Range(-w.rotationSpeed.z, w.rotationSpeed.z)};
    else
        rotationSpeed = w.rotationSpeed;
    // Spread: fanned evenly from −half to +half across the shot, or random within it.
    const int n = w.burst ? w.bulletsPerBurst : w.bullets;
    // For an even fan of 5 shots over 10 degrees the step is 10 / 4 = 2.5, so bulletNum 0 gets -5
    // and bulletNum 4 gets +5; a reversed burst runs from +5 to -5. A single shot takes the random
    // branch, which also avoids dividing by n - 1 = 0.
    const float s = (w.burst && w.reverseSweep) ? -1.0f : 1.0f;
    Vec3 add;
    if (w.evenInnacuracy && n > 1)
        add = s * w.innacuracy / static_cast<float>(n - 1) * static_cast<float>(bulletNum) - s * w.innacuracy * 0.5f;
    else
        add = RandomSpread(r, w.innacuracy);
    // The spread is added to the rotation the object already has, so it must be aimed before
    // launch.
    transform().SetRotation(math::FromEuler(transform().eulerAngles() + add));
    futurePosition = transform().position();
    futureRotation = transform().rotation();
}

// Sets homingTarget to an object in range that carries one of the weapon's homing tags. Distance
// is not compared, and when nothing matches the current target stays as it was.
void TweProjectileControl::FindHomingTarget(float range) {
    auto* physics = world().GetSystem<PhysicsSystem>();
    if (!physics || !weapon) return;
    OverlapSphereQuery q;
    q.center = transform().position();
    q.radius = range;
    for (Collider* c : physics->OverlapSphere(q))
        for (const std::string& tag : weapon->homingTags)
            if (c->object().CompareTag(tag)) homingTarget = &c->object();  // the last match wins
}

// The order matters: age and speed come first, then the planned pose, then Sweep, which may
// replace that pose or end the flight, and last the move itself.
void TweProjectileControl::OnUpdate() {
    if (!alive || !weapon) return;
    const TweWeapon& w = *weapon;
    const float dt = world().clock().deltaTime();
    Random& r = world().random();
    currentTime += dt;
    if (tr && trail) tr->SetTime(std::min(currentTime, w.trailTime));
    homingInterval += dt;
    // Searches again only while there is no target, and not when the weapon looks just once at
    // launch. The built-up homing acceleration is cleared so that a new target is first followed
    // at the base homingSpeed.
    if (w.homing && !w.homingCheckInitialOnly && !homingTarget && homingInterval > w.homingCheckInterval) {
        currentHomingAcceleration = 0;
        FindHomingTarget(w.homingCheckIntervalRange);
        homingInterval = 0;
    }
    // An expired projectile stops here without moving or hitting anything in this frame. The
    // return keeps the code below from working on an object that has just been released.
    life -= dt;
    if (life <= 0) {
        FizzleEffects();
        EndProjectile();
        return;
    }
    speedForward += w.forwardAcceleration * dt;
    // Without limitSpeed a negative forwardAcceleration can take the speed below zero, which ends
    // the flight at the bottom of this method.
    if (w.limitSpeed) speedForward = std::clamp(speedForward, w.minForwardSpeed, w.maxForwardSpeed);
    // Each update divides the spin by 2 to the power of angularDrag: 0 keeps it and 1 halves it.
    // The random turbulence is added after the drag, so it is not damped until the next update.
    rotationSpeed /= std::pow(2.0f, w.angularDrag);
    rotationSpeed += Vec3{r.Range(-w.angularTurbulance.x, w.angularTurbulance.x),
                          r.Range(-w.angularTurbulance.y, w.angularTurbulance.y),
                          r.Range(-w.angularTurbulance.z, w.angularTurbulance.z)};
    Transform& t = transform();
    const Vec3 position = t.position();
    futurePosition = position + t.forward() * speedForward * dt;
    Vec3 euler = t.eulerAngles() + rotationSpeed * dt;
    // Gravity works as a steady sinking speed and does not build up: a value of 5 lowers the
    // projectile by 0.1 in each 0.02 s frame.
    if (w.gravity != 0) futurePosition.y -= w.gravity * dt;
    if (stick) {
        euler.x = t.eulerAngles().x;  // ground followers keep their pitch
        const Vec3 v = GroundProbe();
        // GroundProbe returns the whole height error. It is applied at once, or with
        // interpolateStick only in part: at a stick speed of 10 and dt 0.02, a fifth of it per
        // frame.
        futurePosition += w.interpolateStick ? v * dt * w.projectileStickSpeed : v;
    }
    futureRotation = math::FromEuler(euler);
    // Turns by a fraction of the remaining angle: homingSpeed 3 plus acceleration 2 at dt 0.02
    // gives 0.1. The length check skips a target at the projectile's own position, which gives no
    // direction to look in. futurePosition was already planned along the old heading, so the turn
    // affects movement from the next frame.
    if (Object* h = homingTarget.get()) {
        const Vec3 to = h->transform().position() - position;
        if (math::Length(to) > 1e-5f)
            futureRotation = math::Slerp(futureRotation, math::LookRotation(to), dt * (w.homingSpeed + currentHomingAcceleration));
        currentHomingAcceleration += w.homingAcceleration * dt;
    }
    // Must run before the pose is applied, since it sweeps from the current position towards
    // futurePosition. A projectile that ended inside it is not moved any more.
    Sweep();
    if (alive) t.SetPositionAndRotation(futurePosition, futureRotation);
    if (alive && speedForward < 0) {
        FizzleEffects();
        EndProjectile();
    }
}

// Measures along the projectile's own down axis and returns a world up or down correction that
// brings it to projectileHeight above the first surface with a stick tag. At height 1, a surface
// 1.4 away gives 0.4 down and one 0.7 away gives 0.3 up. With no such surface the result is zero
// and the height is left alone.
Vec3 TweProjectileControl::GroundProbe() {
    auto* physics = world().GetSystem<PhysicsSystem>();
    if (!physics || !weapon) return Vec3{0, 0, 0};
    RayQuery q;
    q.origin = transform().position();
    q.direction = -transform().up();
    for (const SceneHit& h : physics->RayCastAll(q)) {  // nearest first
        if (!HasTag(weapon->projectileStickTags, h.transform->object().tag())) continue;
        if (h.distance > weapon->projectileHeight) return math::kDown * (h.distance - weapon->projectileHeight);
        if (h.distance < weapon->projectileHeight) return math::kUp * (weapon->projectileHeight - h.distance);
        return Vec3{0, 0, 0};
    }
    return Vec3{0, 0, 0};
}

// Walks this frame's path in segments, with d as the length still to travel. Each pass handles one
// contact, and only a bounce leads to another pass; otherwise the planned pose stands and a
// projectile that is still alive flies on past what it touched.
void TweProjectileControl::Sweep() {
    auto* physics = world().GetSystem<PhysicsSystem>();
    if (!physics) return;
    const TweWeapon& w = *weapon;
    Transform& t = transform();
    float d = math::Distance(t.position(), futurePosition);
    for (int pass = 0; pass < kMaxBouncesPerFrame && alive && d > 0; ++pass) {
        SphereSweepQuery q;
        q.origin = t.position();
        q.radius = w.hitboxRadius;
        q.direction = t.forward();
        q.maxDistance = d;
        q.mask = sweepMask_;
        const std::vector<SceneHit> hits = physics->SweepSphereAll(q);
        if (hits.empty()) return;
        const SceneHit& hit = hits.front();  // only the nearest hit counts
        Object& o = hit.transform ? hit.transform->object() : hit.collider->object();
        const std::string& tag = o.tag();
        // Damage alone does not stop the projectile. With breakOnHit, breakhit is set as well,
        // which keeps the break block below from hitting the same object a second time and rules
        // out a bounce.
        if (HasTag(w.damageTags, tag)) {
            damagehit = true;
            Damage(hit, o);
            if (w.breakOnHit) {
                EndProjectile();
                breakhit = true;
            }
        }
        // Contacts at distance 0 are ignored here and for bounces, but they still count for damage
        // above.
        if (HasTag(w.breakTags, tag) && !breakhit && hit.distance != 0 && tag == "Colorable") {
            if (auto* c = o.GetComponentInParent<ColorableTarget>())
                ShotTargets::Of(world()).ColorableHit(*c, static_cast<int>(w.damage));
            else
                NoReceiver(o);
            Effects(w.breakSound, w.breakParticle, w.breakSpawn, hit.point, hit.normal);
            EndProjectile();
            breakhit = true;
        }
        if (!w.bounce || breakhit || !HasTag(w.bounceTags, tag) || hit.distance == 0) return;
        // With bounces at 2, the first two contacts reflect the projectile and the third ends it
        // with the break effects.
        if (bounces <= 0) {
            Effects(w.breakSound, w.breakParticle, w.breakSpawn, hit.point, hit.normal);
            EndProjectile();
            breakhit = true;
            return;
        }
        bouncehit = true;
        // Puts the sphere's centre one radius off the surface, so the next pass starts touching
        // the wall and not inside it.
        t.SetPosition(hit.point + hit.normal * w.hitboxRadius);
        const Vec3 forward = math::Reflect(t.forward(), hit.normal);
        // a is the angle between the reflected path and the surface. Each random turn is limited
        // to it: a path 70 degrees from the normal leaves 20, so a random 30 becomes 20.
        const float a = 90.0f - math::Angle(forward, hit.normal);
        Random& r = world().random();
        const float ax = std::clamp(r.Range(-w.randomBounceAngle.x, w.randomBounceAngle.x), -a, a);
        const float ay = std::clamp(r.Range(-w.randomBounceAngle.y, w.randomBounceAngle.y), -a, a);
        t.SetRotation(math::LookRotation(forward) * math::FromEuler(Vec3{ax, ay, 0}));
        futureRotation = t.rotation();
        // The rest of the step continues along the new heading: with 1.0 planned and a hit at 0.4,
        // the remaining 0.6 is swept next. futurePosition has to be rebuilt, since it still points
        // behind the wall.
        d -= hit.distance;
        futurePosition = t.position() + t.forward() * d;
        // A friction of 1 halves the speed and 0 keeps it. The distance left in this frame is not
        // shortened, so the loss shows from the next update.
        speedForward /= std::pow(2.0f, w.bounceFriction);
        // Adds the contact point so that the trail shows a sharp corner there and does not cut
        // across it.
        if (tr) tr->AddPosition(hit.point);
        Effects(w.bounceSound, w.bounceParticle, w.bounceSpawn, hit.point, hit.normal);
        if (w.stopStickOnBounce) stick = false;
        --bounces;
    }
}

// Picks the receiver by the struck object's tag and looks for the component on its parents too,
// since the collider may sit on a child. The tag must also be in the weapon's damageTags, or Sweep
// does not call this.
void TweProjectileControl::Damage(const SceneHit& hit, Object& o) {
    const TweWeapon& w = *weapon;
    const std::string& tag = o.tag();
    ShotTargets& targets = ShotTargets::Of(world());
    if (tag == "Zombie") {
        if (auto* z = o.GetComponentInParent<ZombieTarget>()) {
            // A projectile always counts as a player's head hit on a zombie. Angle, direction and
            // kill keep their defaults, and the weapon's damage effects are not played in this
            // branch.
            ShotRecord h;
            h.player = true;
            h.damage = w.damage;
            h.headShot = true;
            h.bodyPart = TargetBodyPart::Head;
            h.newDamageSystem = true;
            targets.ZombieGetHit(*z, h);
        } else {
            NoReceiver(o);
        }
    } else if (tag == "Enemy") {
        Effects(w.damageSound, w.damageParticle, w.damageSpawn, hit.point, hit.normal);
        if (auto* e = o.GetComponentInParent<EnemyTarget>()) targets.EnemyHit(*e, w.damage);
        else NoReceiver(o);
    } else if (tag == "Colorable") {
        // Colorables get the break effects here, unlike enemies and players, which get the damage
        // effects.
        Effects(w.breakSound, w.breakParticle, w.breakSpawn, hit.point, hit.normal);
        if (auto* c = o.GetComponentInParent<ColorableTarget>()) targets.ColorableHit(*c, static_cast<int>(w.damage));
        else NoReceiver(o);
    } else if (tag == "Player") {
        Effects(w.damageSound, w.damageParticle, w.damageSpawn, hit.point, hit.normal);
        if (auto* p = o.GetComponentInParent<PlayerState>()) targets.PlayerHit(*p, w.damage);
        else NoReceiver(o);
    } else if (tag == "Breakable" && o.layer() == world().layers().NameToLayer("Breakable")) {
        // Reached only when both the tag and the layer are "Breakable"; the tag alone has no
        // effect.
        BreakableHit(hit, o);
    }
}

// Delivers the gameplay hit and the effects first, then breaks the physical object if it can
// fracture. The two are independent: an object without a controller can still fracture, and one
// without a Fracturable still takes the hit.
void TweProjectileControl::BreakableHit(const SceneHit& hit, Object& o) {
    const TweWeapon& w = *weapon;
    if (auto* b = o.GetComponentInParent<BreakableOnTheWayController>())
        ShotTargets::Of(world()).BreakableHit(*b, static_cast<int>(w.damage));  // whole hits: 2.7 counts as 2
    else
        NoReceiver(o);
    Effects(w.damageSound, w.damageParticle, w.damageSpawn, hit.point, hit.normal);
    // Tries the struck object itself first and then searches from the collider that was hit.
    Fracturable* f = o.GetComponent<Fracturable>();
    if (!f && hit.collider) f = Fracturable::Find(*hit.collider);
    if (!f) {
        log::Debug("Rigid is null");
        return;
    }
    const Vec3 at = o.transform().position();
    f->ImpactParticles(at);
    // This damage is the projectile's own field, not the weapon's damage used above. At 0 the step
    // is skipped and the impact below always follows; otherwise the impact follows only if
    // ApplyDamage returns false.
    if (damage != 0 && f->ApplyDamage(damage, at, radius)) return;
    ImpactSettings s;
    s.radius = radius;
    s.strength = strength;
    s.affectInactive = affectInactive;
    s.demolishCluster = demolishCluster;
    s.mask = static_cast<LayerMask>(mask);
    // The impact is centred on the object's position, not on the contact point, and pushes away
    // from the aim point, or from the projectile when no aim point is set.
    const Vec3 from = aimpoint ? aimpoint->position() : transform().position();
    FractureImpact(world(), o.transform(), at, at - from, hit.collider, s);
}

// The sound plays at the projectile, while both templates appear at the contact point. The
// particle faces along the surface normal, or takes the projectile's rotation if the normal has no
// length; the spawn always takes the projectile's rotation.
void TweProjectileControl::Effects(const std::string& sound, const AssetRef<TemplateAsset>& particle,
                                   const AssetRef<TemplateAsset>& spawn, const Vec3& point, const Vec3& normal) {
    World& w = world();
    PlayClipAt(w, sound, transform().position(), 1.0f);
    if (particle) {
        const Quat facing = math::Length(normal) > 1e-5f ? math::LookRotation(normal) : transform().rotation();
        SpawnAt(w, *particle, point, facing);
    }
    if (spawn) SpawnAt(w, *spawn, point, transform().rotation());
}

// Has to be called before EndProjectile, because it reads the pose of an object that EndProjectile
// may release. There is no contact here, so everything appears at the projectile itself.
void TweProjectileControl::FizzleEffects() {
    const TweWeapon& w = *weapon;
    World& world_ = world();
    PlayClipAt(world_, w.fizzleSound, transform().position(), 1.0f);
    if (w.fizzleParticle) SpawnAt(world_, *w.fizzleParticle, transform().position(), transform().rotation());
    if (w.fizzleSpawn) SpawnAt(world_, *w.fizzleSpawn, transform().position(), transform().rotation());
}

void TweProjectileControl::NoReceiver(const Object& o) {
    log::Debug(o.name() + " is tagged such that is taking damage, but has no enemyStatControl script");
}

// The alive check makes repeated calls harmless, so the object cannot enter the pool twice. With
// no trail or trail particles to fade, it is released at once.
void TweProjectileControl::EndProjectile() {
    if (!alive) return;
    TweWeapon* w = weapon;
    const bool withTrail = tr && trail;
    ParticleEffect* pt = particleTrailRef.get();
    if (!withTrail && !pt) {
        alive = false;
        // Only objects of the weapon's current pool generation go back: one made under poolID 3 is
        // destroyed if the weapon is now at 4. It is switched off before it is stored, so that
        // switching it on later triggers a launch.
        if (w && w->usePool && poolID == w->poolID) {
            object().SetActive(false);
            w->objectPool.emplace_back(&object());
        } else {
            world().Destroy(&object());
        }
        return;
    }
    // Only the mesh and the emission stop here. The object stays active, so the trail and the
    // particles already out can fade.
    if (auto* mesh = object().GetComponent<MeshRenderer>()) mesh->SetEnabled(false);
    if (tr) tr->SetEmitting(false);
    if (pt) pt->Stop();
    auto* countdown = object().AddComponent<TweCountdownDestroy>();
    countdown->weapon = w;
    countdown->poolID = poolID;
    countdown->usingTrail = withTrail;
    countdown->pt = pt;
    const float trailTime = withTrail && w ? w->trailTime : 0.0f;
    const float particleTime = pt ? pt->startLifetime.y : 0.0f;
    countdown->timer = trailTime;
    // With particles, the wait covers the longer of the two: trail 0.5 and particles 0.8 give 0.8,
    // while trail 0.5 and particles 0.3 give 0.5. Without particles it is 0 and only timer counts.
    countdown->particleTimer = pt ? (withTrail ? std::max(trailTime, particleTime) : particleTime) : 0.0f;
    // Set after the other fields, so the countdown starts with complete values.
    countdown->counting = true;
    alive = false;
}

// The weapon pointer is not among the described fields, so code has to assign it before the
// launch; sweepMask_ is also left out and is rebuilt by OnCreated.
void TweProjectileControl::Describe(TypeBuilder<TweProjectileControl>& t) {
    t.Field("_gamePlayManager", &TweProjectileControl::_gamePlayManager);
    t.Field("rotationSpeed", &TweProjectileControl::rotationSpeed);
    t.Field("futurePosition", &TweProjectileControl::futurePosition);
    t.Field("futureRotation", &TweProjectileControl::futureRotation);
    t.Field("speedForward", &TweProjectileControl::speedForward);
    t.Field("stick", &TweProjectileControl::stick);
    t.Field("bounces", &TweProjectileControl::bounces);
    t.Field("life", &TweProjectileControl::life);
    t.Field("alive", &TweProjectileControl::alive);
    t.Field("poolID", &TweProjectileControl::poolID);
    t.Field("trail", &TweProjectileControl::trail);
    t.Field("tr", &TweProjectileControl::tr);
    t.Field("particleTrailRef", &TweProjectileControl::particleTrailRef);
    t.Field("currentTime", &TweProjectileControl::currentTime);
    t.Field("damagehit", &TweProjectileControl::damagehit);
    t.Field("bouncehit", &TweProjectileControl::bouncehit);
    t.Field("breakhit", &TweProjectileControl::breakhit);
    t.Field("other", &TweProjectileControl::other);
    t.Field("aimpoint", &TweProjectileControl::aimpoint);
    t.Field("bulletNum", &TweProjectileControl::bulletNum);
    t.Field("homingTarget", &TweProjectileControl::homingTarget);
    t.Field("homingInterval", &TweProjectileControl::homingInterval);
    t.Field("currentHomingAcceleration", &TweProjectileControl::currentHomingAcceleration);
    t.Field("homingGizmoFlash", &TweProjectileControl::homingGizmoFlash);
    t.Field("axis", &TweProjectileControl::axis);
    t.Field("maxDistance", &TweProjectileControl::maxDistance);
    t.Field("target", &TweProjectileControl::target);
    t.Field("rounds", &TweProjectileControl::rounds);
    t.Field("rate", &TweProjectileControl::rate);
    t.Field("strength", &TweProjectileControl::strength);
    t.Field("radius", &TweProjectileControl::radius);
    t.Field("affectInactive", &TweProjectileControl::affectInactive);
    t.Field("demolishCluster", &TweProjectileControl::demolishCluster);
    t.Field("affectRigidBodies", &TweProjectileControl::affectRigidBodies);
    t.Field("damage", &TweProjectileControl::damage);
    t.Field("debris", &TweProjectileControl::debris);
    t.Field("dust", &TweProjectileControl::dust);
    t.Field("flash", &TweProjectileControl::flash);
    t.Field("mask", &TweProjectileControl::mask);
    t.Field("tagFilter", &TweProjectileControl::tagFilter);
    t.Field("showRay", &TweProjectileControl::showRay);
    t.Field("showHit", &TweProjectileControl::showHit);
    t.Field("shooting", &TweProjectileControl::shooting);
    t.Field("impactColliders", &TweProjectileControl::impactColliders);
    t.Field("direction", &TweProjectileControl::direction);
}

}  // namespace sw
