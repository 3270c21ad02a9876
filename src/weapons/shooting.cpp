/*
 * Runs the weapon cycle of an armed enemy or sidekick: choosing a weapon, firing bursts,
 * reloading, changing weapons and throwing grenades. Setup comes first, because it finds the
 * owner, sounds and particles the other methods test for. ShootingCheck then leads to ShootStart
 * or Reload behind two locks: _animShootLock, held while a single shot, reload, throw or weapon
 * change runs, and _fireRateShootLock, the pause that follows. AnimShootLockFalse opens the first
 * and schedules the opening of the second. A looping weapon takes neither lock while it fires;
 * OnUpdate feeds it projectiles through PlayNewWeapon until ShootEnd closes the burst.
 */
#include "weapons/shooting.h"

#include <algorithm>

#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "play/enemy_target.h"
#include "play/level_services.h"
#include "weapons/heavy_weapon.h"
#include "play/level_plan.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"
#include "weapons/armed_owner.h"
#include "weapons/grenade.h"
#include "weapons/twe_weapon.h"
#include "weapons/weapon.h"
#include "weapons/weapon_picker.h"

namespace sw {

namespace {
// A real count, not a flag: ReloadDone still subtracts from it. Magazines of 30 rounds would drain
// it only after more than 33,000 reloads.
constexpr int kUnlimitedReserve = 1000000;
constexpr float kShootEndDelay = 1;       // set when firing stops
constexpr float kShootEndDelayFall = 5;   // per second: no burst for 0.2 s
constexpr float kHeavyWeaponVolume = 0.75f;
constexpr float kFireRateJitter = 0.05f;  // [s]
constexpr float kCloseThrow = 5;          // [m] nearer targets get the underhand throw

// AnyOf returns a reference, so its empty result needs an object that outlives the call.
const std::string kEmpty;

// Serves the hand and the two holsters alike. The parent changes first because the local values
// that follow are relative to it; the weapon ends exactly at the holder's origin, at unit scale.
void Stow(Weapon& w, Transform* holder) {
    Transform& t = w.transform();
    t.SetParent(holder, false);
    t.SetLocalPosition(Vec3{0, 0, 0});
    t.SetLocalScale(Vec3{1, 1, 1});
    t.SetLocalEulerAngles(Vec3{0, 0, 0});
}
}  // namespace

// Defined here because the header only forward declares the types its Ref members point to.
Shooting::~Shooting() = default;

// ---- set-up

void Shooting::Setup() {
    World& w = world();
    _gamePlayManager = LevelServices::Of(w);
    _ANIMATOR = object().GetComponentInChildren<Animator>(true);
    // The owner's animator keeps its own override slots, so no table needs installing.
    auto audioOf = [&](const char* path) -> AudioSource* {
        // Each path gives a separate source under this character, so setting a reload or shell
        // clip does not replace the shot's clip.
        Object* o = w.Instantiate(path, &transform());
        return o->GetComponentInChildren<AudioSource>(true);
    };
    _shootAudio = audioOf("ShootAudio");
    _reloadAudio = audioOf("ReloadAudio");
    _shellAudio = audioOf("ShellAudio");

    owner_ = object().GetComponent<ArmedOwner>();
    _enemyController = object().GetComponent<EnemyTarget>();
    const bool sideKick = owner_ && owner_->shooterKind() == ShooterKind::SideKick;
    // The cast goes sideways, from the ArmedOwner interface to the component that implements it,
    // which needs a dynamic_cast.
    _sideKickController = sideKick ? dynamic_cast<Component*>(owner_) : nullptr;
    // This is the level's one grenade, shared by the owners that run Setup. ThrowGrenade and
    // LounchGreneade therefore test whether it is already active before touching it.
    if (_gamePlayManager && owner_) _grenade = _gamePlayManager->_enemyGrenade;
    OwnerVolumes();

    // Instantiated without a parent, like the shell particles below: ShootEffect carries both to
    // the weapon's points.
    Object* muzzle = w.Instantiate("MuzzleParticles");
    _muzzleParticlesTransform = &muzzle->transform();
    // Child order matters. The last child with a ParticleEffect becomes the flash that Flash
    // restarts; those before it are the smoke and sparks that ShootStart loops. Clearing keeps a
    // second Setup from appending to the old list.
    _muzzleParticles.clear();
    for (Transform* c : muzzle->transform().children())
        if (auto* p = c->object().GetComponent<ParticleEffect>()) _muzzleParticles.emplace_back(p);
    Object* shells = w.Instantiate("BulletParticle");
    _bulletParticleTransform = &shells->transform();
    _bulletParticle = shells->GetComponentInChildren<ParticleEffect>(true);

    const LevelPlan* level = _gamePlayManager ? _gamePlayManager->Plan() : nullptr;
    if (!level) level = w.FindObjectOfType<LevelPlan>();
    // Any owner that is not an enemy, and a missing owner too, draws from the sidekick list.
    const bool enemy = owner_ && owner_->shooterKind() == ShooterKind::Enemy;
    const std::vector<WpType>* list = level ? (enemy ? &level->enemyWeapons : &level->sideKickWeapons) : nullptr;
    if (!list || list->empty()) {
        log::Error(object().name() + ": the level lists no weapons for it");  // authored data is missing
        return;
    }
    // The upper bound is exclusive, so the index stays inside the list, which was found not empty
    // above. A weapon listed twice has two chances of being drawn.
    const WpType& entry = (*list)[static_cast<size_t>(w.random().Range(0, static_cast<int>(list->size())))];
    // The path is built from the enum's name, so a type used in a level list needs an object
    // stored under that same name.
    Object* weaponObject = w.Instantiate(std::string("Weapons/") + WpTypeNameToString(entry.weapon), _weaponHolder.get());
    weaponObject->transform().SetLocalPosition(Vec3{0, 0, 0});
    weaponObject->transform().SetLocalEulerAngles(Vec3{0, 0, 0});
    _currentWeapon = weaponObject->GetComponent<Weapon>();
    if (!_currentWeapon) return;
    // The level entry overrides the damage and magazine size the weapon object came with. The
    // loaded count stays as the object has it; at 0, the first ShootingCheck starts a reload.
    _currentWeapon->_damage = entry.damage;
    _currentWeapon->_capacity = entry.capacity;
    _currentWeapon->_totalBulletCount = kUnlimitedReserve;
    if (_ANIMATOR) {
        _ANIMATOR->SetInt("WeaponType", _currentWeapon->_weaponType);
        if (_currentWeapon->_shootAnimation) _ANIMATOR->SetClipOverride("Shoot", _currentWeapon->_shootAnimation.shared());
    }
}

// Leaves the volumes untouched without a config or for another kind of owner. EquipWeapon calls it
// again, which undoes the fixed volume EquipHeavyWeapon sets.
void Shooting::OwnerVolumes() {
    GlobalVars* g = globals();
    if (!g || !g->gameConfig || !owner_) return;
    const GameConfig& c = *g->gameConfig;
    if (owner_->shooterKind() == ShooterKind::Enemy) {
        shootVolume = c.enemyShootVolume;
        reloadVolume = c.enemyReloadVolume;
        shellVolume = c.enemyShellVolume;
    } else if (owner_->shooterKind() == ShooterKind::SideKick) {
        shootVolume = c.sideKickShootVolume;
        reloadVolume = c.sideKickReloadVolume;
        shellVolume = c.sideKickShellVolume;
    }
}

// Prefers the level's own reference and searches the world only without one, which matters because
// OnUpdate asks every frame. The result can be null, so callers test it.
GlobalVars* Shooting::globals() const {
    if (_gamePlayManager && _gamePlayManager->globalVars) return _gamePlayManager->globalVars.get();
    return world().FindObjectOfType<GlobalVars>();
}

bool Shooting::SlowMotion() const {
    GlobalVars* g = globals();
    return g && g->slowMotionEffect;
}

float Shooting::Pitch(float base) const {
    GlobalVars* g = globals();
    if (g && g->slowMotionEffect && g->gameConfig) return base * g->gameConfig->slowMoPitch;
    return base;
}

void Shooting::Sfx(int id) {
    if (_gamePlayManager && _gamePlayManager->_makeNoise) _gamePlayManager->_makeNoise->PlaySFX(id);
}

// An empty list is an authoring fault; it plays nothing rather than reading past the list.
const std::string& Shooting::AnyOf(const std::vector<std::string>& clips) {
    if (clips.empty()) return kEmpty;
    return clips[static_cast<size_t>(world().random().Range(0, static_cast<int>(clips.size())))];
}

// The index which selects a slot of warned_, so it must be 0 to 3, and each message needs its own
// slot or the first one logged would mute the other.
void Shooting::WarnOnce(int which, const char* what) {
    if (warned_[which]) return;
    warned_[which] = true;
    log::Warn(std::string("Shooting.") + what + " is not built yet");
}

// ---- per frame

void Shooting::OnUpdate() {
    GlobalVars* g = globals();
    // Read anew each frame, so switching sound on or off reaches the next shot or reload, which
    // multiply their volume by it.
    soundVolume = (g && g->gameData && g->gameData->soundOn) ? 1.0f : 0.0f;
    // The delay may end slightly below 0, which is fine because ShootStart only tests for above 0.
    // At 60 frames a second it loses about 0.083 a frame and is gone after about 12.
    if (_shootEndDelay > 0) _shootEndDelay -= kShootEndDelayFall * world().clock().deltaTime();
    if (loopWeaponEnabled) PlayNewWeapon(true);
}

// ---- fire control

void Shooting::ShootingCheck() {
    if (levelFinished) log::Debug("levelFinished");
    // The fire-rate lock is not tested here: it holds back only a new shot, not the reload below.
    if (_animShootLock || _weaponEquiping || _dontShoot || levelFinished) return;
    if (!_currentWeapon) return;
    if (_currentWeapon->_loadedBulletCount > 0) {
        // Runs before the fire-rate test, so the particles keep following the weapon during the
        // pause between shots.
        ShootEffect();
        if (!_fireRateShootLock) ShootStart();
    } else if (!_weaponPicked) {
        // An empty weapon marked as picked does not start a reload from here.
        Reload();
    }
}

void Shooting::ShootStart() {
    // Single shots are spaced by the two locks. A looping weapon takes none, so ShootingCheck
    // calls this every frame of its burst, and _shootStarted lets only the first call through.
    if (_shootEndDelay > 0 || !_currentWeapon) return;
    Weapon& w = *_currentWeapon;
    if (w._loopSound) {
        if (_shootStarted) return;
        loopWeaponEnabled = true;
        if (_ANIMATOR) _ANIMATOR->SetBool("Shoot", true);
    } else {
        if (_ANIMATOR) _ANIMATOR->SetTrigger("Shot");
        // A release still pending from an earlier shot would open the new lock too soon.
        CancelInvoke("FireRateShootLockFalse");
        _animShootLock = true;
        _fireRateShootLock = true;
    }
    _shootStarted = true;
    if (_shootAudio) {
        // This only loads the source. ShootRAY plays it for a single shot; for a looping weapon
        // PlayNewWeapon plays it with each projectile.
        _shootAudio->SetLoop(w._loopSound);
        _shootAudio->SetPitch(Pitch(w._shootPitch));
        _shootAudio->SetClip(AnyOf(w._shootSounds));
        _shootAudio->SetVolume(soundVolume * shootVolume);
    }
    if (!w._shellSound.empty() && _shellAudio) {
        _shellAudio->SetLoop(w._loopSound);
        _shellAudio->SetClip(w._shellSound);
        _shellAudio->SetPitch(SlowMotion() ? Pitch(_shellAudio->pitch()) : 1.0f);
        _shellAudio->SetVolume(soundVolume);
    }
    ShootEffect();
    // Leaves out the last effect, the flash. Writing i + 1 < size() instead of i < size() - 1
    // matters for an empty list, where the unsigned subtraction would wrap to a huge bound.
    for (size_t i = 0; i + 1 < _muzzleParticles.size(); ++i) {
        if (!_muzzleParticles[i]) continue;
        _muzzleParticles[i]->SetLoop(w._loopSound);
        if (w._loopSound) _muzzleParticles[i]->Play();  // smoke and sparks run with the burst
    }
    if (w._bulletParticlePosition && _bulletParticle) {
        // A single shot removes earlier shells first, so they do not count against the weapon's
        // particle maximum.
        if (!w._loopSound) _bulletParticle->Clear();
        _bulletParticle->SetStartSize(w._bulletParticleSize);
        _bulletParticle->SetMaxParticles(w._bulletParticleCount);
        _bulletParticle->SetEmissionRate(static_cast<float>(w._bulletParticleRate));
        _bulletParticle->SetLoop(w._loopSound);
        _bulletParticle->Play();
    }
}

void Shooting::ShootEffect() {
    // Moves the effects without playing them. ShootRAY takes its ray's origin from the muzzle
    // transform, so this has to run before a shot is resolved; ShootingCheck and ShootStart both
    // see to that.
    if (!_currentWeapon) return;
    const Weapon& w = *_currentWeapon;
    if (w._muzzleParticlePosition && _muzzleParticlesTransform)
        _muzzleParticlesTransform->SetPositionAndRotation(w._muzzleParticlePosition->position(),
                                                          w._muzzleParticlePosition->rotation());
    if (w._bulletParticlePosition && _bulletParticleTransform)
        _bulletParticleTransform->SetPositionAndRotation(w._bulletParticlePosition->position(),
                                                         w._bulletParticlePosition->rotation());
}

void Shooting::ShootEnd() {
    // Makes repeated calls harmless: the owner, Reload and StartReload can all call this without
    // restarting the delay when no burst runs.
    if (!_shootStarted) return;
    _shootStarted = false;
    loopWeaponEnabled = false;
    _shootEndDelay = kShootEndDelay;
    log::Debug("dur");
    // With false it launches nothing and only takes this frame's time off shotTimer.
    PlayNewWeapon(false);
    if (!_currentWeapon) return;
    const Weapon& w = *_currentWeapon;
    // Only looping effects need stopping; the effects of a single shot run out by themselves.
    if (w._loopSound) {
        if (_ANIMATOR) _ANIMATOR->SetBool("Shoot", false);
        if (_shootAudio) {
            _shootAudio->Stop();
            _shootAudio->SetLoop(false);
            _shootAudio->SetClip(AnyOf(w._shootEnds));
            _shootAudio->SetPitch(SlowMotion() ? Pitch(_shootAudio->pitch()) : w._shootPitch);
            _shootAudio->SetVolume(soundVolume * shootVolume);
        }
        for (size_t i = 0; i + 1 < _muzzleParticles.size(); ++i)
            if (_muzzleParticles[i]) _muzzleParticles[i]->SetLoop(false);
        for (size_t i = 0; i + 1 < _muzzleParticles.size(); ++i)
            if (_muzzleParticles[i]) _muzzleParticles[i]->Stop();
        if (w._bulletParticlePosition && _bulletParticle) _bulletParticle->Stop();
    }
    if (!w._shellSound.empty() && _shellAudio) _shellAudio->SetLoop(false);
}

void Shooting::PlayNewWeapon(bool isFiring) {
    Weapon* w = _currentWeapon.get();
    // At most one projectile leaves per call, however long the frame was. A weapon without a
    // projectile definition launches nothing here.
    if (isFiring && shotTimer <= 0 && w && w->_tweWeapon) {
        // A sidekick's projectiles fly at its target's body, as its rays do; an enemy's leave
        // along its aim point.
        const bool sideKick = owner_ && owner_->shooterKind() == ShooterKind::SideKick;
        Transform* target = sideKick ? owner_->targetTransform() : nullptr;
        if (target && _fixedAimPoint) {
            // The capsule's centre is in the target's local space, hence TransformPoint. AimPoint,
            // which steers the sidekick's ray, uses the same rule, so keep the two in step or rays
            // and projectiles will aim at different spots.
            const auto* capsule = target->object().GetComponent<CapsuleCollider>();
            w->_tweWeapon->FireWeaponAt(_fixedAimPoint.get(), capsule ? target->TransformPoint(capsule->center)
                                                                      : target->position() + Vec3{0, 1, 0});
        } else {
            w->_tweWeapon->FireWeapon(_fixedAimPoint.get(), false, Vec3{0, 0, 0}, nullptr);
        }
        // fireRate is used as the seconds between projectiles, not as projectiles per second.
        shotTimer = w->_tweWeapon->fireRate;
        Flash();
        if (_shootAudio) {
            // The sound repeats with each projectile, so the source must not loop even though the
            // weapon counts as looping. A fresh clip is drawn each time.
            _shootAudio->SetLoop(false);
            _shootAudio->SetPitch(Pitch(w->_shootPitch));
            _shootAudio->SetClip(AnyOf(w->_shootSounds));
            _shootAudio->SetVolume(soundVolume * shootVolume);
            _shootAudio->Play();
        }
    }
    // Also runs in the frame of a launch. With fireRate 0.1 and frames of 0.016 s, the timer
    // passes zero after seven subtractions, so a projectile leaves every seventh frame, about
    // 0.112 s apart; the overshoot is not carried over.
    if (shotTimer > 0) shotTimer -= world().clock().deltaTime();
}

void Shooting::Flash() {
    ShootEffect();
    if (!_muzzleParticles.empty() && _muzzleParticles.back()) {
        // Stopped first, so a flash still running from the previous shot starts again from its
        // beginning.
        _muzzleParticles.back()->Stop(true, true);
        _muzzleParticles.back()->Play();
    }
}

void Shooting::AnimShootLockFalse() {
    // The animation lock opens at once, the fire-rate lock later: with _fireRate 0.3 the next shot
    // waits 0.3 to 0.35 s. The random part lets characters with the same weapon drift out of step.
    // Cancelling first keeps only the newest timer.
    _animShootLock = false;
    CancelInvoke("FireRateShootLockFalse");
    const float rate = _currentWeapon ? _currentWeapon->_fireRate : 0.0f;
    Invoke("FireRateShootLockFalse", world().random().Range(rate, rate + kFireRateJitter));
}

void Shooting::FireRateShootLockFalse() { _fireRateShootLock = false; }

// ---- reload

void Shooting::Reload() {
    // The burst ends even if the reload cannot start yet. When ShootRAY empties a single-shot
    // weapon, the shot's animation normally still holds _animShootLock, so this call stops below;
    // ShootingCheck asks again once the lock opens. A looping weapon holds no lock and goes
    // straight on.
    ShootEnd();
    if (_animShootLock || !_currentWeapon) return;
    StartReload(true);
}

void Shooting::StartReload(bool markOwner) {
    // The caller must have made sure that a current weapon exists. With an empty reserve or a full
    // magazine nothing changes, so no lock is taken that ReloadDone would have to open.
    const Weapon& w = *_currentWeapon;
    // A reserve at or below zero is empty (a mounted weapon loaded with less than one magazine).
    if (w._totalBulletCount <= 0 || w._loadedBulletCount >= w._capacity) return;
    // Needed for RefreshBullets, which comes here with a burst possibly still running; after
    // Reload it does nothing.
    ShootEnd();
    _animShootLock = true;
    _fireRateShootLock = true;
    _reloading = true;
    if (_ANIMATOR) _ANIMATOR->SetTrigger("Reload");
    // An owner caught reloading outside cover is marked as a clean target until ReloadDone takes
    // the mark back.
    if (markOwner && owner_ && !owner_->covered()) owner_->SetCleanTarget(true);
}

void Shooting::ReloadSound(int i) {
    if (!_currentWeapon || !_reloadAudio) return;
    const std::vector<std::string>& clips = _currentWeapon->_reloadSounds;
    // The index comes from the reload animation; one outside this weapon's list is ignored.
    if (i < 0 || i >= static_cast<int>(clips.size())) return;
    _reloadAudio->SetClip(clips[static_cast<size_t>(i)]);
    _reloadAudio->SetVolume(soundVolume * reloadVolume);
    _reloadAudio->SetPitch(SlowMotion() ? Pitch(_reloadAudio->pitch()) : 1.0f);
}

void Shooting::RevolveSound() {
    if (!_currentWeapon || !_reloadAudio) return;
    _reloadAudio->SetClip(_currentWeapon->_revolveSound);
    _reloadAudio->SetVolume(soundVolume * reloadVolume);
    _reloadAudio->SetPitch(SlowMotion() ? Pitch(_reloadAudio->pitch()) : 1.0f);
}

void Shooting::ReloadDone() {
    if (_currentWeapon) {
        Weapon& w = *_currentWeapon;
        // Takes what the magazine lacks, limited by the reserve: capacity 30, loaded 8 and reserve
        // 15 give min(15, 22) = 15, so 23 loaded and 0 left. The outer max keeps a negative
        // reserve from removing rounds.
        const int n = std::max(0, std::min(w._totalBulletCount, w._capacity - w._loadedBulletCount));
        w._loadedBulletCount += n;
        w._totalBulletCount -= n;
    }
    // Runs even without a weapon, since the locks would otherwise stay shut. The first shot after
    // a reload also waits out the fire-rate pause.
    AnimShootLockFalse();
    if (owner_) owner_->SetCleanTarget(false);
    _reloading = false;
}

void Shooting::RefreshBullets() {
    // Unlike Reload, this does not wait for _animShootLock and does not mark the owner as a clean
    // target.
    if (!_currentWeapon || _reloading) return;
    StartReload(false);
}

// ---- equipping

void Shooting::EquipWeapon() {
    _weaponEquiping = true;
    _animShootLock = true;
    _fireRateShootLock = true;
    if (_currentWeapon && _ANIMATOR) {
        _ANIMATOR->SetInt("WeaponType", _currentWeapon->_weaponType);
        _ANIMATOR->SetClipOverride("Shoot", _currentWeapon->_shootAnimation.shared());
    }
    // With an owner the change finishes within this call. Without one the locks stay shut until
    // EquipDone is called.
    if (owner_) {
        OwnerVolumes();
        Equiping();
        _weaponEquiping = false;
        AnimShootLockFalse();
    }
}

void Shooting::Equiping() {
    if (!_currentWeapon) return;
    _currentWeapon->object().SetActive(true);
    Stow(*_currentWeapon, _weaponHolder.get());
}

void Shooting::EquipDone() {
    _weaponEquiping = false;
    AnimShootLockFalse();
}

void Shooting::EquipMyWeapon() {
    // Expects an earlier EquipHeavyWeapon, which stores the character's own weapon in _myWeapon.
    _weaponPicked = false;
    _currentWeapon = _myWeapon;
    EquipWeapon();
}

void Shooting::EquipHeavyWeapon(HeavyWeapon* heavy) {
    if (!heavy || !heavy->weapon) return;
    // Must come before _currentWeapon changes, because ShootEnd uses the old weapon's settings to
    // stop its sound and particles.
    ShootEnd();
    _myWeapon = _currentWeapon;
    // Weapon type 0 goes to the handgun holder, every other type to the rifle holder.
    if (_myWeapon) Stow(*_myWeapon, _myWeapon->_weaponType == 0 ? _handGunHolder.get() : _rifleHolder.get());
    // The mounted weapon stays where it is; only Equiping moves a weapon into the hand.
    _currentWeapon = heavy->weapon;
    if (owner_) shootVolume = reloadVolume = shellVolume = kHeavyWeaponVolume;
    if (_ANIMATOR) _ANIMATOR->SetClipOverride("Shoot", _currentWeapon->_shootAnimation.shared());
}

void Shooting::ImmediateSoundsVolumeChange(int value) {
    const float v = static_cast<float>(value);
    // Only the sources change; the stored volumes stay, so a later call with 1 restores what a
    // call with 0 silenced.
    if (_shootAudio) _shootAudio->SetVolume(shootVolume * v);
    if (_reloadAudio) _reloadAudio->SetVolume(reloadVolume * v);
    if (_shellAudio) _shellAudio->SetVolume(shellVolume * v);
}

void Shooting::SetAnimationState(const std::string& stateName, std::shared_ptr<const AnimationClip> clip) {
    if (_ANIMATOR) _ANIMATOR->SetClipOverride(stateName, std::move(clip));
}

void Shooting::ThrowGrenade(float dist, Vec3 direction, float grenadeGroundPosition) {
    Grenade* g = _grenade.get();
    if (!g || g->object().activeSelf()) return;  // the shared grenade is in the air
    // Kept until the throw animation calls LounchGreneade, which hands it to the grenade.
    grenadeGroundPos = grenadeGroundPosition;
    _animShootLock = true;  // no shots until the throw animation releases the lock
    // Scatters the throw by up to 1 m either way: 12 m becomes 11 to 13.
    g->_targetDistance = dist + world().random().Range(-1.0f, 1.0f);
    g->_direction = direction;
    // Decided by the requested distance, not the scattered one, so a throw of 4.8 m stays a close
    // one even if it lands beyond 5 m.
    const bool close = dist < kCloseThrow;
    g->_throwHeigh = close ? 3.0f : 2.0f;
    if (_ANIMATOR) _ANIMATOR->SetTrigger(close ? "GrenadeC" : "GrenadeF");
}

void Shooting::LounchGreneade() {
    Grenade* g = _grenade.get();
    if (!g || g->object().activeSelf()) return;  // already thrown by another: it keeps its course
    // Moved to the hand before launching, so the flight starts there; without a hand it starts
    // from where it was left.
    if (_grenadeHand) g->transform().SetPosition(_grenadeHand->position());
    g->Launch(false, grenadeGroundPos);
}
void Shooting::PickAmmo(int) { WarnOnce(2, "PickAmmo (the player's variant)"); }
void Shooting::PickWeapon(WeaponPicker*) { WarnOnce(3, "PickWeapon (the player's variant)"); }

// The registered form of ShootRAY, taking an Object. A null target is passed on, and the shot can
// then strike only props or count as a miss.
void Shooting::ShootRAYOp(Object* target) { ShootRAY(target ? &target->transform() : nullptr); }

// owner_ and warned_ are not registered; Setup finds the owner anew.
void Shooting::Describe(TypeBuilder<Shooting>& t) {
    t.Field("_gamePlayManager", &Shooting::_gamePlayManager);
    t.Field("_playerController", &Shooting::_playerController);
    t.Field("_enemyController", &Shooting::_enemyController);
    t.Field("_sideKickController", &Shooting::_sideKickController);
    t.Field("_fixedAimPoint", &Shooting::_fixedAimPoint);
    t.Field("_weaponHolder", &Shooting::_weaponHolder);
    t.Field("_handGunHolder", &Shooting::_handGunHolder);
    t.Field("_rifleHolder", &Shooting::_rifleHolder);
    t.Field("_grenadeHand", &Shooting::_grenadeHand);
    t.Field("_grenade", &Shooting::_grenade);
    t.Field("_currentWeapon", &Shooting::_currentWeapon);
    t.Field("_myWeapon", &Shooting::_myWeapon);
    t.Field("_weaponPicked", &Shooting::_weaponPicked);
    t.Field("_dontUseClearShotOnly", &Shooting::_dontUseClearShotOnly);
    t.Field("_weaponEquiping", &Shooting::_weaponEquiping);
    t.Field("_weaponPicker", &Shooting::_weaponPicker);
    t.Field("_shootAudio", &Shooting::_shootAudio);
    t.Field("_reloadAudio", &Shooting::_reloadAudio);
    t.Field("_shellAudio", &Shooting::_shellAudio);
    t.Field("shootVolume", &Shooting::shootVolume);
    t.Field("reloadVolume", &Shooting::reloadVolume);
    t.Field("shellVolume", &Shooting::shellVolume);
    t.Field("soundVolume", &Shooting::soundVolume);
    t.Field("_shootEndDelay", &Shooting::_shootEndDelay);
    t.Field("_dontShoot", &Shooting::_dontShoot);
    t.Field("levelFinished", &Shooting::levelFinished);
    t.Field("_muzzleParticlesTransform", &Shooting::_muzzleParticlesTransform);
    t.Field("_muzzleParticles", &Shooting::_muzzleParticles);
    t.Field("_bulletParticleTransform", &Shooting::_bulletParticleTransform);
    t.Field("_bulletParticle", &Shooting::_bulletParticle);
    t.Field("_animShootLock", &Shooting::_animShootLock);
    t.Field("_fireRateShootLock", &Shooting::_fireRateShootLock);
    t.Field("_shootStarted", &Shooting::_shootStarted);
    t.Field("_reloading", &Shooting::_reloading);
    t.Field("_fireSeconds", &Shooting::_fireSeconds);
    t.Field("_ANIMATOR", &Shooting::_ANIMATOR);
    t.Field("firsOutOffAmmoWarning", &Shooting::firsOutOffAmmoWarning);
    t.Field("grenadeGroundPos", &Shooting::grenadeGroundPos);
    t.Field("waitForAnimShootLockForPickingWeapon", &Shooting::waitForAnimShootLockForPickingWeapon);
    t.Field("shotTimer", &Shooting::shotTimer);
    t.Field("loopWeaponEnabled", &Shooting::loopWeaponEnabled);
    // EquipHeavyWeapon, SetAnimationState, ThrowGrenade and PickWeapon are not registered as
    // operations, so they are called from C++ directly.
    t.Op("Setup", &Shooting::Setup);
    t.Op("ShootingCheck", &Shooting::ShootingCheck);
    t.Op("ShootStart", &Shooting::ShootStart);
    t.Op("ShootEffect", &Shooting::ShootEffect);
    t.Op("ShootEnd", &Shooting::ShootEnd);
    t.Op("PlayNewWeapon", &Shooting::PlayNewWeapon);
    t.Op("AnimShootLockFalse", &Shooting::AnimShootLockFalse);
    t.Op("FireRateShootLockFalse", &Shooting::FireRateShootLockFalse);
    t.Op("ShootRAY", &Shooting::ShootRAYOp);
    t.Op("Reload", &Shooting::Reload);
    t.Op("ReloadSound", &Shooting::ReloadSound);
    t.Op("RevolveSound", &Shooting::RevolveSound);
    t.Op("ReloadDone", &Shooting::ReloadDone);
    t.Op("RefreshBullets", &Shooting::RefreshBullets);
    t.Op("EquipWeapon", &Shooting::EquipWeapon);
    t.Op("Equiping", &Shooting::Equiping);
    t.Op("EquipDone", &Shooting::EquipDone);
    t.Op("EquipMyWeapon", &Shooting::EquipMyWeapon);
    t.Op("ImmediateSoundsVolumeChange", &Shooting::ImmediateSoundsVolumeChange);
    t.Op("LounchGreneade", &Shooting::LounchGreneade);
    t.Op("PickAmmo", &Shooting::PickAmmo);
}

}  // namespace sw
