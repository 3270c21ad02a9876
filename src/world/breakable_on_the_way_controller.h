#pragma once
// A breakable obstacle: counts down hits from the player's storm-cloud touch and
// projectiles, drops coins and a gem. (Being built: this first form joins the gameplay
// manager's list at set-up and holds the fields the stage setup reads and writes.)

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Collector;
class GamePlayManager;

class BreakableOnTheWayController : public Component {
public:
    Ref<GamePlayManager> _gamePlayManager;
    int _id = 0;
    int _health = 1;  // hits left
    int _healthStarted = 1;
    bool hasGem = false;
    float gemYPos = 2;  // [m]
    bool hasCoin = false;
    float coinYPos = 2;  // [m]
    bool isFinalObject = false;
    Ref<Collector> _connectedGem;

    // Joins the gameplay manager's breakables.
    void Setup();

    static void Describe(TypeBuilder<BreakableOnTheWayController>& t);
};

}  // namespace sw
