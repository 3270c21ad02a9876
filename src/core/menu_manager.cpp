/*
 * Sets up the menu scene in one pass when the component is created. Without a GlobalVars object it
 * stops after freeing unused assets. Otherwise it settles the random-play flag, the quality preset
 * and the backdrop before the interface is switched, and calls BlackOut last.
 */
#include "core/menu_manager.h"

#include "core/black.h"
#include "core/give_me_the_music.h"
#include "core/global_vars.h"
#include "core/quality_manager.h"
#include "platform/assets/asset_database.h"
#include "platform/scene/world.h"

namespace sw {

void MenuManager::OnCreated() {
    world().assets().ReleaseUnused();
    globalVars = GlobalVars::FindOrCreate(world());
    if (!globalVars) return;
    GlobalVars& g = *globalVars;
    // Random play ends while levelInd is below the level count: with 10 levels, 9 clears the flag
    // and 10 leaves it.
    if (g.gameData && g.gameConfig && g.gameData->levelInd < static_cast<int>(g.gameConfig->levelOrder.size()))
        g.gameData->randomizeLevel = false;
    giveMeTheMusic = world().FindObjectOfType<GiveMeTheMusic>();
    if (auto* q = g.object().GetComponentInChildren<QualityManager>()) q->SetQuality(SceneNames::Menu);
    // The backdrop first: the menu finds its showcase character when it is switched on.
    world().Instantiate("MenuEnv");
    if (g.menuUI) g.menuUI->SetActive(true);
    if (g.gameUI) g.gameUI->SetActive(false);
    if (Black* black = g.black()) black->BlackOut();
}

void MenuManager::Describe(TypeBuilder<MenuManager>& t) {
    t.Field("globalVars", &MenuManager::globalVars);
    t.Field("giveMeTheMusic", &MenuManager::giveMeTheMusic);
}

}  // namespace sw
