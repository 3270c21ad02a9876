/*
 * Keeps the shared state object alive across scene loads and gives callers a way to reach it.
 * FindOrCreate searches the loaded scenes first and instantiates the template only when that finds
 * nothing, so later callers get the same instance. The fader is looked up on the object's own tree
 * at each call.
 */
#include "core/global_vars.h"

#include "core/black.h"
#include "platform/scene/world.h"

namespace sw {

void GlobalVars::OnCreated() {
    world().DontDestroyOnLoad(&object());
    // Fills in three cleared flags only when the list is empty, so a record that already has flags
    // keeps them.
    if (gameData && gameData->unlockedWeapons.empty()) gameData->unlockedWeapons.assign(3, false);
}

GlobalVars* GlobalVars::FindOrCreate(World& world) {
    if (GlobalVars* g = world.FindObjectOfType<GlobalVars>()) return g;
    Object* o = world.Instantiate("GlobalVars");
    // Null when the template could not be instantiated or carries no GlobalVars, so callers need a
    // check.
    return o ? o->GetComponentInChildren<GlobalVars>() : nullptr;
}

Black* GlobalVars::black() const { return object().GetComponentInChildren<Black>(true); }

void GlobalVars::ResetUnlockedWeapons() {
    if (!gameData) return;
    // Clears in place, so the number of flags stays the same.
    for (size_t i = 0; i < gameData->unlockedWeapons.size(); ++i) gameData->unlockedWeapons[i] = false;
}

void GlobalVars::Describe(TypeBuilder<GlobalVars>& t) {
    t.Field("levelFinished", &GlobalVars::levelFinished);
    t.Field("currentLevelInd", &GlobalVars::currentLevelInd);
    t.Field("currentStage", &GlobalVars::currentStage);
    t.Field("slowMotionEffect", &GlobalVars::slowMotionEffect);
    t.Field("selectedWeaponInd", &GlobalVars::selectedWeaponInd);
    t.Field("selectedWeaponName", &GlobalVars::selectedWeaponName);
    t.Field("selectedWeaponDamage", &GlobalVars::selectedWeaponDamage);
    t.Field("selectedWeaponCapacity", &GlobalVars::selectedWeaponCapacity);
    t.Field("difficultyIndex", &GlobalVars::difficultyIndex);
    t.Field("restartLevel", &GlobalVars::restartLevel);
    t.Field("levelRestartCount", &GlobalVars::levelRestartCount);
    t.Field("gameData", &GlobalVars::gameData);
    t.Field("gameConfig", &GlobalVars::gameConfig);
    t.Field("menuUI", &GlobalVars::menuUI);
    t.Field("gameUI", &GlobalVars::gameUI);
    t.Op("ResetUnlockedWeapons", &GlobalVars::ResetUnlockedWeapons);
}

}  // namespace sw
