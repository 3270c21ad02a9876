#pragma once
// The player character: camera-relative movement from the joystick axes, the storm-cloud
// look (calm standing, angry with rain while moving, lightning on strikes), the trigger
// volumes of the level, the follower chain and the sidekicks' V formation, the grenade
// count, and death by obstacles and kill volumes. The player takes no damage from shots,
// bites or blasts: those entry points do nothing.
// Every frame it also chooses one target near the player (player_controller_targeting.cpp),
// takes cover, crouches, climbs ledges and strikes enemies in melee
// (player_controller_stances.cpp), and runs the first-person (FPS) aiming mode that stage
// events switch on (player_controller_fps.cpp).

#include <optional>
#include <string>
#include <vector>

#include "core/player_enums.h"
#include "platform/reflect/type_builder.h"
#include "play/player_state.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class AimSolver;
class AnimationClip;
class Animator;
class BreakableOnTheWayController;
class CamShake;
class CamSlowMotionDelay;
class CapsuleCollider;
class ColorableController;
class EnemyController;
class FPSTarget;
class LevelServices;
class GlobalVars;
class Ledge;
class LookAtSolver;
class PainterController;
class ParticleEffect;
class Rigidbody;
class SideKickController;
class SkinChange;
class Slider;
class Transform;
class ZombieController;

class PlayerController : public PlayerState {
public:
    // What the rest of the game sees of the player is PlayerState's (play/player_state.h).
    Ref<Transform> _playerSetup;  // holder of the auxiliary transforms, by child index (see Setup)
    Ref<EnemyController> _enemyController;
    Ref<SideKickController> _sideKickController;
    Ref<ZombieController> _zombieController;
    std::vector<Ref<PainterController>> _painters;
    Ref<PainterController> _painterController;
    std::vector<Ref<ColorableController>> _colorableObjects;
    Ref<ColorableController> _colorableController;
    Ref<BreakableOnTheWayController> _breakableOnTheWayController;
    float _targetDistance = 0;  // [m] ground distance to the target
    float _accuricyYPos = 0;    // [m]
    Ref<Transform> _mainCameraTransform;
    Ref<Animator> _ANIMATOR;
    Ref<Rigidbody> _rigidbody;
    Ref<AimSolver> _aimIK;
    Ref<AimSolver> _spineAimIK;
    Ref<AimSolver> _rightArmAimIK;
    Ref<LookAtSolver> _lookAtIkIK;
    float _lookAtWeight = 0;
    Ref<Transform> _MOVE_DIRECTION_PIVOT;
    Ref<Transform> _MOVE_DIRECTION_HELPER;
    Ref<Transform> _MOVE_DIRECTION_HELPER_OFFSET;
    Ref<Transform> _INPUT_YZ_CONVERTER;
    Ref<Transform> _enemyPositionHelper;
    Ref<Transform> _MOVE_DIRECTION_ARROW_PIVOT;
    Ref<Transform> _MOVE_DIRECTION_ARROW_PIVOT_OFFSET;
    float _h = 0;
    float _v = 0;
    Vec3 _direction{0, 0, 0};  // camera-relative input direction
    float _magnitude = 0;      // squared length of (_h, _v)
    float _footStepMagnitude = 0;
    Ref<Transform> crouchTransform;
    Ref<Transform> currentCoverPoint;
    bool _coverShootLock = false;
    bool _vaulting = false;
    float _aimWeight = 0;
    Ref<Ledge> _ledge;
    bool _ledging = false;
    bool _getHit = false;
    bool _melee = false;
    bool _meleeLock = false;
    Ref<Slider> _slider;
    Ref<Object> _camControllerTrigger;
    Ref<Object> _bloodPartickle;
    bool run = false;
    bool dontMove = false;
    bool dontLook = false;
    bool overrideDeath = false;
    Ref<FPSTarget> _fpsTarget;
    Ref<Animator> _fpsFollowAnimator;
    float _currentFpsFollowAnimatorSpeed = 0;
    bool _fpsFollowAnimatorPaused = false;
    Ref<SkinChange> _skinChange;
    Vec3 moveDirection{0, 0, 0};  // movement step of this frame
    bool isFiring = false;
    float shotTimer = 0;
    bool limitOneDamgerPerFrame = true;
    bool canTakeDamage = true;
    bool followSystemActive4SideKicks = true;
    float followersMinDistance = 0.3f;
    float followersSpeed = 0.6f;
    float dis = 0;
    Ref<Transform> curBodyPart;
    Ref<Transform> PrevBodyPart;
    float sideKickFollowersMinDistance = 0.3f;
    float sideKickFollowersSpeed = 0.6f;
    float sideKickDis = 0;
    bool levelFinished = false;
    Ref<Object> cloudNormal;
    Ref<Object> cloudAngry;
    Ref<Object> cloudLightning;
    Ref<Object> rain;
    Ref<ParticleEffect> rainPS;
    std::vector<Ref<ParticleEffect>> lightingGroundEffects;

    // Finds the player's parts and starts its per-frame update; called once by the level start.
    void Setup() override;
    // Kills the player: the level is lost. Only the first call counts.
    void PlayerSmash() override;
    // Ends the player's life: stops it, reports one game over, disables its collider.
    void PlayerDeath();

