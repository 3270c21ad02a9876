#pragma once
// Steers the player as a thumb on the joystick does: the stick is read against the main
// camera, so a wanted ground direction becomes the axes that walk it under the camera of
// the moment.

#include "platform/input/scripted_input.h"
#include "platform/scene/math.h"
#include "platform/scene/transform.h"
#include "player/player_controller.h"

namespace sw::testing {

// Returns the ground direction up the middle of a level's track from position: along +z,
// drawn back toward x = 0.
inline Vec3 UpTheTrack(const Vec3& position) { return math::Normalized(Vec3{-position.x * 0.5f, 0, 1}); }

// Sets the stick at that moment to walk the player along want (a ground direction, length
// at most 1), camera-relative.
inline void SteerAlong(ScriptedInput& script, ScriptMoment at, const PlayerController& player, const Vec3& want) {
    Vec3 forward = player._mainCameraTransform->forward();
    forward.y = 0;
    forward = math::Normalized(forward);
    const Vec3 right{forward.z, 0, -forward.x};
    script.SetAxes(at, math::Dot(want, right), math::Dot(want, forward));
}

}  // namespace sw::testing
