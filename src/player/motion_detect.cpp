/*
 * Sums an object's frame-to-frame movement into amp, which drains at a steady rate and goes to the
 * material each frame. OnStarted must store the first pose, or the first update would measure a
 * jump from the default one.
 */
#include "player/motion_detect.h"

#include <algorithm>
#include <cmath>

#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

void MotionDetect::OnStarted() {
    lastPos = transform().position();
    lastRot = transform().rotation();
    amp = 0;
}

void MotionDetect::OnUpdate() {
    const float dt = static_cast<float>(world().clock().deltaTime());
    const Quat rot = transform().rotation();
    const Vec3 pos = transform().position();
    // Rotations are compared component by component (x, y, z of the quaternions).
    rotVec = Quat{lastRot.w - rot.w, lastRot.x - rot.x, lastRot.y - rot.y, lastRot.z - rot.z};
    speedVec = lastPos - pos;
    // Turning counts a quarter as much as moving: component differences that sum to 0.4 add 0.1,
    // the same as a move of length 0.1.
    movementDelta = math::Length(speedVec) + (std::fabs(rotVec.x) + std::fabs(rotVec.y) + std::fabs(rotVec.z)) * 0.25f;
    amp += sensitivity * dt * movementDelta;
    // With the default 0.2 this takes 0.04 per second, so an amp of 1 needs 25 seconds at rest to
    // reach 0.
    amp -= decayRate * decayRate * dt;
    amp = std::clamp(amp, 0.0f, maxAmplitude);
    if (targetMat) targetMat->SetFloat(0, "_Amp", amp);
    lastPos = pos;
    lastRot = rot;
}

void MotionDetect::Describe(TypeBuilder<MotionDetect>& t) {
    t.Field("targetMat", &MotionDetect::targetMat);
    t.Field("sensitivity", &MotionDetect::sensitivity);
    t.Field("decayRate", &MotionDetect::decayRate);
    t.Field("lastPos", &MotionDetect::lastPos);
    t.Field("speedVec", &MotionDetect::speedVec);
    t.Field("lastRot", &MotionDetect::lastRot);
    t.Field("rotVec", &MotionDetect::rotVec);
    t.Field("maxAmplitude", &MotionDetect::maxAmplitude);
    t.Field("amp", &MotionDetect::amp);
    t.Field("movementDelta", &MotionDetect::movementDelta);
}

}  // namespace sw
