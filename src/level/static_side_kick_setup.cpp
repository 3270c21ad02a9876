/*
 * Ties a hand-placed sidekick to its spot in the scene and names its data for reflection. On
 * creation the component points its record at its own transform. The component's Describe lists
 * the whole record as one field, and the record's Describe lists what is inside it, so a new
 * setting needs an entry in the matching one.
 */
#include "level/static_side_kick_setup.h"

#include "characters/side_kick_controller.h"
#include "level/eventing_script.h"
#include "platform/scene/transform.h"

namespace sw {

void StaticSideKick::Describe(TypeBuilder<StaticSideKick>& t) {
    t.Field("sideKickType", &StaticSideKick::sideKickType);
    t.Field("sideKickGO", &StaticSideKick::sideKickGO);
    t.Field("sideKickController", &StaticSideKick::sideKickController);
    t.Field("position", &StaticSideKick::position);
    t.Field("maximizeTargetSeeRange", &StaticSideKick::maximizeTargetSeeRange);
    t.Field("deactiveOnStart", &StaticSideKick::deactiveOnStart);
    t.Field("passive", &StaticSideKick::passive);
    t.Field("noGrenade", &StaticSideKick::noGrenade);
    t.Field("targetSeeRange", &StaticSideKick::targetSeeRange);
    t.Field("playerSeeRange", &StaticSideKick::playerSeeRange);
    t.Field("health", &StaticSideKick::health);
    t.Field("preDefinedCoverPoint", &StaticSideKick::preDefinedCoverPoint);
    t.Field("spawnSideKickType", &StaticSideKick::spawnSideKickType);
    t.Field("eventingScripts", &StaticSideKick::eventingScripts);
}

// Keeps a reference to the live transform rather than a copy of its coordinates, replacing
// whatever position held before.
void StaticSideKickSetup::OnCreated() { staticSideKick.position = &transform(); }

void StaticSideKickSetup::Describe(TypeBuilder<StaticSideKickSetup>& t) {
    t.Field("staticSideKick", &StaticSideKickSetup::staticSideKick);
    t.Field("sideKickTemplate", &StaticSideKickSetup::sideKickTemplate);
}

}  // namespace sw
