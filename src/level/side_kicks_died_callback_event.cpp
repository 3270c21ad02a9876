/*
 * Watches a list of placed sidekicks on every update and, once all of them count as dead, runs the
 * event script and switches its own object off.
 */
#include "level/side_kicks_died_callback_event.h"

#include "characters/side_kick_controller.h"
#include "level/death_watch.h"
#include "level/eventing_script.h"
#include "level/static_side_kick_setup.h"
#include "platform/scene/object.h"

namespace sw {

void SideKicksDiedCallbackEvent::OnUpdate() {
    const bool allDead = death_watch::AllDead(sideKicks, [](const StaticSideKickSetup& s) {
        const SideKickController* c = s.staticSideKick.sideKickController.get();
        // A placement whose controller is not set counts as not dead.
        return c && c->_sideKickState == SideKickState::Dead;
    });
    if (!allDead) return;
    if (eventingScript) eventingScript->ExecuteEvents();
    // This happens even when no script is set.
    object().SetActive(false);
}

void SideKicksDiedCallbackEvent::Describe(TypeBuilder<SideKicksDiedCallbackEvent>& t) {
    t.Field("sideKicks", &SideKicksDiedCallbackEvent::sideKicks);
    t.Field("eventingScript", &SideKicksDiedCallbackEvent::eventingScript);
}

}  // namespace sw
