#pragma once
// The one component of a level template: the stages in play order, the level's type and
// the weapons its enemies and sidekicks draw from. The level start fills `stages`.

#include <vector>

#include "core/game_config.h"
#include "core/level_enums.h"
#include "level/stage.h"
#include "platform/reflect/type_builder.h"
#include "play/level_plan.h"
#include "platform/scene/ref.h"

namespace sw {

class LevelManager : public LevelPlan {
public:
    bool noItemOffer = false;
    Atmosphere atmosphere = Atmosphere::Day;
    Weather weather = Weather::Beauty;
    float playerStartMagazineCount = 0;
    bool playerHasGrenade = false;
    std::vector<Stage> stages;
    std::vector<Ref<Object>> levelStages;
    int gunCollectibleFrequency = 1;
    LevelType _levelType = LevelType::Break;

    // The weapon lists and the stage index are LevelPlan's.
    int StageCount() const override { return static_cast<int>(stages.size()); }

    static void Describe(TypeBuilder<LevelManager>& t);
};

}  // namespace sw
