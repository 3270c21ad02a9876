/*
 * Tests the listed enemies each frame and, once all are dead, runs the event script and switches
 * its object off.
 */
#include "level/enemies_died_callback_event.h"

#include "characters/enemy_controller.h"
#include "level/death_watch.h"
#include "level/eventing_script.h"
#include "level/static_enemy_setup.h"
#include "platform/scene/object.h"

namespace sw {

void EnemiesDiedCallbackEvent::OnUpdate() {
    const bool allDead = death_watch::AllDead(enemies, [](const StaticEnemySetup& s) {
        const EnemyController* c = s.staticEnemy.enemyController.get();
        // A placement without a controller yet counts as not dead.
        return c && c->_enemyState == EnemyState::Dead;
    });
    if (!allDead) return;
    if (eventingScript) eventingScript->ExecuteEvents();
    // Done last, so it holds even if the script's events switched this object on.
    object().SetActive(false);
}

void EnemiesDiedCallbackEvent::Describe(TypeBuilder<EnemiesDiedCallbackEvent>& t) {
    t.Field("enemies", &EnemiesDiedCallbackEvent::enemies);
    t.Field("eventingScript", &EnemiesDiedCallbackEvent::eventingScript);
}

}  // namespace sw
