#pragma once
// The check shared by the three death watchers: every listed placement has a character
// (the level start fills the records) and every one of them is dead.

#include <vector>

#include "platform/scene/ref.h"

namespace sw::death_watch {

// Tells whether dead(setup) holds for every placement; a missing placement never counts
// as dead. An empty list is all dead.
template <class Setup, class IsDead>
bool AllDead(const std::vector<Ref<Setup>>& placements, IsDead dead) {
    for (const auto& p : placements)
        if (!p || !dead(*p)) return false;
    return true;
}

}  // namespace sw::death_watch
