#pragma once
// A breakable obstacle on the way: counts down the hits of the player's storm-cloud strike
// and of projectiles, shows the hits left on a 3D label, spits a coin at each hit when it has
// coins and releases its gem when it breaks. The shattering itself is the fracture
// component's, driven on the same object by the strike and the projectiles.

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "core/world_enums.h"

namespace sw {

class Collector;
class LevelServices;
class TextLabel3D;
class Transform;

class BreakableOnTheWayController : public Component {
public:
    Ref<LevelServices> _gamePlayManager;
    BreakableState _state = BreakableState::Live;
    Ref<TextLabel3D> worldLabel;  // shows the hits left; may be empty
    int _id = 0;                  // index among the stage's breakables, set by the stage setup
    int _health = 1;              // hits left
    int _healthStarted = 1;       // _health when it started
    Ref<Transform> _myTransform;
    bool hasGem = false;
    float gemYPos = 2;  // [m] of the gem above the object
    bool hasCoin = false;
    float coinYPos = 2;  // [m] at which coins appear above the object
    bool isFinalObject = false;  // counts toward the level's destroy rate
    Ref<Collector> _connectedGem;
    int rewardThrowForceX = 150;  // force factors of a thrown coin [N]
    int rewardThrowForceY = 200;
    int rewardThrowForceZ = 150;

    // Caches the transform.
    void OnCreated() override;
    // Finds the gameplay manager and shows the hits left.
    void OnStarted() override;

    // Joins the gameplay manager's breakables (the stage setup calls it).
    void Setup();
    // Takes damage hits: one coin out per hit with coins, the gem released when none is left.
    void Hit(int damage);

    static void Describe(TypeBuilder<BreakableOnTheWayController>& t);

private:
    void ThrowCoin();
    void ShowHealth();
};

}  // namespace sw
