#pragma once
// The simpler UFO runner: its children (all but the one named "StillCam", the camera) are
// UFOs whose bodies it drives forward at 10 m/s while `run` is set, and it carries itself
// forward too. The joystick only counts as the player's first input; it does not steer.
// Nothing in the game switches it on: a scene sets `run`.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Object;
class Rigidbody;
class Transform;

class UFOManager : public Component {
public:
    Ref<Transform> _myTransform;
    Ref<LevelServices> _gamePlayManager;
    Ref<Transform> _mainCameraTransform;
    Ref<Object> _bloodPartickle;
    std::vector<Ref<Transform>> UFOS;
    std::vector<Ref<Rigidbody>> UFOSRB;
    Vec3 moveDirection{0, 0, 0};
    bool stopCharacter = false;
    float _magnitude = 0;
    float _h = 0, _v = 0;
    Vec3 _direction{0, 0, 0};
    bool run = false;

    void OnStarted() override;
    void OnUpdate() override;

    static void Describe(TypeBuilder<UFOManager>& t);
};

}  // namespace sw
