/*
 * Builds projectiles from this configuration, keeps spare ones in a queue and sends them off.
 * FireWeapon stores the target and camera, then launches bullets at once or attaches delayed
 * spawns for a burst. Launch gets an object from Take, places it and activates it, which starts
 * its flight. TweProjectileControl puts a finished one back at the end of objectPool if its poolID
 * still matches, so both classes depend on that number. Nothing can be built until world_ is
 * known, which firing or CreatePool provides.
 */
#include "weapons/twe_weapon.h"

#include "camera/cam_shake.h"
#include "platform/assets/template_asset.h"
#include "platform/reflect/type_builder.h"
#include "platform/render/material_asset.h"
#include "platform/render/mesh_asset.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_effect.h"
#include "platform/render/trail_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "weapons/fracture_impact.h"
#include "weapons/twe_burst_spawn.h"
#include "weapons/twe_projectile_control.h"

namespace sw {

namespace {
constexpr int kPoolIdWrap = 1000000;
constexpr int kPoolIdMax = 2147483646;
constexpr float kShakeTime = 0.2f;  // [s] of a fire shake
}  // namespace

// Returns screenShake even when nothing was fired. Without an aimpoint it stops after storing the
// target and camera.
float TweWeapon::FireWeapon(Transform* aimpoint, bool isFPS, Vec3 targetPoint, CamShake* cc) {
    tempTargetPoint = targetPoint;
    tempIsFPS = isFPS;
    // Takes over the request from FireWeaponAt and clears it, so the next plain FireWeapon goes by
    // the aimpoint's rotation again.
    aimed_ = aimNext_;
    aimNext_ = false;
    // A null camera keeps the one from an earlier call.
    if (cc) cameraControlRefernece = cc;
    if (!aimpoint) return screenShake;
    World& w = aimpoint->object().world();
    world_ = &w;
    if (!burst) {
        if (fireParticle) SpawnAt(w, *fireParticle, aimpoint->position(), aimpoint->rotation());
        ScreenShake();
    }
    for (int i = 0; i < bullets; ++i) {
        // Each bullet becomes a burst of its own: bullets 2 and bulletsPerBurst 3 add six spawns,
        // two each at 0, 1 and 2 times burstDelay. bulletNum restarts at 0 in each burst, to match
        // the count the projectile divides its spread by.
        if (burst) {
            for (int b = 0; b < bulletsPerBurst; ++b) {
                auto* spawn = aimpoint->object().AddComponent<TweBurstSpawn>();
                spawn->burstTime = burstDelay * static_cast<float>(b);
                spawn->weapon = this;
                spawn->bulletNum = b;
            }
        } else {
            Launch(*aimpoint, i);
        }
    }
    return screenShake;
}

// The flag must be set before the call, which uses it up. No camera is passed, so a stored one
// still shakes.
float TweWeapon::FireWeaponAt(Transform* aimpoint, Vec3 targetPoint) {
    aimNext_ = true;
    return FireWeapon(aimpoint, false, targetPoint, nullptr);
}

// Placement, aimpoint and bulletNum come before SetActive, because activation runs the
// projectile's own Launch, which reads them for homing and spread.
void TweWeapon::Launch(Transform& aimpoint, int bulletNum) {
    world_ = &aimpoint.object().world();
    Object* p = Take();
    if (!p) return;
    p->transform().SetParent(nullptr, false);
    p->transform().SetPositionAndRotation(aimpoint.position(), aimpoint.rotation());
    const Vec3 toward = tempTargetPoint - aimpoint.position();
    // A target within a millimetre gives no usable direction, so the aimpoint's rotation stays.
    if (aimed_ && glm::length(toward) > 1e-3f) p->transform().SetRotation(math::LookRotation(glm::normalize(toward)));
    if (auto* c = p->GetComponent<TweProjectileControl>()) {
        c->aimpoint = &aimpoint;
        c->bulletNum = bulletNum;
    }
    p->SetActive(true);
}

// Takes the projectile that has waited longest and, if none is left, adds autoExpansion new ones.
// It returns null if that adds nothing, and Launch then skips the bullet. Without a pool each call
// builds a new object.
Object* TweWeapon::Take() {
    if (!usePool) return Projectile();
    // Projectiles removed with their scene leave empty places in the queue.
    while (!objectPool.empty() && !objectPool.front()) objectPool.pop_front();
    if (objectPool.empty()) AddToPool();
    while (!objectPool.empty()) {
        Object* o = objectPool.front().get();
        objectPool.pop_front();
        if (o) return o;
    }
    return nullptr;
}

// The new number must be set before AddToPool, because Projectile copies it into each object.
// DeletePool raises it too, so 5 becomes 6 and then 7; from 999999 it becomes 1000000 and then 1.
void TweWeapon::CreatePool(World& world) {
    world_ = &world;
    DeletePool();
    poolID = (poolID >= kPoolIdWrap && poolID <= kPoolIdMax) ? 1 : poolID + 1;
    AddToPool(poolSize);
}

// Destroys only the waiting projectiles. Those in flight are not in the queue; the changed poolID
// makes them destroy themselves when they end.
void TweWeapon::DeletePool() {
    for (Ref<Object>& o : objectPool)
        if (o) o->world().Destroy(o.get());
    objectPool.clear();
    ++poolID;
    if (poolID > kPoolIdWrap) poolID = 1;
}

void TweWeapon::AddToPool() { AddToPool(autoExpansion); }

// Does nothing before a world is known; a count of 0 or less adds nothing.
void TweWeapon::AddToPool(int n) {
    if (!world_) return;
    for (int i = 0; i < n; ++i)
        if (Object* o = Projectile()) objectPool.emplace_back(o);
}

// Waiting projectiles hold copies of the mesh, material and trail settings, so the pool is rebuilt
// for a change to reach them. Before the first use there is no world and nothing to rebuild.
void TweWeapon::OnInspectorChange() {
    if (!world_) return;
    if (usePool)
        CreatePool(*world_);
    else if (!objectPool.empty())
        DeletePool();
}

void TweWeapon::ScreenShake() {
    if (cameraControlRefernece && screenShake != 0) cameraControlRefernece->Shake(screenShake, false, kShakeTime);
}

// Builds one inactive projectile and leaves it out of the queue; the caller stores or launches it.
Object* TweWeapon::Projectile() {
    if (!world_) return nullptr;
    World& w = *world_;
    Object* o = w.CreateObject(weaponName + " Projectile");
    // Stays inactive while it is put together, so that its flight cannot begin before the weapon
    // is set.
    o->SetActive(false);
    if (!selfTag.empty()) o->SetTag(selfTag);
    o->SetLayer(layer);
    ParticleEffect* trailParticles = nullptr;
    if (particleTrail) {
        Object* pt = w.Instantiate(*particleTrail, &o->transform());
        trailParticles = pt->GetComponentInChildren<ParticleEffect>(true);
    }
    auto* filter = o->AddComponent<MeshFilter>();
    if (projectileMesh) filter->SetMesh(projectileMesh);
    auto* renderer = o->AddComponent<MeshRenderer>();
    if (material) renderer->materials = {material};
    renderer->receiveShadows = receiveShadows;
    renderer->castShadows = false;
    o->transform().SetLocalScale(projectileScale);
    if (trail) {
        auto* tr = o->AddComponent<TrailRenderer>();
        if (trailMaterial) tr->material = trailMaterial;
        // The projectile lengthens the trail in flight, up to trailTime.
        tr->time = 0;
        tr->minVertexDistance = trailMinVertexDistance;
        tr->autodestruct = trailAutodestruct;
        tr->emitting = trailEmitting;
        tr->startWidth = trailWidthCurve.x;
        tr->endWidth = trailWidthCurve.y;
        // One colour sets only the start; with two or more the first and last are used and those
        // between are ignored.
        if (trailColorGradient.size() >= 1) tr->startColor = trailColorGradient.front();
        if (trailColorGradient.size() >= 2) tr->endColor = trailColorGradient.back();
    }
    o->transform().SetPositionAndRotation(Vec3{0, 0, 0}, Quat{1, 0, 0, 0});
    // Added after the TrailRenderer, which the component looks up in OnCreated.
    auto* c = o->AddComponent<TweProjectileControl>();
    c->weapon = this;
    // Marks the pool generation at the time of building; EndProjectile compares it with the
    // weapon's current number.
    c->poolID = poolID;
    c->particleTrailRef = trailParticles;
    return o;
}

// The field names are plain strings, so renaming a member does not rename its field. The queue,
// world and camera are runtime state and are not registered.
void TweWeapon::Describe(TypeBuilder<TweWeapon>& t) {
    t.Field("openTab", &TweWeapon::openTab);
    t.Field("weaponName", &TweWeapon::weaponName);
    t.Field("selfTag", &TweWeapon::selfTag);
    t.Field("layer", &TweWeapon::layer);
    t.Field("bullets", &TweWeapon::bullets);
    t.Field("burst", &TweWeapon::burst);
    t.Field("burstDelay", &TweWeapon::burstDelay);
    t.Field("bulletsPerBurst", &TweWeapon::bulletsPerBurst);
    t.Field("fireRate", &TweWeapon::fireRate);
    t.Field("damage", &TweWeapon::damage);
    t.Field("breakOnHit", &TweWeapon::breakOnHit);
    t.Field("lifetime", &TweWeapon::lifetime);
    t.Field("innacuracy", &TweWeapon::innacuracy);
    t.Field("evenInnacuracy", &TweWeapon::evenInnacuracy);
    t.Field("reverseSweep", &TweWeapon::reverseSweep);
    t.Field("randomVelocityMultiplier", &TweWeapon::randomVelocityMultiplier);
    t.Field("bounce", &TweWeapon::bounce);
    t.Field("stopStickOnBounce", &TweWeapon::stopStickOnBounce);
    t.Field("bounces", &TweWeapon::bounces);
    t.Field("bounceFriction", &TweWeapon::bounceFriction);
    t.Field("randomBounceAngle", &TweWeapon::randomBounceAngle);
    t.Field("bounceTags", &TweWeapon::bounceTags);
    t.Field("bounceSound", &TweWeapon::bounceSound);
    t.Field("bounceParticle", &TweWeapon::bounceParticle);
    t.Field("bounceSpawn", &TweWeapon::bounceSpawn);
    t.Field("damageTags", &TweWeapon::damageTags);
    t.Field("damageSound", &TweWeapon::damageSound);
    t.Field("damageParticle", &TweWeapon::damageParticle);
    t.Field("damageSpawn", &TweWeapon::damageSpawn);
    t.Field("breakTags", &TweWeapon::breakTags);
    t.Field("breakSound", &TweWeapon::breakSound);
    t.Field("breakParticle", &TweWeapon::breakParticle);
    t.Field("breakSpawn", &TweWeapon::breakSpawn);
    t.Field("fizzleParticle", &TweWeapon::fizzleParticle);
    t.Field("fizzleSpawn", &TweWeapon::fizzleSpawn);
    t.Field("fizzleSound", &TweWeapon::fizzleSound);
    t.Field("homing", &TweWeapon::homing);
    t.Field("homingTags", &TweWeapon::homingTags);
    t.Field("homingCheckInterval", &TweWeapon::homingCheckInterval);
    t.Field("homingCheckInitialOnly", &TweWeapon::homingCheckInitialOnly);
    t.Field("homingCheckInitialRange", &TweWeapon::homingCheckInitialRange);
    t.Field("homingCheckIntervalRange", &TweWeapon::homingCheckIntervalRange);
    t.Field("homingSpeed", &TweWeapon::homingSpeed);
    t.Field("homingAcceleration", &TweWeapon::homingAcceleration);
    t.Field("showHomingGizmo", &TweWeapon::showHomingGizmo);
    t.Field("fireSound", &TweWeapon::fireSound);
    t.Field("fireParticle", &TweWeapon::fireParticle);
    t.Field("screenShake", &TweWeapon::screenShake);
    t.Field("projectileMesh", &TweWeapon::projectileMesh);
    t.Field("projectileScale", &TweWeapon::projectileScale);
    t.Field("hitboxRadius", &TweWeapon::hitboxRadius);
    t.Field("showCollisionDebug", &TweWeapon::showCollisionDebug);
    t.Field("material", &TweWeapon::material);
    t.Field("receiveShadows", &TweWeapon::receiveShadows);
    t.Field("trail", &TweWeapon::trail);
    t.Field("particleTrail", &TweWeapon::particleTrail);
    t.Field("trailMaterial", &TweWeapon::trailMaterial);
    t.Field("trailTime", &TweWeapon::trailTime);
    t.Field("trailMinVertexDistance", &TweWeapon::trailMinVertexDistance);
    t.Field("trailAutodestruct", &TweWeapon::trailAutodestruct);
    t.Field("trailEmitting", &TweWeapon::trailEmitting);
    t.Field("trailWidthCurve", &TweWeapon::trailWidthCurve);
    t.Field("trailColorGradient", &TweWeapon::trailColorGradient);
    t.Field("trailAlignment", &TweWeapon::trailAlignment);
    t.Field("trailTextureMode", &TweWeapon::trailTextureMode);
    t.Field("initalForwardSpeed", &TweWeapon::initalForwardSpeed);
    t.Field("limitSpeed", &TweWeapon::limitSpeed);
    t.Field("maxForwardSpeed", &TweWeapon::maxForwardSpeed);
    t.Field("minForwardSpeed", &TweWeapon::minForwardSpeed);
    t.Field("forwardAcceleration", &TweWeapon::forwardAcceleration);
    t.Field("rotationSpeed", &TweWeapon::rotationSpeed);
    t.Field("randomRotationSpeed", &TweWeapon::randomRotationSpeed);
    t.Field("angularDrag", &TweWeapon::angularDrag);
    t.Field("angularTurbulance", &TweWeapon::angularTurbulance);
    t.Field("gravity", &TweWeapon::gravity);
    t.Field("destoryOnZeroSpeed", &TweWeapon::destoryOnZeroSpeed);
    t.Field("projectileStick", &TweWeapon::projectileStick);
    t.Field("interpolateStick", &TweWeapon::interpolateStick);
    t.Field("projectileStickTags", &TweWeapon::projectileStickTags);
    t.Field("projectileHeight", &TweWeapon::projectileHeight);
    t.Field("projectileStickSpeed", &TweWeapon::projectileStickSpeed);
    t.Field("usePool", &TweWeapon::usePool);
    t.Field("poolSize", &TweWeapon::poolSize);
    t.Field("autoExpansion", &TweWeapon::autoExpansion);
    t.Field("poolID", &TweWeapon::poolID);
    t.Field("tempTargetPoint", &TweWeapon::tempTargetPoint);
    t.Field("tempIsFPS", &TweWeapon::tempIsFPS);
}

}  // namespace sw
