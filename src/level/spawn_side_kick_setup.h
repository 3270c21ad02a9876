#pragma once
// The sidekicks a stage holds ready; each direct child is a spawn point.

#include <vector>

#include "core/character_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"

namespace sw {

class SpawnSideKickSetup : public Component {
public:
    std::vector<SideKickSkinType> spawnSideKickSkinTypes;
    int sideKickSpawnCount = 0;
    bool sideKicksHasGrenade = false;

    static void Describe(TypeBuilder<SpawnSideKickSetup>& t);
};

}  // namespace sw
