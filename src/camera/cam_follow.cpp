#include "camera/cam_follow.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "play/level_services.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/static_sweep.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/player_state.h"

namespace sw {

namespace {

constexpr float kSwayDampTime = 2.0f;  // [s]
constexpr float kLiveFov = 70.0f;      // [deg]
constexpr float kDeadFov = 50.0f;      // [deg]
constexpr float kMaxFollowLag = 0.5f;   // [m] the carrier's distance behind its follow point, once caught up
constexpr float kSightHeight = 1.6f;    // [m] above the feet: the head and shoulders the camera must see
constexpr float kSightRadius = 0.1f;    // [m] the camera's clearance from a wall in front of it
constexpr float kNearestBlock = 1.0f;   // [m] geometry nearer the player than this is passed, not a cover

float Dt(World& w) { return static_cast<float>(w.clock().deltaTime()); }

}  // namespace

void CamFollow::Setup(PlayerState* player) {
    _player = player;
    Transform& holder = transform();
    _camHolderTransform = &holder;
    _cameraInputOffsetTransform = holder.GetChild(0);
    _camFollowTransform = _cameraInputOffsetTransform->GetChild(0);
    _cameraLerpTransform = _camFollowTransform->GetChild(0);
    _handyCamAnim = _cameraLerpTransform->GetChild(0)->object().GetComponent<Animator>();
    _camera = object().GetComponentInChildren<Camera>(true);
    _camLookAt = holder.GetChild(1);
    _camOrbit = holder.GetChild(2);
    _camOrbitZPos = _camOrbit->GetChild(0);
    _camOrbitZPos->SetLocalPosition(math::kZero);
    // The carrier, the look-at point and the orbit move in world space from now on.
    _cameraLerpTransform->SetParent(nullptr, true);
    _camLookAt->SetParent(nullptr, true);
    _camOrbit->SetParent(nullptr, true);
    orbitOwnX_ = orbitBaseX_ = _camOrbit->position().x;
    followLocalPosition_ = _camFollowTransform->localPosition();
    Invoke("Staring", 1.0f);
}

void CamFollow::SetCamControlValues(const CamSetup& s) {
    _currentCamSetup = s;
    // The camera is about to travel to the new set-up: the bounds wait until the player is back
    // inside the screen box, or they would throw the player across the level while it travels.
    keepPlayerInView = false;
    caughtUp_ = false;
    lastLag_ = std::numeric_limits<float>::max();
    // dontMoveX keeps the orbit centre's own x: where it stood before the offset in force, so
    // that applying a set-up again adds its offset once, not once more each time.
    orbitOwnX_ = orbitBaseX_;
    PlaceOrbit();
    _normalCamFOV = s.changeNormalCamFOV ? s.normalCamFOV : (_camera ? _camera->fieldOfView : 0.0f);
    if (_camLookAt && _camOrbit) _camLookAt->SetPosition(_camOrbit->position());
    _dampT = s.camDamp;
    _stillCam = s.stillCam;
    _stillCamFOV = s.stillCamFOV;
    if (_stillCam) return;
    // A still camera moved the follow point onto itself; the follow takes it back to its place
    // in the rig. The pitch is the follow point's turn, which the carrier takes on as it does a
    // still camera's: the view turns back after a still camera, and a still camera shows its
    // own pose rather than that pose pitched once more.
    if (_camFollowTransform) {
        _camFollowTransform->SetLocalPosition(followLocalPosition_);
        _camFollowTransform->SetLocalRotation(math::FromEuler(Vec3{s.camRotationX, 0, 0}));
    }
    _heightOffsetS = _heightOffsetT = s.camHeight;
    _distanceToTargetS = _distanceToTargetT = s.camDistance;
    if (_camOrbit) _camOrbit->SetEulerAngles(Vec3{0, s.camOrbitRotation, 0});
}

void CamFollow::PlaceOrbit() {
    if (!_camOrbit || !_player) return;
    const Vec3 p = _player->transform().position();
    orbitBaseX_ = _currentCamSetup.dontMoveX ? orbitOwnX_ : p.x;
    _camOrbit->SetPosition(Vec3{orbitBaseX_ + _currentCamSetup.camXOffset, p.y, p.z});
}

void CamFollow::EnemyDieEffect(Transform* enemy) {
    _effectLookTransform = enemy;
    _effect = true;
    // The look comes down to a flatter angle (6 m behind to 4 m up) but never nearer the player
    // than the set-up in force: from a close chase set-up the old zoom to 6 and 4 grew the
    // figure past its framing.
    constexpr float kLookDistance = 6, kLookHeight = 4;  // [m]
    const float look = std::hypot(kLookDistance, kLookHeight);
    const float scale = std::max(1.0f, std::hypot(_distanceToTargetS, _heightOffsetS) / look);
    _distanceToTargetT = kLookDistance * scale;
    _heightOffsetT = kLookHeight * scale;
    CancelInvoke("EndEffect");
    Invoke("EndEffect", 1.0f);
}

void CamFollow::EnemyDieEffectOp(Object* enemy) { EnemyDieEffect(enemy ? &enemy->transform() : nullptr); }

void CamFollow::EndEffect() {
    _effect = false;
    _distanceToTargetT = _distanceToTargetS;
    _heightOffsetT = _heightOffsetS;
}

void CamFollow::OnUpdate() {
    PlayerState* player = _player.get();
    if (!player || !_camOrbit) return;
    World& w = world();
    const float dt = Dt(w);
    LevelServices* gpm = player->_gamePlayManager.get();

    // The rain falls around the camera.
    if (gpm && gpm->rain && _camFollowTransform) {
        const Transform& f = *_camFollowTransform;
        Transform& rain = *gpm->rain;
        rain.SetPosition(f.position() + f.rotation() * _currentCamSetup.rainOffset);
        Vec3 e = rain.eulerAngles();
        rain.SetEulerAngles(Vec3{e.x, _currentCamSetup.rainRotation, e.z});
    }

    if (_handyCamAnim) {
        const float sway = player->fpsMode ? 3.0f : (gpm && gpm->musicStart) ? 2.25f : 1.0f;
        _handyCamAnim->SetFloat("Speed", sway, kSwayDampTime, dt);
    }

    KeepPlayerInView();

    const Vec3 p = player->transform().position();
    if (_stillCam) {
        _sideOffset = Vec2{0, 0};
        _shootEffect = Vec2{0, 0};
        moveOffset = math::kZero;
        if (_cameraInputOffsetTransform) _cameraInputOffsetTransform->SetLocalPosition(math::kZero);
        if (_camLookAt) _camLookAt->SetPosition(p);
        _camOrbit->SetPosition(p);
        orbitBaseX_ = p.x;
    } else {
        _coverCrouchHeight = (player->_covered || player->_crouched) ? -1.0f : 0.0f;
        _sideOffset = Vec2{0, 0};
        _shootEffect = Vec2{0, 0};
        // While an enemy-death look runs its zoom stays; EndEffect restores the set-up's.
        if (!_effect) {
            _distanceToTargetT = _distanceToTargetS;
            _heightOffsetT = _heightOffsetS;
        }
        PlaceOrbit();
        if (player->_death) {
            _fieldOfView = kDeadFov;
            if (_camLookAt) _camLookAt->SetPosition(p);
        } else {
            _fieldOfView = kLiveFov;
            if (_camLookAt && player->_lookatPoint) _camLookAt->SetPosition(player->_lookatPoint->position());
        }
        if (player->_targeted && player->_targetTransform && !player->_death && player->fpsMode) TargetLook();
    }

    if (_cameraLerpTransform && _camFollowTransform) {
        const float t = dt * _dampT * dampMultiplier;
        const Vec3 goal = _camFollowTransform->position();
        Vec3 c = math::SlerpUnclamped(_cameraLerpTransform->position(), goal, t);
        if (!_stillCam && !player->fpsMode) c = InFrontOfStatic(HoldLag(c, goal), p);
        _cameraLerpTransform->SetPosition(c);
    }
}

Vec3 CamFollow::InFrontOfStatic(const Vec3& carrier, const Vec3& playerAt) {
    // Static geometry between the camera and the player's head and shoulders (a roof, a wall)
    // would fill the screen: the camera comes in along its line to the player, in front of it.
    const Vec3 sight = playerAt + Vec3{0, kSightHeight, 0};
    const Vec3 way = carrier - sight;
    const float length = math::Length(way);
    const PhysicsSystem* physics = world().GetSystem<PhysicsSystem>();
    if (!physics || length < 1e-4f) return carrier;
    SphereSweepQuery q;
    q.origin = sight;
    q.radius = kSightRadius;
    q.direction = way / length;
    q.maxDistance = length;
    q.solidStaticOnly = true;
    for (const SceneHit& hit : physics->SweepSphereAll(q)) {
        // A wall at the player's back (one just passed, a doorway's edge) is left: the camera at
        // the player's neck would show the player no better.
        if (!hit.collider || hit.collider->isTrigger || hit.rigidbody || hit.distance < kNearestBlock) continue;
        return sight + q.direction * hit.distance;
    }
    return carrier;
}

Vec3 CamFollow::HoldLag(const Vec3& carrier, const Vec3& goal) {
    // The damped follow trails a running player by its speed over the damping rate (2 m at
    // 10 m/s), which a close camera turns into the player running off the screen's side.
    // Once the carrier has caught up with a set-up (it is near, or no longer gaining), it
    // trails by kMaxFollowLag at most; the flight to a new set-up (back from a still camera)
    // stays smooth.
    const float lag = math::Distance(carrier, goal);
    if (lag <= kMaxFollowLag || lag >= lastLag_) caughtUp_ = true;
    lastLag_ = lag;
    if (!caughtUp_ || lag <= kMaxFollowLag) return carrier;
    lastLag_ = kMaxFollowLag;
    return goal + (carrier - goal) * (kMaxFollowLag / lag);
}

void CamFollow::TargetLook() {
    PlayerState& player = *_player;
    const Vec3 T = (_effect && _effectLookTransform) ? _effectLookTransform->position() : player._targetTransform->position();
    const Vec3 P = player.transform().position();
    // Two midpoints and a half step: 3/8 of the way from the player to the target.
    const Vec3 mid = P + (T - P) * 0.5f;
    const Vec3 quarter = P + (mid - P) * 0.5f;
    const Vec3 look = quarter + (mid - quarter) * 0.5f;
    if (_camLookAt) _camLookAt->SetPosition(look);
    bool targetLower = false;
    if (_camera) targetLower = _camera->WorldToViewportPoint(T).y < _camera->WorldToViewportPoint(P).y;
    _camOrbit->SetPosition(targetLower ? T : P);
    orbitBaseX_ = _camOrbit->position().x;
    _sideOffset = Vec2{(_playerViewPoint.x - 0.5f) * 7.5f, (_playerViewPoint.y - 0.5f) * 7.5f};
}

void CamFollow::KeepPlayerInView() {
    if (!_camera || !_player) return;
    Transform& pt = _player->transform();
    _playerViewPoint = _camera->WorldToViewportPoint(pt.position());
    if (!start) return;
    Vec3 v = _playerViewPoint;
    if (!keepPlayerInView) {
        if (v.x >= 0.05f && v.x <= 0.95f && v.y >= 0.1f && v.y <= 0.9f) keepPlayerInView = true;
        return;
    }
    const CamSetup& s = _currentCamSetup;
    bool moved = false;
    if (v.x > 0.95f && s.RightBound) v.x = 0.95f, moved = true;
    else if (v.x < 0.05f && s.LeftBound) v.x = 0.05f, moved = true;
    if (v.y > 0.9f && s.TopBound) v.y = 0.9f, moved = true;
    else if (v.y < 0.1f && s.BottomBound) v.y = 0.1f, moved = true;
    if (!moved) return;
    const Vec3 at = pt.position();
    Vec3 w = _camera->ViewportToWorldPoint(v);
    w.y = at.y;
    // Walls hold: the bounds bring the player back up to a wall, never across it.
    pt.SetPosition(MoveClearOfStatic(world().GetSystem<PhysicsSystem>(), at, w));
}

void CamFollow::OnPhysicsStep() {
    if (!_player || !_camOrbitZPos || !_camHolderTransform) return;
    const float dt = Dt(world());
    PlayerState& player = *_player;
    if (_stillCam) {
        if (_camFollowTransform) _camFollowTransform->SetPositionAndRotation(_stillCam->position(), _stillCam->rotation());
        if (_cameraLerpTransform && _camFollowTransform)
            _cameraLerpTransform->SetRotation(
                math::Slerp(_cameraLerpTransform->rotation(), _camFollowTransform->rotation(), dt * _dampT));
        if (_camera) _camera->fieldOfView = math::Lerp(_camera->fieldOfView, _stillCamFOV, dt * _dampT);
    } else {
        _camOrbitZPos->SetLocalPosition(Vec3{_sideOffset.x, _shootEffect.x + _heightOffsetT + _coverCrouchHeight,
                                             _shootEffect.y - _distanceToTargetT + _sideOffset.y});
        if (_cameraInputOffsetTransform) _cameraInputOffsetTransform->SetLocalPosition(math::kZero);
        _camHolderTransform->SetPosition(_camOrbitZPos->position());
        // The carrier turns with the follow point (the set-up's pitch) as it does toward a still
        // camera's pose; FPS mode turns it below.
        if (!player.fpsMode && _cameraLerpTransform && _camFollowTransform)
            _cameraLerpTransform->SetRotation(
                math::Slerp(_cameraLerpTransform->rotation(), _camFollowTransform->rotation(), dt * _dampT));
        if (player.fpsMode) {
            if (_camLookAt) _camHolderTransform->LookAt(_camLookAt->position());
            if (_camera) _camera->fieldOfView = math::Lerp(_camera->fieldOfView, _fieldOfView, dt * _dampT * 0.5f);
        }
        if (_camera) _camera->fieldOfView = math::Lerp(_camera->fieldOfView, _normalCamFOV, dt * _dampT);
    }
    if (player.fpsMode && _cameraLerpTransform && _camFollowTransform) {
        Transform& c = *_cameraLerpTransform;
        const Transform& f = *_camFollowTransform;
        if (start) {
            c.SetPosition(math::Lerp(c.position(), f.position(), math::Clamp01(dt * _dampT)));
            c.SetRotation(math::Slerp(c.rotation(), f.rotation(), dt * _dampT));
        } else {
            c.SetPositionAndRotation(f.position() - f.forward() * 5.0f, f.rotation());
        }
    }
}

void CamFollow::Describe(TypeBuilder<CamFollow>& t) {
    t.Field("_player", &CamFollow::_player);
    t.Field("_camera", &CamFollow::_camera);
    t.Field("_cameraLerpTransform", &CamFollow::_cameraLerpTransform);
    t.Field("_camFollowTransform", &CamFollow::_camFollowTransform);
    t.Field("_camHolderTransform", &CamFollow::_camHolderTransform);
    t.Field("_cameraInputOffsetTransform", &CamFollow::_cameraInputOffsetTransform);
    t.Field("_handyCamAnim", &CamFollow::_handyCamAnim);
    t.Field("_camOrbit", &CamFollow::_camOrbit);
    t.Field("_camOrbitZPos", &CamFollow::_camOrbitZPos);
    t.Field("_camLookAt", &CamFollow::_camLookAt);
    t.Field("_defaultCamSetup", &CamFollow::_defaultCamSetup);
    t.Field("_currentCamSetup", &CamFollow::_currentCamSetup);
    t.Field("_distanceToTargetS", &CamFollow::_distanceToTargetS);
    t.Field("_heightOffsetS", &CamFollow::_heightOffsetS);
    t.Field("_distanceToTargetT", &CamFollow::_distanceToTargetT);
    t.Field("_heightOffsetT", &CamFollow::_heightOffsetT);
    t.Field("_dampT", &CamFollow::_dampT);
    t.Field("dampMultiplier", &CamFollow::dampMultiplier);
    t.Field("_normalCamFOV", &CamFollow::_normalCamFOV);
    t.Field("_stillCam", &CamFollow::_stillCam);
    t.Field("_stillCamFOV", &CamFollow::_stillCamFOV);
    t.Field("_stillCamFollowX", &CamFollow::_stillCamFollowX);
    t.Field("_stillCamFollowY", &CamFollow::_stillCamFollowY);
    t.Field("_stillCamFollowZ", &CamFollow::_stillCamFollowZ);
    t.Field("_stillCamOffset", &CamFollow::_stillCamOffset);
    t.Field("_stillCamStartPos", &CamFollow::_stillCamStartPos);
    t.Field("_playerViewPoint", &CamFollow::_playerViewPoint);
    t.Field("_sideOffset", &CamFollow::_sideOffset);
    t.Field("moveOffset", &CamFollow::moveOffset);
    t.Field("_coverCrouchHeight", &CamFollow::_coverCrouchHeight);
    t.Field("_shootEffect", &CamFollow::_shootEffect);
    t.Field("_fieldOfView", &CamFollow::_fieldOfView);
    t.Field("_effect", &CamFollow::_effect);
    t.Field("_effectLookTransform", &CamFollow::_effectLookTransform);
    t.Field("keepPlayerInView", &CamFollow::keepPlayerInView);
    t.Field("start", &CamFollow::start);
    // Registers the overload that takes an Object; the next two names are the ones passed to
    // Invoke and CancelInvoke above.
    t.Op("EnemyDieEffect", &CamFollow::EnemyDieEffectOp);
    t.Op("EndEffect", &CamFollow::EndEffect);
    t.Op("Staring", &CamFollow::Staring);
}

}  // namespace sw
