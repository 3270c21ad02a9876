/*
 * Points playerPosition at the component's own transform on creation, replacing whatever the
 * reference held until then, and exposes the position, the ranges and the speed to the type
 * builder by name.
 */
#include "level/player_setup.h"

#include "platform/scene/transform.h"

namespace sw {

void PlayerSetup::OnCreated() { playerPosition = &transform(); }

void PlayerSetup::Describe(TypeBuilder<PlayerSetup>& t) {
    t.Field("dontUsePlayerPosition", &PlayerSetup::dontUsePlayerPosition);
    t.Field("playerPosition", &PlayerSetup::playerPosition);
    t.Field("enemyTargetSeeRange", &PlayerSetup::enemyTargetSeeRange);
    t.Field("zombieTargetSeeRange", &PlayerSetup::zombieTargetSeeRange);
    t.Field("overWriteShootRange", &PlayerSetup::overWriteShootRange);
    t.Field("characterSpeed", &PlayerSetup::characterSpeed);
}

}  // namespace sw
