/*
 * Fills the type registry with the game's types in one call, starting with the configuration
 * records and their enums. The core components follow, with the enums and records they use placed
 * just ahead of them, and then each game area adds its own types through its own function. Code
 * that looks up a type by name depends on this having run.
 */
#include "core/game_types.h"

#include "core/game_config.h"
#include "core/black.h"
#include "feedback/vibrate.h"
#include "feedback/vibration_controller.h"
#include "core/black_animator_event.h"
#include "core/do_not_destroy.h"
#include "core/exit_script.h"
#include "core/give_me_the_music.h"
#include "core/menu_manager.h"
#include "core/scene_entrance.h"
#include "core/global_vars.h"
#include "core/internet_check.h"
#include "core/quality_manager.h"
#include "core/splash_black_out_event.h"
#include "core/splash_manager.h"
#include "core/start_operations.h"
#include "camera/camera_types.h"
#include "characters/characters_types.h"
#include "feedback/feedback_types.h"
#include "level/level_types.h"
#include "minigame/minigame_types.h"
#include "painting/painting_types.h"
#include "platform/scene/component_registry.h"
#include "player/player_types.h"
#include "ui/ui_types.h"
#include "weapons/weapons_types.h"
#include "world/world_types.h"

namespace sw {

void RegisterGameTypes(TypeRegistry& types) {
    // Comes first, and brings in the shared enums and the player record along with the
    // configuration.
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
    // Registered just before SceneEntrance, following the enum-first order.
    types.RegisterEnum<SceneNames>("SceneNames", {{"Menu", SceneNames::Menu}, {"Level", SceneNames::Level}});
    RegisterComponent<SceneEntrance>(types, "SceneEntrance");
    // Inner record first: stageMusic holds a musicClass, and GiveMeTheMusic holds a list of
    // stageMusic.
    types.RegisterRecord<musicClass>("musicClass");
    types.RegisterRecord<stageMusic>("stageMusic");
    RegisterComponent<GiveMeTheMusic>(types, "GiveMeTheMusic");
    RegisterComponent<MenuManager>(types, "MenuManager");
    // The only registration here with a check in front, so a HapticPattern enum that is already in
    // the registry is kept and not registered a second time.
    if (!types.FindEnum(typeid(HapticPattern))) {
        std::vector<std::pair<std::string, HapticPattern>> patterns;
        // Walks the values from 0 to kHapticPatternCount - 1, which relies on the patterns being
        // numbered without gaps; the names come from HapticPatternName, so no second list has to
        // be kept in step.
        for (int i = 0; i < kHapticPatternCount; ++i)
            patterns.emplace_back(HapticPatternName(static_cast<HapticPattern>(i)), static_cast<HapticPattern>(i));
        types.RegisterEnum<HapticPattern>("HapticPattern", std::move(patterns));
    }
    RegisterComponent<VibrationController>(types, "VibrationController");
    RegisterComponent<Vibrate>(types, "Vibrate");
    // A new component of one of these areas belongs in that area's function, not in this list.
    RegisterLevelTypes(types);
    RegisterCharactersTypes(types);
    RegisterPaintingTypes(types);
    RegisterWorldTypes(types);
    RegisterWeaponsTypes(types);
    RegisterGameUiTypes(types);
    RegisterFeedbackTypes(types);
    RegisterMinigameTypes(types);
    RegisterPlayerTypes(types);
    RegisterCameraTypes(types);
}

}  // namespace sw
