#pragma once
// The level template's component for the reduced Hyper runner: a level's fields without the
// player's starting ammunition and grenade. The Hyper level start fills `stages`.

#include <vector>

#include "core/game_config.h"
#include "core/level_enums.h"
#include "level/stage_hyper.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"
#include "play/level_plan.h"

namespace sw {

class LevelManagerHyper : public LevelPlan {
public:
    bool noItemOffer = false;
    Atmosphere atmosphere = Atmosphere::Day;
    Weather weather = Weather::Beauty;
    std::vector<StageHyper> stages;
    std::vector<Ref<Object>> levelStages;
    int gunCollectibleFrequency = 1;
    LevelType _levelType = LevelType::Break;

    // The weapon lists and the stage index are LevelPlan's.
    int StageCount() const override { return static_cast<int>(stages.size()); }

    static void Describe(TypeBuilder<LevelManagerHyper>& t);
};

}  // namespace sw
