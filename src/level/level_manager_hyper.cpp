/*
 * Registers the Hyper level record's fields under string names, so that they can be reached by
 * name.
 */
#include "level/level_manager_hyper.h"

namespace sw {

void LevelManagerHyper::Describe(TypeBuilder<LevelManagerHyper>& t) {
    t.Field("noItemOffer", &LevelManagerHyper::noItemOffer);
    t.Field("atmosphere", &LevelManagerHyper::atmosphere);
    t.Field("weather", &LevelManagerHyper::weather);
    t.Field("enemyWeapons", &LevelManagerHyper::enemyWeapons);
    t.Field("sideKickWeapons", &LevelManagerHyper::sideKickWeapons);
    t.Field("stageIndex", &LevelManagerHyper::stageIndex);
    // OnStarted in GamePlayManagerHyper replaces `stages` with one record per `levelStages` entry,
    // so the roots decide how many stages a level has.
    t.Field("stages", &LevelManagerHyper::stages);
    t.Field("levelStages", &LevelManagerHyper::levelStages);
    t.Field("gunCollectibleFrequency", &LevelManagerHyper::gunCollectibleFrequency);
    t.Field("_levelType", &LevelManagerHyper::_levelType);
}

}  // namespace sw
