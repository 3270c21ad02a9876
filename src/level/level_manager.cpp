/*
 * Exposes the settings of a level, its weapon lists and its stages to the type builder by name.
 */
#include "level/level_manager.h"


namespace sw {

void LevelManager::Describe(TypeBuilder<LevelManager>& t) {
    t.Field("noItemOffer", &LevelManager::noItemOffer);
    t.Field("atmosphere", &LevelManager::atmosphere);
    t.Field("weather", &LevelManager::weather);
    t.Field("playerStartMagazineCount", &LevelManager::playerStartMagazineCount);
    t.Field("playerHasGrenade", &LevelManager::playerHasGrenade);
    t.Field("enemyWeapons", &LevelManager::enemyWeapons);
    t.Field("sideKickWeapons", &LevelManager::sideKickWeapons);
    t.Field("stageIndex", &LevelManager::stageIndex);
    // These are the assembled Stage records, held by value; levelStages below holds only
    // references to objects.
    t.Field("stages", &LevelManager::stages);
    t.Field("levelStages", &LevelManager::levelStages);
    t.Field("gunCollectibleFrequency", &LevelManager::gunCollectibleFrequency);
    // The exposed name keeps the member's leading underscore.
    t.Field("_levelType", &LevelManager::_levelType);
}

}  // namespace sw
