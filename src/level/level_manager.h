#pragma once
// The one component of a level template: the stages in play order, the level's type and
// the weapons its enemies and sidekicks draw from. The level start fills `stages`.

#include <vector>

#include "core/game_config.h"
#include "core/level_enums.h"
#include "level/stage.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelManager : public Component {
public:
    bool noItemOffer = false;
    Atmosphere atmosphere = Atmosphere::Day;
    Weather weather = Weather::Beauty;
    float playerStartMagazineCount = 0;
    bool playerHasGrenade = false;
    std::vector<WpType> enemyWeapons;
    std::vector<WpType> sideKickWeapons;
    int stageIndex = 0;
    std::vector<Stage> stages;
    std::vector<Ref<Object>> levelStages;
    int gunCollectibleFrequency = 1;
    LevelType _levelType = LevelType::Break;

    static void Describe(TypeBuilder<LevelManager>& t);
};

}  // namespace sw
