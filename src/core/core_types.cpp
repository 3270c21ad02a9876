/*
 * Fills a TypeRegistry with the core's types in a single pass, pairing each one with the name it
 * is registered under. The configuration and player records go in first through
 * RegisterConfigTypes, then the components, with one enumeration and two music records placed
 * between them.
 */
#include "core/core_types.h"

#include "core/black.h"
#include "core/black_animator_event.h"
#include "core/do_not_destroy.h"
#include "core/exit_script.h"
#include "core/game_config.h"
#include "core/give_me_the_music.h"
#include "core/global_vars.h"
#include "core/internet_check.h"
#include "core/menu_manager.h"
#include "core/quality_manager.h"
#include "core/scene_entrance.h"
#include "core/splash_black_out_event.h"
#include "core/splash_manager.h"
#include "core/start_operations.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

void RegisterCoreTypes(TypeRegistry& types) {
    // Comes before GlobalVars, whose gameData and gameConfig fields refer to the GameDatas and
    // GameConfig records registered by this call.
    RegisterConfigTypes(types);
    RegisterComponent<GlobalVars>(types, "GlobalVars");
    RegisterComponent<StartOperations>(types, "StartOperations");
    RegisterComponent<DoNotDestroy>(types, "DoNotDestroy");
    RegisterComponent<ExitScript>(types, "ExitScript");
    RegisterComponent<InternetCheck>(types, "InternetCheck");
    RegisterComponent<QualityManager>(types, "QualityManager");
    RegisterComponent<Black>(types, "Black");
    RegisterComponent<BlackAnimatorEvent>(types, "BlackAnimatorEvent");
    RegisterComponent<SplashManager>(types, "SplashManager");
    RegisterComponent<SplashBlackOutEvent>(types, "SplashBlackOutEvent");
    types.RegisterEnum<SceneNames>("SceneNames", {{"Menu", SceneNames::Menu}, {"Level", SceneNames::Level}});
    RegisterComponent<SceneEntrance>(types, "SceneEntrance");
    // Innermost first: stageMusic holds a musicClass, and GiveMeTheMusic holds a list of
    // stageMusic.
    types.RegisterRecord<musicClass>("musicClass");
    types.RegisterRecord<stageMusic>("stageMusic");
    RegisterComponent<GiveMeTheMusic>(types, "GiveMeTheMusic");
    RegisterComponent<MenuManager>(types, "MenuManager");
}

}  // namespace sw
