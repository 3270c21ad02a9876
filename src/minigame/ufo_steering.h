#pragma once
// What the two UFO runners share: reading the joystick, the camera the steering is relative
// to, and the player's first real input.

#include "platform/scene/math.h"

namespace sw {

class LevelServices;
class Object;
class Transform;
class World;

namespace ufo {

// Squared joystick length above which the input counts as the player's first.
inline constexpr float kFirstInput = 0.1f;

struct Stick {
    float h = 0, v = 0;
};

// Reads the axes "Horizontal" and "Vertical" (zero without an input service).
Stick ReadStick(const World& world);
// Makes the runners' inactive "BloodParticle" (nullptr without the template).
Object* MakeBloodParticle(World& world);
// Returns the main camera's transform, or nullptr.
Transform* MainCameraTransform(World& world);
// The camera's forward direction flattened to the ground and normalised (+z without a camera).
Vec3 FlatForward(const Transform* camera);
// Finds a runner's partners when it starts (its transform, the level, the main camera, an
// inactive "BloodParticle") and empties its lists of UFOs and bodies.
template <class Runner>
void FindRunnerPartners(Runner& runner, World& world);

// On the first input above kFirstInput: tells the level the player is giving input and hides
// both movement hands of the in-game interface.
void NoteFirstInput(LevelServices* level, float magnitude);

LevelServices* LevelOf(const World& world);

template <class Runner>
void FindRunnerPartners(Runner& runner, World& world) {
    runner._myTransform = &runner.transform();
    runner._gamePlayManager = LevelOf(world);
    runner._mainCameraTransform = MainCameraTransform(world);
    runner._bloodPartickle = MakeBloodParticle(world);
    runner.UFOS.clear();
    runner.UFOSRB.clear();
}

}  // namespace ufo
}  // namespace sw