    // Freezes the player for a cut scene, and lets it go again.
    void CutSceneEnter() override;
    void CutSceneExit() override;
    // Counts down one grenade (development key G); nothing without grenades.
    void ThrowGrenade();
    // Shot feedback (a clip hook): wears accuracy down, shakes the camera, vibrates.
    void CapacityDowner();
    // End of a hit reaction (a clip hook): a grunt, and a pant when the health is low.
    void HitEnd();
    // Lowers _health by damage; nothing reads it.
    void Hit(float damage) override;
    // Ignores hits, bites and blasts aimed at the player.
    void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool headShot, bool enemyIsHitting,
                float armorBreakValue) override;
    void ZombieEating(float angle) override;
    // In-game buttons without an effect on this character.
    void ReloadBtn() override {}
    void PourPaintBtn() override {}
    // Waits 5 s and ends.
    void FireLockAfterPlayerStop() override;
    // Marks the death animation as overridden; the clip is not used.
    void OverrideDeathAnim(const AnimationClip* clip);
    // Plays the player's first line (0.5 s after Setup).
    void StartSpeech();

    // Target choice (player_controller_targeting.cpp).
    // Rebuilds the enemy, zombie and breakable lists from the level's rosters within the
    // current stage's see ranges; nothing past the last stage.
    void CalculateDistance();
    // Chooses one target from the lists (enemy, zombie, colorable, breakable, first match
    // wins) and may start a melee attack on an enemy within 2 m.
    void CheckCloserEnemy();
    // Returns the target's place in the enemy-position frame put at the cover volume, as
    // (x, z): z < 0 is behind the cover, x < 0 on its left.
    Vec2 TargetSide(const Transform& cover);

    // First-person mode (player_controller_fps.cpp).
    void FPSModeEnter() override;
    void FPSModeExit() override;
    // Turns one shoot/reload layer on: 2 for the upper body, 3 for the right arm.
    void SetShootReloadAnimatorLayer(AnimatorMasks mask);

    // Stances (player_controller_stances.cpp).
    void CrouchPlayer() override;
    void UnCrouchPlayer() override;
    // Leaves cover at once: the marker shows again, the body collider is whole again.
    void UnCoverImmediate();
    // Starts a melee attack on the chosen enemy: stands up, leaves cover, strikes.
    void MeleeStart();
    // Puts the stances back: no aim, whole collider, not covered or crouched, triggers reset.
    void ResetValues();
    // Clip hooks of the stances.
    void MeleeAttack();
    void MeleeEnd();
    void MeleeLock();
    void UnCover();
    void CoerShootLockFalse();
    void Vault();
    void VaultDone();
    void LedgingDone();

    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    static void Describe(TypeBuilder<PlayerController>& t);

private:
    // Turns the camera-relative input into this frame's blend values and move direction.
    void Movement();
    // One movement step, the follower chain and the formation; waits one frame.
    Routine MoveCharacter();
    // Drags each follower toward the one ahead of it.
    void FollowerChain(float dt);
    // Holds the sidekicks in a V behind the player.
    void SideKickFormation();
    // Returns where a sidekick standing at now takes its formation slot: the slot, or before
    // the first wall between the player (at from) and the slot, or now where that is too near.
    Vec3 FormationPlace(const Vec3& from, const Vec3& slot, const Vec3& now) const;
    // Whether solid ground (a static collider) lies under the feet.
    bool OnGround(const Vec3& feet) const;
    // The height of the solid ground under the feet [m], if any lies near them.
    std::optional<float> GroundUnder(const Vec3& feet) const;
    // Turns the body toward the look point and blends the solvers.
    void Looking();
    void StormCloudLook(bool moving);
    void DevelopmentKeys();
    Routine DeactivateCloudLighting();
    Routine WaitSeconds(float seconds);
    GlobalVars* Globals();
    void Vibrate(int pattern);
    void Vibrate(float intensity, float sharpness);
    void Vibrate(float intensity, float sharpness, float duration);
    void PlaySfx(int id);
    void Speech(int id);
    // Whether the sight ray from the player reaches the zombie (the previous target's height).
    bool SeesZombie(const ZombieController& zombie) const;
    // Clears the four target references.
    void ClearTargets();
    // The trigger volumes of the stances.
    void StayInCover(Object& volume);
    void StayInCrouch(Object& volume);
    void LeaveCrouch(Object& volume);
    void StayOnLedge(Object& volume);
    // Sets the body collider's radius and centre [m].
    void SetBodyCollider(float radius, Vec3 centre);
    // One frame of first-person mode, in place of the target choice and the walk.
    void FPSStep();
    // Moves the aim mark to the aim point and puts the aim point on the backdrop under it.
    void FpsAim();
    void FpsRide(float dt);
    void FpsTouchLayers(bool fps);
    // Partners of other parts of the game (player_controller.cpp, end).
    void HideTutorial();
    void PauseGame();
    // Switches the cloud's lightning on and draws its bolt to the struck collider's centre.
    void StrikeBolt(const Collider& struck);
    bool StrikeAction(Object& volume) const;
    void ExecuteStrike(Object& volume);
    void RunEvents(Object& volume);
    void ApplyCamVolume(Object& volume);
    void LeaveCamVolume(Object& volume);
    bool PlayerGrenadeActive() const;
    CamShake* FindShake();
    CamSlowMotionDelay* FindSlowMotion();
    void ReportGameOver();
    void StopVoice();

    Ref<GlobalVars> globalVars_;
    bool gameOverReported_ = false;
    Vec3 lastGround_{0, 0, 0};  // where the storm last stood on solid ground
    bool hasGround_ = false;
};

}  // namespace sw
