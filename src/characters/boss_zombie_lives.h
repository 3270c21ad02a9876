#pragma once
// One extra life of a boss zombie, used in order: what it brings and which events it runs
// when that life is lost.

#include <vector>

#include "core/level_enums.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

class EventRunner;

struct BossZombieLives {
    SpawnEnemyType spawnEnemyType = SpawnEnemyType::none;
    bool forceSpawnOne = false;
    std::vector<Ref<EventRunner>> eventingScripts;
    static void Describe(TypeBuilder<BossZombieLives>& t);
};

}  // namespace sw
