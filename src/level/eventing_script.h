#pragma once
// An event script of a stage: runs its Eventing record when a death, a trigger volume,
// a timeline or a stage check asks for it. The level start hands it the gameplay
// manager, which switches off the objects the script will switch on.

#include "level/eventing.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class GamePlayManager;

class EventingScript : public Component {
public:
    Eventing eventing;
    Ref<GamePlayManager> gamePlayManager;

    // Stores the gameplay manager and switches off every object of activateObjects.
    void SetupE(GamePlayManager* gpm);
    // Runs the script: objects on and off now; the character, player and level steps
    // come with the stage events (they log once until then).
    void ExecuteEvents();

    static void Describe(TypeBuilder<EventingScript>& t);

private:
    bool warned_ = false;
};

}  // namespace sw
