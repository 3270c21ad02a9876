#pragma once
// A hand grenade: one shared instance for the enemies and sidekicks, one for the player.
// (Being built: this first form holds the fields; the throw and the blast come with the
// grenades.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class CapsuleCollider;
class GamePlayManager;
class Object;
class Rigidbody;
class Transform;

class Grenade : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    float _targetDistance = 0;  // [m, ground distance]
    float _throwHeigh = 3;
    Vec3 _direction{0, 0, 1};
    Ref<Rigidbody> _rigidbody;
    float _gravity = 9.81f;  // [m/s^2]
    Ref<CapsuleCollider> _collider;
    Ref<Object> _explosion;
    Ref<Transform> _myTransform;

    // Finds the gameplay manager and its own parts.
    void OnCreated() override;
    // Throws the grenade: not built yet (logs once).
    void Launch();

    static void Describe(TypeBuilder<Grenade>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
