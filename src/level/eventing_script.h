#pragma once
// An event script of a stage: runs its Eventing record when a death, a trigger volume,
// a timeline, a death watcher or a stage check asks for it. The level start hands it the
// gameplay manager, which switches off the objects the script will switch on. A run
// repeats every step; the script keeps no state of its own.

#include <string>
#include <vector>

#include "level/eventing.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"
#include "play/event_runner.h"

namespace sw {

class LevelServices;
class Object;
class PlayerState;

class EventingScript : public EventRunner {
public:
    Eventing eventing;
    Ref<LevelServices> gamePlayManager;

    // Stores the gameplay manager and switches off every object of activateObjects.
    void SetupE(LevelServices* gpm);
    // Runs the script's steps in their fixed order, then the shake, vibration, sound and
    // cut scene authored on this object.
    void ExecuteEvents() override;
    // Lets an authored event (timeline signal, animation hook) ask the current stage to
    // open its next-stage trigger when no target is left (else waiting characters come).
    void CheckStageEnd();

    static void Describe(TypeBuilder<EventingScript>& t);

private:
    LevelServices* Manager();
    void BringCharacters(LevelServices* gpm);
    void PlayerSteps(LevelServices* gpm, PlayerState* player);
    void GoToPainting(LevelServices& gpm, PlayerState* player);
    void SlowMotion(LevelServices* gpm);
    void OwnObjectEffects();
    // Logs once per missing operation that a step calls by name on a later component.
    void Waiting(const char* what);

    std::vector<std::string> warned_;
};

}  // namespace sw
