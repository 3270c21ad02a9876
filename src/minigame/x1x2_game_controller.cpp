/*
 * Flies a column of UFOs forward, steered by the stick within a bounded corridor, until the last
 * one is gone. The start collects the UFOs and their bodies into two lists that share an index.
 * While run is set, each frame turns the stick into moveDirection and tilts the UFOs, and each
 * physics step moves them by it. A UFO that drops out goes through Remove and then
 * ChangeFollowedUFO, which picks a new camera target or ends the stage.
 */
#include "minigame/x1x2_game_controller.h"

#include <algorithm>
#include <cmath>

#include "minigame/smooth_ufo_follower.h"
#include "minigame/ufo_steering.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"

namespace sw {

namespace {

constexpr float kColumnStartZ = 80.0f;   // [m] where the first UFO is laid out
constexpr float kColumnSpacing = 12.0f;  // [m] between UFOs along z
constexpr float kSideBound = 9.0f;       // [m] from the centre line
constexpr float kHeightBound = 5.0f;     // [m] up or down
constexpr float kLevelOutAfter = 0.6f;   // [s] without input
constexpr float kTiltPerUnit = 5.0f;     // [deg/m] of roll per unit sideways, pitch per unit up
constexpr float kMaxTilt = 25.0f;        // [deg] targets this large are not applied

// Euler angles read back in [0, 360); the tilt works with signed ones.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

void X1X2GameController::OnStarted() {
    // Empties the lists first, so the loop below fills them from scratch.
    ufo::FindRunnerPartners(*this, world());
    if (_UFOSHolder)
        for (Transform* child : _UFOSHolder->children()) {
            auto* body = child->object().GetComponentInChildren<Rigidbody>();
            UFOS.emplace_back(child);
            // Added even when null, because UFOSRB[i] must belong to UFOS[i]; users of the list
            // fall back to the transform.
            UFOSRB.emplace_back(body);
            if (body) {
                // Kinematic bodies go where MovePosition and MoveRotation send them, without
                // gravity pulling the column down.
                body->isKinematic = true;
                body->interpolate = true;
            }
        }
    if (_stillCamHolder) _smoothUfoFollower = _stillCamHolder->object().GetComponent<SmoothUFOFollower>();
    order = 1;
}

// Sets the column on the centre line, the first UFO at z = 80, the next at 92, then 104. The
// ordered flag keeps later frames from pulling the UFOs back here.
void X1X2GameController::LayOut() {
    for (size_t i = 0; i < UFOS.size(); ++i) {
        if (!UFOS[i]) continue;
        const Vec3 at{0, 0, kColumnStartZ + kColumnSpacing * static_cast<float>(i)};
        if (Rigidbody* body = UFOSRB[i].get())
            body->Teleport(at, body->rotation());
        else
            UFOS[i]->SetPosition(at);
    }
    ordered = true;
}

void X1X2GameController::OnUpdate() {
    if (!run) return;
    World& w = world();
    const float dt = static_cast<float>(w.clock().deltaTime());
    if (!ordered) LayOut();

    const ufo::Stick stick = ufo::ReadStick(w);
    _h = stick.h;
    _v = stick.v;
    if (!_mainCameraTransform) _mainCameraTransform = ufo::MainCameraTransform(w);
    const Vec3 f = ufo::FlatForward(_mainCameraTransform.get());
    const Vec3 u = _mainCameraTransform ? math::Normalized(_mainCameraTransform->up()) : math::kUp;
    // The camera's right on the ground: f = (0, 0, 1) gives (1, 0, 0). Stick up follows the
    // camera's up vector, so _v changes height, not speed.
    const Vec3 r{f.z, 0, -f.x};
    _direction = r * _h + u * _v;

    _magnitude = _h * _h + _v * _v;
    ufo::NoteFirstInput(_gamePlayManager.get(), _magnitude);
    // Forward is fixed at 1, and any z in _direction is dropped.
    moveDirection = Vec3{_direction.x, _direction.y, 1};

    // Any input at all restarts the levelling clock, even one too weak to count as the player's
    // first.
    if (_h != 0 || _v != 0)
        timer = 0;
    else
        timer += dt;
    Tilt(dt);
}

// Leans each UFO by its distance from the centre, not by the stick: x = 3 aims for a roll of -15
// degrees, y = -2 for a pitch of -10. After 0.6 s without input both targets become 0. Yaw is held
// at 0.
void X1X2GameController::Tilt(float dt) {
    const bool level = timer > kLevelOutAfter;
    const float t = rotationDamping * dt;
    for (size_t i = 0; i < UFOS.size(); ++i) {
        if (!UFOS[i]) continue;
        Rigidbody* body = UFOSRB[i].get();
        const Vec3 p = body ? body->position() : UFOS[i]->position();
        const float roll = level ? 0.0f : -kTiltPerUnit * p.x;
        const float pitch = level ? 0.0f : kTiltPerUnit * p.y;
        // From 5 m off centre the roll target reaches 25 and the UFO keeps its present rotation;
        // levelling targets of 0 still pass.
        if (std::fabs(roll) >= kMaxTilt || std::fabs(pitch) >= kMaxTilt) continue;
        const Vec3 now = math::ToEuler(body ? body->rotation() : UFOS[i]->rotation());
        // Without Signed, a reading of 350 would stand far from a target of -10, though they are
        // the same angle.
        const Quat turned = math::FromEuler(
            Vec3{math::LerpAngle(Signed(now.x), pitch, t), 0, math::LerpAngle(Signed(now.z), roll, t)});
        // The body turns itself, so the transform keeps showing the blend between steps.
        if (body)
            body->MoveRotation(turned);
        else
            UFOS[i]->SetRotation(turned);
    }
}

// Moves each UFO by moveDirection once per physics step, so forward speed is 1 m per step. Each
// UFO is tested against the bounds by itself, and one at the edge does not hold back the others.
void X1X2GameController::OnPhysicsStep() {
    if (!run || stopCharacter) return;
    for (size_t i = 0; i < UFOS.size(); ++i) {
        if (!UFOS[i]) continue;
        Rigidbody* body = UFOSRB[i].get();
        // The body's own position: an interpolated transform lags behind it between steps.
        const Vec3 p = body ? body->position() : UFOS[i]->position();
        Vec3 to{p.x, p.y, p.z + 1};
        const float x = p.x + moveDirection.x;
        // A step past the side drops both the sideways and the height change: from x = 8.5 a move
        // of 0.7 would reach 9.2, so only z advances. A step past the height bound keeps its
        // sideways part.
        if (std::fabs(x) < kSideBound) {
            const float y = p.y + moveDirection.y;
            to = std::fabs(y) < kHeightBound ? Vec3{x, y, p.z + moveDirection.z} : Vec3{x, p.y, p.z + 1};
        }
        if (body)
            body->MovePosition(to);
        else
            UFOS[i]->SetPosition(to);
    }
}

// Erases the UFO from both lists at the same index, so the later ones shift down together. False
// means it was not in the column, which tells the caller to leave the camera and the stage alone.
bool X1X2GameController::Remove(Transform& ufo) {
    for (size_t i = 0; i < UFOS.size(); ++i)
        if (UFOS[i].get() == &ufo) {
            UFOS.erase(UFOS.begin() + static_cast<std::ptrdiff_t>(i));
            if (i < UFOSRB.size()) UFOSRB.erase(UFOSRB.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// Expects the dropped UFO to be out of the list already; an empty list then means the column is
// used up and the stage ends.
void X1X2GameController::ChangeFollowedUFO() {
    if (UFOS.empty()) {
        if (_gamePlayManager) _gamePlayManager->StageEndNewAfterTime();
        return;
    }
    // The last entry was laid out farthest along z, so the camera follows the leading UFO that
    // remains.
    if (_smoothUfoFollower) _smoothUfoFollower->target = UFOS.back();
}

void X1X2GameController::Describe(TypeBuilder<X1X2GameController>& t) {
    t.Field("_myTransform", &X1X2GameController::_myTransform);
    t.Field("_gamePlayManager", &X1X2GameController::_gamePlayManager);
    t.Field("_mainCameraTransform", &X1X2GameController::_mainCameraTransform);
    t.Field("_bloodPartickle", &X1X2GameController::_bloodPartickle);
    t.Field("_stillCamHolder", &X1X2GameController::_stillCamHolder);
    t.Field("_UFOSHolder", &X1X2GameController::_UFOSHolder);
    t.Field("UFOS", &X1X2GameController::UFOS);
    t.Field("UFOSRB", &X1X2GameController::UFOSRB);
    t.Field("moveDirection", &X1X2GameController::moveDirection);
    t.Field("stopCharacter", &X1X2GameController::stopCharacter);
    t.Field("_magnitude", &X1X2GameController::_magnitude);
    t.Field("_h", &X1X2GameController::_h);
    t.Field("_v", &X1X2GameController::_v);
    t.Field("_direction", &X1X2GameController::_direction);
    t.Field("run", &X1X2GameController::run);
    t.Field("_smoothUfoFollower", &X1X2GameController::_smoothUfoFollower);
    t.Field("order", &X1X2GameController::order);
    t.Field("timer", &X1X2GameController::timer);
    t.Field("ordered", &X1X2GameController::ordered);
    t.Field("rotationDamping", &X1X2GameController::rotationDamping);
    t.Op("ChangeFollowedUFO", &X1X2GameController::ChangeFollowedUFO);
    t.Op("MoveUFOS", &X1X2GameController::MoveUFOS);
}

}  // namespace sw
