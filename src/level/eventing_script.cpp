#include "level/eventing_script.h"

#include "level/game_play_manager.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void EventingScript::SetupE(GamePlayManager* gpm) {
    gamePlayManager = gpm;
    // What a script switches on starts switched off.
    for (auto& o : eventing.activateObjects)
        if (o) o->SetActive(false);
}

void EventingScript::ExecuteEvents() {
    if (!gamePlayManager) gamePlayManager = world().FindObjectOfType<GamePlayManager>();
    for (auto& o : eventing.activateObjects)
        if (o) o->SetActive(true);
    for (auto& o : eventing.deactivateObjects)
        if (o) o->SetActive(false);
    if (!warned_) log::Warn("EventingScript.ExecuteEvents: only the object switches are built yet");
    warned_ = true;
}

void EventingScript::Describe(TypeBuilder<EventingScript>& t) {
    t.Field("eventing", &EventingScript::eventing);
    t.Op("ExecuteEvents", &EventingScript::ExecuteEvents);
}

}  // namespace sw
