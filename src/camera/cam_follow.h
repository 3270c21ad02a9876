#pragma once
// The level camera rig: keeps the camera behind and above the player by the camera set-up
// in force, with a damped follow, an optional still camera, field-of-view blends, a
// hand-held sway, screen bounds that keep the player in view, the rain carried along, and a
// short look at a dying enemy. The rig's layout is found by child index (Setup):
//   child 0: input offset → child 0: follow point → child 0: smoothed carrier (detached)
//            → child 0: sway animator ("Speed"), the camera below it;
//   child 1: look-at point (detached);  child 2: orbit centre (detached) → child 0: orbit point.
// The camera sits at the carrier's origin. The set-up's pitch turns the follow point, and the
// carrier turns toward the follow point's rotation (the set-up's pitch, or a still camera's
// pose), so nothing but a set-up turns the view. Once caught up with a set-up, the carrier
// trails the follow point by 0.5 m at most (docs/game-rules.md, "Camera").

#include "camera/cam_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class Camera;
class PlayerState;
class Transform;

class CamFollow : public Component {
public:
    Ref<PlayerState> _player;
    Ref<Camera> _camera;
    Ref<Transform> _cameraLerpTransform;
    Ref<Transform> _camFollowTransform;
    Ref<Transform> _camHolderTransform;
    Ref<Transform> _cameraInputOffsetTransform;
    Ref<Animator> _handyCamAnim;
    Ref<Transform> _camOrbit;
    Ref<Transform> _camOrbitZPos;
    Ref<Transform> _camLookAt;
    CamSetup _defaultCamSetup;
    CamSetup _currentCamSetup;
    float _distanceToTargetS = 0;  // [m] of the set-up in force
    float _heightOffsetS = 0;      // [m]
    float _distanceToTargetT = 0;  // [m] used this step
    float _heightOffsetT = 0;      // [m]
    float _dampT = 0;              // [1/s]
    float dampMultiplier = 1;
    float _normalCamFOV = 0;  // [deg]
    Ref<Transform> _stillCam;
    float _stillCamFOV = 0;  // [deg]
    bool _stillCamFollowX = false;
    bool _stillCamFollowY = false;
    bool _stillCamFollowZ = false;
    Vec3 _stillCamOffset{0, 0, 0};
    Vec3 _stillCamStartPos{0, 0, 0};
    Vec3 _playerViewPoint{0, 0, 0};  // viewport x, y in 0..1, z depth [m]
    Vec2 _sideOffset{0, 0};
    Vec3 moveOffset{0, 0, 0};
    float _coverCrouchHeight = 0;  // [m] -1 in cover or crouched
    Vec2 _shootEffect{0, 0};
    float _fieldOfView = 0;  // [deg]
    bool _effect = false;
    Ref<Transform> _effectLookTransform;
    bool keepPlayerInView = false;
    bool start = false;

    // Finds the rig's parts, detaches the world-space ones and starts following player;
    // the bounds wait 1 s ("Staring").
    void Setup(PlayerState* player);
    // Applies a camera set-up (a stage's, a camera volume's or a cut scene's).
    void SetCamControlValues(const CamSetup& setup);
    // Looks toward a dying enemy for 1 s.
    void EnemyDieEffect(Transform* enemy);
    // Ends the enemy-death look.
    void EndEffect();
    // Lets the bounds act (1 s after Setup).
    void Staring() { start = true; }

    void OnUpdate() override;
    void OnPhysicsStep() override;

    static void Describe(TypeBuilder<CamFollow>& t);

private:
    // Keeps the player inside the set-up's screen bounds.
    void KeepPlayerInView();
    // Puts the orbit centre beside the player by the set-up in force.
    void PlaceOrbit();
    // FPS mode with a target: looks between the player and the target.
    void TargetLook();
    void EnemyDieEffectOp(Object* enemy);
    // Returns the carrier's damped position held within the follow lag of goal.
    Vec3 HoldLag(const Vec3& carrier, const Vec3& goal);
    // Returns the carrier, or the point in front of the first static collider between the
    // player's head and it.
    Vec3 InFrontOfStatic(const Vec3& carrier, const Vec3& playerAt);

    float orbitOwnX_ = 0;     // the orbit centre's own x, without a set-up's offset [m]
    float orbitBaseX_ = 0;    // the x the orbit centre last stood at before its offset [m]
    Vec3 followLocalPosition_{0, 0, 0};  // the follow point's place in the rig, as authored
    bool caughtUp_ = false;  // the carrier has caught up with the follow point since the last set-up
    float lastLag_ = 0;      // [m] the carrier's distance behind the follow point last frame
};

}  // namespace sw
