/*
 * Polls a list of placed zombies and runs one event script once all of them are dead.
 */
#include "level/zombies_died_callback_event.h"

#include "characters/zombie_controller.h"
#include "level/death_watch.h"
#include "level/eventing_script.h"
#include "level/static_zombie_setup.h"
#include "platform/scene/object.h"

namespace sw {

void ZombiesDiedCallbackEvent::OnUpdate() {
    const bool allDead = death_watch::AllDead(zombies, [](const StaticZombieSetup& s) {
        // A zombie with no controller counts as alive.
        const ZombieController* c = s.staticZombie.zombieController.get();
        return c && c->_zombieState == ZombieState::Death;
    });
    if (!allDead) return;
    if (eventingScript) eventingScript->ExecuteEvents();
    // No flag records the firing, so switching off the object is what prevents a repeat.
    object().SetActive(false);
}

void ZombiesDiedCallbackEvent::Describe(TypeBuilder<ZombiesDiedCallbackEvent>& t) {
    t.Field("zombies", &ZombiesDiedCallbackEvent::zombies);
    t.Field("eventingScript", &ZombiesDiedCallbackEvent::eventingScript);
}

}  // namespace sw
