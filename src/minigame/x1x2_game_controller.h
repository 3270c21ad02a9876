#pragma once
// The UFO flying multiplier game that a stage event switches on (`run`): a column of UFOs
// flies forward one unit per physics step through a field of breakable targets; the player
// steers the whole column left, right, up and down with the joystick, relative to the
// camera, within 9 units of the centre line sideways and 5 up or down. A UFO that strikes a
// target drops out (UFOCollisionChecker); the camera holder follows the last UFO still
// flying, and when none is left the level is won.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Object;
class Rigidbody;
class SmoothUFOFollower;
class Transform;

class X1X2GameController : public Component {
public:
    Ref<Transform> _myTransform;
    Ref<LevelServices> _gamePlayManager;     // found when it starts
    Ref<Transform> _mainCameraTransform;     // steering is relative to the camera
    Ref<Object> _bloodPartickle;             // an inactive "BloodParticle"
    Ref<Transform> _stillCamHolder;          // holder of the mini-game camera (SmoothUFOFollower)
    Ref<Transform> _UFOSHolder;              // its children are the UFOs
    std::vector<Ref<Transform>> UFOS;        // UFOs still flying, in the holder's order
    std::vector<Ref<Rigidbody>> UFOSRB;      // one body per UFO
    Vec3 moveDirection{0, 0, 0};             // displacement per physics step [m]
    bool stopCharacter = false;              // freezes the column
    float _magnitude = 0;                    // squared length of the joystick input
    float _h = 0, _v = 0;                    // the joystick's axes
    Vec3 _direction{0, 0, 0};                // steering direction in world space
    bool run = false;                        // the mini-game is running
    Ref<SmoothUFOFollower> _smoothUfoFollower;
    int order = 1;                           // number shown in the next multiplier message
    float timer = 0;                         // [s] since the joystick was last moved
    bool ordered = false;                    // the column has been laid out
    float rotationDamping = 6;               // [1/s] speed of the tilt toward its target angles

    void OnStarted() override;
    void OnUpdate() override;
    void OnPhysicsStep() override;

    // A UFO dropped out: with none left the level is won half a second later, otherwise the
    // camera holder follows the UFO now last in the column.
    void ChangeFollowedUFO();
    // Does nothing (the column moves in the physics step).
    void MoveUFOS() {}
    // Takes a UFO and its body out of the column; false when it was not flying.
    bool Remove(Transform& ufo);

    static void Describe(TypeBuilder<X1X2GameController>& t);

private:
    void LayOut();
    void Tilt(float dt);
};

}  // namespace sw
