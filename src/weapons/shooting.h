#pragma once
// Shooting: the weapon component of an armed character (an armed enemy or a sidekick). The
// owner calls Setup once, ShootingCheck every frame it wants to fire and ShootEnd when it
// stops; its shooting animation calls back at fixed frames (ShootEffect, the owner's
// CapacityDowner → ShootRAY, AnimShootLockFalse, ReloadSound, ReloadDone, …). A shot is a ray
// from the muzzle resolved at once by the owner's hit rule; automatic weapons also launch
// projectiles of their projectile definition at its fire rate. It owns the current weapon,
// its magazine and reserve, the reload cycle, the shot, reload and shell sounds, the muzzle
// and shell particles, and the switch to a mounted ("heavy") weapon and back.
// The player's variant (weapon pick-ups, ammunition, first-person aiming) is not built: the
// player never fires.

#include <memory>
#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class AnimationClip;
class Animator;
class ArmedOwner;
class AudioSource;
class EnemyTarget;
class LevelServices;
class GlobalVars;
class Grenade;
class HeavyWeapon;
class ParticleEffect;
class PlayerState;
class Transform;
class Weapon;
class WeaponPicker;

class Shooting : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    Ref<PlayerState> _playerController;
    Ref<EnemyTarget> _enemyController;  // the owner, when it is an armed enemy (set by Setup)
    Ref<Component> _sideKickController;  // the owner, when it is a sidekick (set by Setup)
    Ref<Transform> _fixedAimPoint;   // where projectiles leave from
    Ref<Transform> _weaponHolder;    // the hand the weapon in use sits in
    Ref<Transform> _handGunHolder;   // where a stowed handgun sits
    Ref<Transform> _rifleHolder;     // where a stowed rifle sits
    Ref<Transform> _grenadeHand;
    Ref<Grenade> _grenade;
    Ref<Weapon> _currentWeapon;
    Ref<Weapon> _myWeapon;  // the own weapon while a mounted one is in use
    bool _weaponPicked = false;
    bool _dontUseClearShotOnly = false;
    bool _weaponEquiping = false;
    Ref<WeaponPicker> _weaponPicker;
    Ref<AudioSource> _shootAudio;
    Ref<AudioSource> _reloadAudio;
    Ref<AudioSource> _shellAudio;
    float shootVolume = 1, reloadVolume = 1, shellVolume = 1;
    float soundVolume = 1;       // 1 with sound on, else 0
    float _shootEndDelay = 0;    // no new burst while above 0; falls by 5 a second
    bool _dontShoot = false;
    bool levelFinished = false;
    Ref<Transform> _muzzleParticlesTransform;  // also the shot ray's origin and (backward) direction
    std::vector<Ref<ParticleEffect>> _muzzleParticles;
    Ref<Transform> _bulletParticleTransform;
    Ref<ParticleEffect> _bulletParticle;
    bool _animShootLock = false;      // a shot or reload animation runs
    bool _fireRateShootLock = false;  // the pause after a single shot runs
    bool _shootStarted = false;       // a burst runs
    bool _reloading = false;
    float _fireSeconds = 0;
    Ref<Animator> _ANIMATOR;
    bool firsOutOffAmmoWarning = false;
    float grenadeGroundPos = 0;  // [m]
    Ref<WeaponPicker> waitForAnimShootLockForPickingWeapon;
    float shotTimer = 0;  // [s] until the next projectile may leave
    bool loopWeaponEnabled = false;

    ~Shooting() override;

    void OnUpdate() override;

    // Finds the owner, the sounds and particles, and takes a weapon of the level's list.
    void Setup();
    // Starts a shot or a reload when allowed (the owner, each frame it wants to fire).
    void ShootingCheck();
    void ShootStart();
    // Puts the muzzle and shell particles at the weapon's points.
    void ShootEffect();
    // Ends a burst.
    void ShootEnd();
    // Launches projectiles at the definition's fire rate while isFiring; runs the timer down.
    void PlayNewWeapon(bool isFiring);
    void AnimShootLockFalse();
    void FireRateShootLockFalse();
    // Resolves one shot at target (the owner's CapacityDowner hook).
    void ShootRAY(Transform* target);
    void Reload();
    void ReloadSound(int i);
    void RevolveSound();
    void ReloadDone();
    void RefreshBullets();
    void EquipWeapon();
    void Equiping();
    void EquipDone();
    void EquipMyWeapon();
    void EquipHeavyWeapon(HeavyWeapon* heavy);
    // Sets the shot, reload and shell volumes to their own volume × value (0 paused, 1 not).
    void ImmediateSoundsVolumeChange(int value);
    // Puts clip into the owner's animation override slot stateName.
    void SetAnimationState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip);
    // Prepares a throw of the owner's grenade over dist [m] along direction (unit) to a target
    // at ground height [m] and starts the close or far throw animation; nothing while it flies.
    void ThrowGrenade(float dist, Vec3 direction, float grenadeGroundPosition);
    // Releases the grenade from the grenade hand (the throw animation's hook).
    void LounchGreneade();
    // The player's pick-ups: the player never fires; these log once.
    void PickAmmo(int count);
    void PickWeapon(WeaponPicker* picker);

    // Returns R / c × D with c = clamp(distance, 1, R): a shot's damage before the owner's factors.
    static float RangeDamage(float distance, float range, float damage);

    // The component on its object implementing ArmedOwner, found by Setup.
    ArmedOwner* owner() const { return owner_; }

    static void Describe(TypeBuilder<Shooting>& t);

private:
    void ShootRAYOp(Object* target);
    // Shows the muzzle flash (the last muzzle effect) at the muzzle.
    void Flash();
    void ShootingTarget(Transform& target, const Vec3& point);
    void StartReload(bool markOwner);
    void OwnerVolumes();
    GlobalVars* globals() const;
    float Pitch(float base) const;
    bool SlowMotion() const;
    void Sfx(int id);
    const std::string& AnyOf(const std::vector<std::string>& clips);
    void WarnOnce(int which, const char* what);

    ArmedOwner* owner_ = nullptr;
    bool warned_[4] = {};
};

}  // namespace sw
