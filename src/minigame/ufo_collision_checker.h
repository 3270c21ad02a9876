#pragma once
// One UFO of the column: when it strikes a target (an object tagged "Breakable" on the layer
// "Breakable") it shows the next multiplier message ("X1", "X2", …), and a tenth of a second
// later drops out of the column and falls away. Only its first strike counts: a UFO that
// touches a second target, or falls onto one, drops out once.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelServices;
class Rigidbody;
class Transform;
class X1X2GameController;

class UFOCollisionChecker : public Component {
public:
    Ref<Transform> _myTransform;                   // found when it starts
    Ref<LevelServices> _gamePlayManager;           // found when it starts
    Ref<X1X2GameController> _X1X2GameController;   // found when it starts
    Ref<Rigidbody> rb;                             // its physics body

    void OnStarted() override;
    void OnTriggerEnter(Collider& other) override;

    // Whether it has struck a target (it reacts to nothing after that).
    bool struck() const { return struck_; }

    static void Describe(TypeBuilder<UFOCollisionChecker>& t);

private:
    Routine Die();
    bool struck_ = false;
};

}  // namespace sw
