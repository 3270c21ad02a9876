#pragma once
// The warning marker of a live sidekick grenade, the same marker as the enemy grenade's.
// Nothing in the level start adds one; a placer calls Setup.

#include "ui/enemy_grenade_indicator.h"

namespace sw {

class SideKickGrenadeIndicator : public EnemyGrenadeIndicator {
public:
    static void Describe(TypeBuilder<SideKickGrenadeIndicator>&) {}
};

}  // namespace sw
