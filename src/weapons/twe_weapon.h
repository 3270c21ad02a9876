#pragma once
// TweWeapon: a projectile weapon definition, a configuration asset ("kind": "record") that a
// weapon template points to. It says how its projectiles look and fly (count and spread,
// speed, gravity, spin, lifetime, homing, ground following, bounces), what they damage, break
// and bounce off, and the sounds, particles and spawned objects of each event. It also keeps
// its pool of inactive projectile objects; the pool's generation (poolID) grows on every
// rebuild, and projectiles of an older generation are destroyed instead of returned.

#include <deque>
#include <string>
#include <vector>

#include "platform/assets/asset_ref.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

template <class T>
class TypeBuilder;
class CamShake;
class Object;
class Transform;
class World;
struct MaterialAsset;
struct MeshAsset;
struct TemplateAsset;

class TweWeapon {
public:
    int openTab = 0;
    std::string weaponName = "NewWeapon";
    std::string selfTag;
    int layer = 0;
    int bullets = 1;
    bool burst = false;
    float burstDelay = 0.1f;  // [s]
    int bulletsPerBurst = 3;
    float fireRate = 0.1f;  // [s] between shots
    float damage = 1;
    bool breakOnHit = true;
    float lifetime = 0.5f;  // [s]
    Vec3 innacuracy{0, 0, 0};  // [deg] spread per Euler axis
    bool evenInnacuracy = false;
    bool reverseSweep = false;
    Vec2 randomVelocityMultiplier{1, 1};
    bool bounce = false;
    bool stopStickOnBounce = true;
    int bounces = 1;
    float bounceFriction = 0;
    Vec2 randomBounceAngle{0, 0};  // [deg]
    std::vector<std::string> bounceTags;
    std::string bounceSound;  // clip resource path
    AssetRef<TemplateAsset> bounceParticle;
    AssetRef<TemplateAsset> bounceSpawn;
    std::vector<std::string> damageTags;
    std::string damageSound;
    AssetRef<TemplateAsset> damageParticle;
    AssetRef<TemplateAsset> damageSpawn;
    std::vector<std::string> breakTags;
    std::string breakSound;
    AssetRef<TemplateAsset> breakParticle;
    AssetRef<TemplateAsset> breakSpawn;
    AssetRef<TemplateAsset> fizzleParticle;
    AssetRef<TemplateAsset> fizzleSpawn;
    std::string fizzleSound;
    bool homing = false;
    std::vector<std::string> homingTags;
    float homingCheckInterval = 0.5f;  // [s]
    bool homingCheckInitialOnly = false;
    float homingCheckInitialRange = 10;  // [m]
    float homingCheckIntervalRange = 5;  // [m]
    float homingSpeed = 1;
    float homingAcceleration = 1;
    bool showHomingGizmo = false;
    std::string fireSound;
    AssetRef<TemplateAsset> fireParticle;
    float screenShake = 0;
    AssetRef<MeshAsset> projectileMesh;
    Vec3 projectileScale{1, 1, 1};
    float hitboxRadius = 1;  // [m]
    bool showCollisionDebug = false;
    AssetRef<MaterialAsset> material;
    bool receiveShadows = true;
    bool trail = false;
    AssetRef<TemplateAsset> particleTrail;
    AssetRef<MaterialAsset> trailMaterial;
    float trailTime = 5;  // [s]
    float trailMinVertexDistance = 0.1f;  // [m]
    bool trailAutodestruct = false;
    bool trailEmitting = true;
    Vec2 trailWidthCurve{0.1f, 0};  // [m] start and end width
    std::vector<Color> trailColorGradient;  // start and end colour
    int trailAlignment = 0;    // 0 facing the camera (the only one drawn)
    int trailTextureMode = 0;  // 0 stretch (the only one drawn)
    float initalForwardSpeed = 0;  // [m/s]
    bool limitSpeed = false;
    float maxForwardSpeed = 1000;
    float minForwardSpeed = -1000;
    float forwardAcceleration = 0;  // [m/s²]
    Vec3 rotationSpeed{0, 0, 0};  // [deg/s]
    bool randomRotationSpeed = false;
    float angularDrag = 0;
    Vec3 angularTurbulance{0, 0, 0};
    float gravity = 0;  // [m/s] drop speed
    bool destoryOnZeroSpeed = true;
    bool projectileStick = false;
    bool interpolateStick = true;
    std::vector<std::string> projectileStickTags;
    float projectileHeight = 1;  // [m]
    float projectileStickSpeed = 10;
    bool usePool = true;
    std::deque<Ref<Object>> objectPool;  // inactive projectiles, ready to fly
    int poolSize = 20;
    int autoExpansion = 15;
    int poolID = 1;
    Ref<CamShake> cameraControlRefernece;
    Vec3 tempTargetPoint{0, 0, 0};
    bool tempIsFPS = false;

    static void Describe(TypeBuilder<TweWeapon>& t);

    // Fires one shot from aimpoint: the fire effects, then bullets projectiles (or bursts of
    // them); returns screenShake. cc, when given, is remembered as the shake target.
    float FireWeapon(Transform* aimpoint, bool isFPS, Vec3 targetPoint, CamShake* cc);
    // Fires as FireWeapon, its projectiles (bursts too) launched at targetPoint [m, world]
    // rather than along aimpoint's axis: an armed character's gun need not face its target.
    float FireWeaponAt(Transform* aimpoint, Vec3 targetPoint);
    // Rebuilds the pool in world: the old one goes, the generation grows, poolSize new ones.
    void CreatePool(World& world);
    // Destroys the queued projectiles and moves to the next generation.
    void DeletePool();
    // Queues autoExpansion (or n) new projectiles.
    void AddToPool();
    void AddToPool(int n);
    // Applies a change of the settings while the game runs: rebuilds or drops the pool.
    void OnInspectorChange();
    // Shakes the remembered camera control by screenShake.
    void ScreenShake();
    // Builds one inactive projectile object of this definition.
    Object* Projectile();
    // Takes a projectile (pooled or new), puts it at aimpoint and launches it as bulletNum.
    void Launch(Transform& aimpoint, int bulletNum);
    // Returns the world this definition's projectiles live in (the last one it fired or pooled in).
    World* world() const { return world_; }

private:
    Object* Take();
    bool aimed_ = false;      // the last shot's projectiles fly at tempTargetPoint
    bool aimNext_ = false;
    World* world_ = nullptr;
};

}  // namespace sw
