/*
 * Drives a group of UFOs straight ahead by setting their bodies' velocity each frame, and moves
 * its own transform forward alongside. The start fills two lists, transforms and bodies, from the
 * children; the update then records the stick, reports the first input and pushes the bodies.
 */
#include "minigame/ufo_manager.h"

#include "minigame/ufo_steering.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"

namespace sw {

namespace {

constexpr const char* kCameraChild = "StillCam";
constexpr float kUfoSpeed = 10.0f;     // [m/s]
constexpr float kCarryRate = 30.0f;    // [1/s] of the manager's own move

}  // namespace

void UFOManager::OnStarted() {
    // Runs before the loop because it also clears both lists.
    ufo::FindRunnerPartners(*this, world());
    for (Transform* child : transform().children()) {
        if (child->object().name() == kCameraChild) continue;
        UFOS.emplace_back(child);
        // A child without a body still adds an empty entry, keeping the two lists aligned by
        // index; the velocity loop skips it.
        UFOSRB.emplace_back(child->object().GetComponentInChildren<Rigidbody>());
    }
}

void UFOManager::OnUpdate() {
    if (!run) return;
    World& w = world();
    const ufo::Stick stick = ufo::ReadStick(w);
    _h = stick.h;
    _v = stick.v;
    if (!_mainCameraTransform) _mainCameraTransform = ufo::MainCameraTransform(w);
    const Vec3 f = ufo::FlatForward(_mainCameraTransform.get());
    // Turns the stick to the camera's heading: with f = (0, 0, 1) this gives (_h, 0, _v).
    _direction = Vec3{f.z * _h + f.x * _v, 0, f.z * _v - f.x * _h};
    _magnitude = _h * _h + _v * _v;
    ufo::NoteFirstInput(_gamePlayManager.get(), _magnitude);

    moveDirection = Vec3{0, 0, 1};
    if (stopCharacter) return;
    for (auto& body : UFOSRB)
        if (body) body->SetVelocity(moveDirection * kUfoSpeed);
    const float dt = static_cast<float>(w.clock().deltaTime());
    const Vec3 p = transform().position();
    // Covers dt * 30 of a one-metre step, so 0.5 m in a frame of 1/60 s; the clamp limits a slow
    // frame to 1 m.
    transform().SetPosition(math::Lerp(p, p + moveDirection, math::Clamp01(dt * kCarryRate)));
}

void UFOManager::Describe(TypeBuilder<UFOManager>& t) {
    t.Field("_myTransform", &UFOManager::_myTransform);
    t.Field("_gamePlayManager", &UFOManager::_gamePlayManager);
    t.Field("_mainCameraTransform", &UFOManager::_mainCameraTransform);
    t.Field("_bloodPartickle", &UFOManager::_bloodPartickle);
    t.Field("UFOS", &UFOManager::UFOS);
    t.Field("UFOSRB", &UFOManager::UFOSRB);
    t.Field("moveDirection", &UFOManager::moveDirection);
    t.Field("stopCharacter", &UFOManager::stopCharacter);
    t.Field("_magnitude", &UFOManager::_magnitude);
    t.Field("_h", &UFOManager::_h);
    t.Field("_v", &UFOManager::_v);
    t.Field("_direction", &UFOManager::_direction);
    t.Field("run", &UFOManager::run);
}

}  // namespace sw
