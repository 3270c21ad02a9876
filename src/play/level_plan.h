#pragma once
// LevelPlan: what a level's template tells the characters and the interface: the weapons
// its enemies and sidekicks draw from and where play stands among its stages. LevelManager,
// the level template's component, implements it.

#include <vector>

#include "core/game_config.h"
#include "platform/scene/component.h"

namespace sw {

class LevelPlan : public Component {
public:
    std::vector<WpType> enemyWeapons;
    std::vector<WpType> sideKickWeapons;
    int stageIndex = 0;

    // The number of stages in play order.
    virtual int StageCount() const = 0;
};

}  // namespace sw
