// First-person (FPS) mode: stage events switch it on for a stage with an FPSTarget. The stick
// moves the aim point within the target's box, the aim mark follows it on screen and lands on
// the "FpsBound" backdrop; the player stands where it entered, or rides along with the
// target's follow object. The player fires nothing itself: its sidekicks shoot, with the
// accuracy this mode holds at 1.5.

#include <algorithm>

#include "core/game_datas.h"
#include "core/global_vars.h"
#include "core/utilitiess.h"
#include "platform/animation/aim_solver.h"
#include "platform/animation/animator.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/ui_rect.h"
#include "play/level_hud.h"
#include "play/level_services.h"
#include "player/fps_target.h"
#include "player/player_controller.h"

namespace sw {

namespace {

constexpr float kFpsAccuracy = 1.5f;      // the record's accuracy while aiming, above the upgrades' 1
constexpr float kRideDamp = 0.5f;         // [s] damp time of the ride's blend values
constexpr float kRideClampDistance = 2;   // [m] farther than this from the follow object, the blend is clamped
// Caps each blend axis of a clamped ride, so the squared step magnitude then stays at or below
// 0.25 + 0.25 = 0.5.
constexpr float kRideBlendMax = 0.5f;
constexpr int kUpperBodyLayer = 2;
constexpr int kRightArmLayer = 3;

// The interface's first-person elements (none without a level or an interface).
FpsElements ElementsOf(const LevelServices* gpm) {
    // Without a level or a HUD the caller gets default-built elements, which is why the callers
    // test each one before using it.
    const LevelHud* hud = gpm ? gpm->_gameUIManager.get() : nullptr;
    return hud ? hud->Fps() : FpsElements{};
}

}  // namespace

void PlayerController::FpsTouchLayers(bool fps) {
    const FpsElements e = ElementsOf(_gamePlayManager.get());
    if (e.targetIndicator) e.targetIndicator->object().SetActive(fps);
    if (e.defaultTouch) e.defaultTouch->SetActive(!fps);
    if (e.fpsTouch) e.fpsTouch->SetActive(fps);
}

// Leaves the weights alone unless layer 3 exists. Both layers are zeroed first so that one carries
// weight at a time; a mask other than RightArm falls back to the upper body.
void PlayerController::SetShootReloadAnimatorLayer(AnimatorMasks mask) {
    if (!_ANIMATOR || _ANIMATOR->layerCount() <= kRightArmLayer) return;
    _ANIMATOR->SetLayerWeight(kUpperBodyLayer, 0);
    _ANIMATOR->SetLayerWeight(kRightArmLayer, 0);
    _ANIMATOR->SetLayerWeight(mask == AnimatorMasks::RightArm ? kRightArmLayer : kUpperBodyLayer, 1);
}

void PlayerController::FPSModeEnter() {
    FPSTarget* target = world().FindObjectOfType<FPSTarget>();
    // Leaving here, before any state has changed, keeps fpsMode as it was, so a later exit has no
    // half-made entry to undo.
    if (!target) {
        log::Warn("PlayerController: first-person mode asked for on a stage without an FPSTarget");
        return;
    }
    _fpsTarget = target;
    if (_lookatPoint) {
        // The look point now lives in the target's local space, which is where FPSStep moves it;
        // zeroing it starts the aim at the centre of the box.
        _lookatPoint->SetParent(&target->transform(), false);
        _lookatPoint->SetLocalPosition(math::kZero);
        _lookatPoint->SetLocalRotation(math::kIdentity);
    }
    FpsTouchLayers(true);
    // Cleared first, so that a target without a follow object does not keep the animator of an
    // earlier one.
    _fpsFollowAnimator.reset();
    if (target->followObject) _fpsFollowAnimator = target->followObject->object().GetComponent<Animator>();
    if (target->idleOverride && _ANIMATOR) _ANIMATOR->SetBool("idleOverride", true);
    SetShootReloadAnimatorLayer(target->animatorMask);
    _lookAtWeight = target->headLookAtWeight;
    if (_collider) {
        _collider->height = target->colliderHeight;
        _collider->center = target->colliderCenter;
    }
    groundYPos = transform().position().y;
    // Remembers where the player entered; without a follow object, FPSStep puts it back here every
    // frame.
    target->fpsPosition = transform().position();
    // Both solvers go off before the chosen one goes on, so they never aim together. FpsAim works
    // on the target of whichever one _aimIK names.
    if (_spineAimIK) _spineAimIK->SetEnabled(false);
    if (_rightArmAimIK) _rightArmAimIK->SetEnabled(false);
    _aimIK = target->animatorMask == AnimatorMasks::RightArm ? _rightArmAimIK : _spineAimIK;
    if (_aimIK) _aimIK->SetEnabled(true);
    _enemyController.reset();
    _zombieController.reset();
    _colorableController.reset();
    moveDirection = math::kZero;  // the walk stops: the aim takes the stick
    if (InputService* input = world().GetService<InputService>()) input->SetAimMode(true);  // the mouse and right stick aim too
    dontLook = true;
    fpsMode = true;
    _targeted = false;
    log::Info("PlayerController: first-person mode on");
}

void PlayerController::FPSModeExit() {
    // An exit without an entry must do nothing, or it would overwrite the collider, solver and
    // layer settings of normal play.
    if (!fpsMode) return;
    if (_lookatPoint) _lookatPoint->SetParent(nullptr, true);
    FpsTouchLayers(false);
    if (InputService* input = world().GetService<InputService>()) input->SetAimMode(false);
    if (_ANIMATOR) {
        _ANIMATOR->SetBool("idleOverride", false);
        _ANIMATOR->SetBool("DeathOverride", false);
    }
    overrideDeath = false;
    SetShootReloadAnimatorLayer(AnimatorMasks::UpperBody);
    _lookAtWeight = 0;
    if (_collider) {
        // Fixed standing values, not ones saved at entry: height 2 around a centre at y = 1 spans
        // 0 to 2 above the player's origin.
        _collider->height = 2;
        _collider->center = Vec3{0, 1, 0};
    }
    groundYPos = transform().position().y;
    if (_rightArmAimIK) _rightArmAimIK->SetEnabled(false);
    _aimIK = _spineAimIK;
    if (_aimIK) _aimIK->SetEnabled(true);
    _targeted = false;
    dontLook = false;
    fpsMode = false;
    log::Info("PlayerController: first-person mode off");
}

void PlayerController::FPSStep() {
    World& w = world();
    const float dt = static_cast<float>(w.clock().deltaTime());
    if (_gamePlayManager) _gamePlayManager->_playerInput = true;
    GlobalVars* g = Globals();
    // Written again every frame, so a change made elsewhere lasts only until the next step.
    if (g && g->gameData) g->gameData->accuracyProgress = kFpsAccuracy;
    const bool slow = g && g->slowMotionEffect;
    // Share of the remaining gap the aim closes per second: with dt = 0.02 s it moves 20% of the
    // way, or 40% in slow motion. The clamp on k * dt stops a long frame from overshooting.
    const float k = slow ? 20.0f : 10.0f;
    if (_ANIMATOR) _ANIMATOR->SetSpeed(slow ? 2.0f : 1.0f);
    moveDirection = math::kZero;

    FPSTarget* target = _fpsTarget.get();
    if (_lookatPoint && target) {
        // The axes scale the box's half extents: _h = -0.5 with clampValue.x = 3 aims at x = -1.5,
        // and a released stick brings the aim back to the centre.
        const Vec3 aim{_h * target->clampValue.x, _v * target->clampValue.y, 0};
        _lookatPoint->SetLocalPosition(math::Lerp(_lookatPoint->localPosition(), aim, math::Clamp01(k * dt)));
    }
    FpsAim();
    // A dead player still has its aim updated above, but is no longer held in place or carried
    // along.
    if (_death) return;
    if (target && target->followObject) FpsRide(dt);
    else if (target) transform().SetPosition(target->fpsPosition);
}

void PlayerController::FpsAim() {
    Camera* cam = Camera::Main(world());
    const FpsElements e = ElementsOf(_gamePlayManager.get());
    if (!cam || !_aimIK || !_aimIK->target) return;
    Transform& aimTarget = *_aimIK->target;
    // Only the screen position is kept. The depth is dropped, because the ray cast back through
    // that point finds a new one on the backdrop.
    const Vec3 s = cam->WorldToScreenPoint(aimTarget.position());
    const Vec2 screen{s.x, s.y};
    if (e.targetIndicator) e.targetIndicator->SetScreenPosition(screen);
    const PhysicsSystem* physics = world().GetSystem<PhysicsSystem>();
    if (!physics) return;
    const Ray ray = cam->ScreenPointToRay(e.targetIndicator ? e.targetIndicator->screenPosition() : screen);
    RayQuery q;
    q.origin = ray.origin;
    q.direction = ray.direction;
    // Goes through every hit because other colliders may stand in front of the backdrop; those are
    // skipped. With no backdrop on the ray, the aim target stays where it is.
    for (const SceneHit& hit : physics->RayCastAll(q)) {
        const Object* o = hit.collider ? &hit.collider->object() : nullptr;
        if (o && o->CompareTag("FpsBound")) {
            aimTarget.SetPosition(hit.point);
            break;
        }
    }
}

void PlayerController::FpsRide(float dt) {
    // Dereferenced unchecked: the caller must have made sure that both the target and its follow
    // object exist.
    Transform& follow = *_fpsTarget->followObject;
    Transform& t = transform();
    // Turned first, so that right() and forward() below measure the gap along the follow object's
    // own heading.
    t.SetRotation(follow.rotation());
    const Vec3 d = follow.position() - t.position();
    float x = math::Dot(d, t.right());
    float y = math::Dot(d, t.forward());
    // Example: 3 m ahead and 1 m to the left gives x = -1 and y = 3, clamped to 0 and 0.5, for a
    // magnitude of 0.25. Nearer than the limit, the raw offsets are used, negative ones included.
    if (Utilitiess::Distance(follow.position(), t.position()) > kRideClampDistance) {
        x = std::clamp(x, 0.0f, kRideBlendMax);
        y = std::clamp(y, 0.0f, kRideBlendMax);
    }
    _footStepMagnitude = x * x + y * y;
    if (_ANIMATOR) {
        _ANIMATOR->SetFloat("X", x, kRideDamp, dt);
        _ANIMATOR->SetFloat("Y", y, kRideDamp, dt);
    }
    groundYPos = follow.position().y;
    // Closes only the fraction dt of the gap, 2% at dt = 0.02 s, so the player trails a moving
    // object, and that lag feeds the blend values above. Height is not eased: it is taken from the
    // follow object at once.
    const Vec3 p = math::Lerp(t.position(), follow.position(), math::Clamp01(dt));
    t.SetPosition(Vec3{p.x, groundYPos, p.z});
}

}  // namespace sw
