#pragma once
// TweProjectileControl: one flying projectile of a TweWeapon. When activated it takes its
// speed, spin, spread and homing target; each frame it moves along its forward axis (with
// acceleration, gravity, spin, homing and ground following), sweeps a sphere over the path it
// covers and answers the nearest hit by its definition's tags: damage, break or bounce. It
// ends when it breaks, fizzles at the end of its life or when its speed turns negative, and
// then goes back to its pool (or is destroyed when its pool generation is gone), after its
// trail has faded.

#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Collider;
class LevelServices;
class MeshRenderer;
class ParticleEffect;
class TrailRenderer;
class Transform;
class TweWeapon;
struct SceneHit;
struct TemplateAsset;

class TweProjectileControl : public Component {
public:
    TweWeapon* weapon = nullptr;  // its definition (a shared configuration asset)
    Ref<LevelServices> _gamePlayManager;
    Vec3 rotationSpeed{0, 0, 0};  // [deg/s]
    Vec3 futurePosition{0, 0, 0};
    Quat futureRotation{1, 0, 0, 0};
    float speedForward = 0;  // [m/s]
    bool stick = false;
    int bounces = 0;  // left
    float life = 0;   // [s] left
    bool alive = true;
    int poolID = 0;  // the pool generation it belongs to
    bool trail = false;
    Ref<TrailRenderer> tr;
    Ref<ParticleEffect> particleTrailRef;
    float currentTime = 0;  // [s] since launch
    bool damagehit = false, bouncehit = false, breakhit = false, other = false;
    Ref<Transform> aimpoint;  // it was fired from
    int bulletNum = 0;        // its index within the shot or burst
    Ref<Object> homingTarget;
    float homingInterval = 0;  // [s] since the last search
    float currentHomingAcceleration = 0;
    bool homingGizmoFlash = false;
    // Impact settings used on breakable objects.
    Vec3 axis{0, 0, 0};
    float maxDistance = 50;
    Ref<Transform> target;
    int rounds = 1;
    float rate = 0.3f;
    float strength = 2;
    float radius = 1;
    bool affectInactive = true;
    bool demolishCluster = true;
    bool affectRigidBodies = true;
    float damage = 1;
    bool debris = true, dust = true, flash = true;
    int mask = -1;
    std::string tagFilter = "Untagged";
    bool showRay = false, showHit = true, shooting = false;
    std::vector<Ref<Collider>> impactColliders;
    Vec3 direction{0, 0, 0};

    void OnCreated() override;
    // Launches it (each activation).
    void OnEnabled() override;
    void OnUpdate() override;

    // Ends the flight: back to the pool, destroyed, or handed to a trail countdown.
    void EndProjectile();
    // Looks for a homing target within range [m].
    void FindHomingTarget(float range);

    static void Describe(TypeBuilder<TweProjectileControl>& t);

private:
    void Launch();
    Vec3 GroundProbe();
    void Sweep();
    void Damage(const SceneHit& hit, Object& o);
    void BreakableHit(const SceneHit& hit, Object& o);
    void Effects(const std::string& sound, const AssetRef<TemplateAsset>& particle, const AssetRef<TemplateAsset>& spawn,
                 const Vec3& point, const Vec3& normal);
    void FizzleEffects();
    void NoReceiver(const Object& o);
    uint32_t sweepMask_ = 0xFFFFFFFFu;
};

// Returns whether tags holds tag.
bool HasTag(const std::vector<std::string>& tags, const std::string& tag);

}  // namespace sw
