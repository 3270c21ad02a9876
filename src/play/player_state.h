#pragma once
// PlayerState: what characters, weapons, props, the camera and the voices see of the player
// and may do to it: its body and collider, its health and death, its stance flags, its
// targets, the follower chain, and the hit and cut-scene entry points. PlayerState
// implements it; everything below the player reaches the player only through this type.

#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class BreakableOnTheWayController;
class CapsuleCollider;
class EnemyController;
class LevelServices;
class SideKickController;
class Transform;
class ZombieController;

class PlayerState : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    float _shootRange = 10;  // [m] reach of the target choice
    std::vector<Ref<EnemyController>> _enemies;
    std::vector<Ref<SideKickController>> _sideKicks;
    std::vector<Ref<ZombieController>> _zombies;
    std::vector<Ref<BreakableOnTheWayController>> _breakableOnTheWayObjects;
    Vec2 animatorPos{0, 0};  // last movement blend sent as "X", "Y"
    bool _targeted = false;
    Ref<Transform> _targetTransform;
    Ref<Transform> _lookatPoint;
    float groundYPos = 0;  // [m] height held in FPS mode, on ledges and while dead
    bool _crouched = false;
    bool _covered = false;
    Ref<CapsuleCollider> _collider;
    bool _death = false;
    bool _shootLock = false;
    float _health = 0;
    Ref<Transform> _myTransform;
    bool fpsMode = false;
    bool stopCharacter = false;
    bool followSystemActive = true;
    std::vector<Ref<Transform>> followerBodyParts;  // element 0 is the player
    std::vector<Ref<Transform>> followerSideKicks;

    // Finds the player's parts and starts its per-frame update; called once by the level start.
    virtual void Setup() = 0;
    // Kills the player: the level is lost. Only the first call counts.
    virtual void PlayerSmash() = 0;
    // Freezes the player for a cut scene, and lets it go again.
    virtual void CutSceneEnter() = 0;
    virtual void CutSceneExit() = 0;
    // Lowers the player's health by damage [health points].
    virtual void Hit(float damage) = 0;
    // A shot, bite or blast aimed at the player.
    virtual void GetHit(float damage, Vec3 hitPos, bool heavyHit, bool grenade, bool headShot, bool enemyIsHitting,
                        float armorBreakValue) = 0;
    // A zombie bites the player from angle [degrees].
    virtual void ZombieEating(float angle) = 0;
    // The in-game reload and pour-paint buttons.
    virtual void ReloadBtn() = 0;
    virtual void PourPaintBtn() = 0;
    // Holds the player's fire for a while after it stops.
    virtual void FireLockAfterPlayerStop() = 0;
    // Enters and leaves first-person mode.
    virtual void FPSModeEnter() = 0;
    virtual void FPSModeExit() = 0;
    // Crouches and stands up.
    virtual void CrouchPlayer() = 0;
    virtual void UnCrouchPlayer() = 0;
};

}  // namespace sw
