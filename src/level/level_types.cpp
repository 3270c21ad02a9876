/*
 * Tells the type registry the text names of the level's enums, plain records and components.
 * RegisterLevelTypes is the entry point and works in that order, so a stage's camera set-up, paint
 * targets and placement records are registered before the records and components that hold them by
 * value. The fields themselves are not listed here: types such as Stage and SceneDoor name theirs
 * in their own Describe. A level type added to the program needs its line here as well as its
 * Describe.
 */
#include "level/level_types.h"

#include "core/character_enums.h"
#include "level/activate_object.h"
#include "level/ammo_setup.h"
#include "level/blow_zombies.h"
#include "player/cam_control_trigger.h"
#include "camera/cam_setup.h"
#include "level/camera_setup.h"
#include "characters/cover_point.h"
#include "level/cut_scene_script.h"
#include "level/enemies_died_callback_event.h"
#include "level/eventing.h"
#include "level/eventing_script.h"
#include "level/game_play_manager.h"
#include "level/game_play_manager_hyper.h"
#include "level/level_manager_hyper.h"
#include "level/scene_door.h"
#include "level/stage_hyper.h"
#include "weapons/heavy_weapon.h"
#include "player/ledge.h"
#include "core/level_enums.h"
#include "level/level_manager.h"
#include "level/player_setup.h"
#include "level/side_kicks_died_callback_event.h"
#include "level/spawn_enemy_no_gun_setup.h"
#include "level/spawn_enemy_setup.h"
#include "level/spawn_side_kick_setup.h"
#include "level/spawn_zombie_setup.h"
#include "level/stage.h"
#include "level/stage_setup.h"
#include "level/static_colorable_object_setup.h"
#include "level/static_enemy_setup.h"
#include "level/static_painter_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/static_zombie_setup.h"
#include "level/storm_weather.h"
#include "level/time_line_events.h"
#include "level/zombie_spawner.h"
#include "level/zombies_died_callback_event.h"
#include "core/painting_enums.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

// Each entry pairs a text name with a C++ value, and the two are written separately: renaming an
// enumerator leaves the text as it was, and a new enumerator has no name in the registry until it
// is added here.
void RegisterLevelEnums(TypeRegistry& types) {
    // The level type decides which of a stage's two content holders TakeStageSetup switches on.
    types.RegisterEnum<LevelType>("LevelType", {{"Break", LevelType::Break}, {"Color", LevelType::Color}});
    types.RegisterEnum<Atmosphere>("Atmosphere", {{"Day", Atmosphere::Day}, {"Cloudy", Atmosphere::Cloudy},
                                                  {"Night", Atmosphere::Night}, {"Winter", Atmosphere::Winter}});
    types.RegisterEnum<Weather>("Weather", {{"Beauty", Weather::Beauty}, {"Rain", Weather::Rain},
                                            {"RainAndThunder", Weather::RainAndThunder}, {"Snow", Weather::Snow}});
    // One list serves both armed enemies and props: StaticEnemy and StaticColorableObject each
    // hold a SpawnEnemyType and start at none.
    types.RegisterEnum<SpawnEnemyType>("SpawnEnemyType", {{"none", SpawnEnemyType::none}, {"enemy", SpawnEnemyType::enemy},
                                                          {"zombie", SpawnEnemyType::zombie},
                                                          {"noSpawn", SpawnEnemyType::noSpawn}});
    types.RegisterEnum<SpawnHelperType>("SpawnHelperType", {{"none", SpawnHelperType::none},
                                                            {"sideKick", SpawnHelperType::sideKick},
                                                            {"noSpawn", SpawnHelperType::noSpawn}});
    // SpawnEnemyNoGunSetup starts its repeating timer only for TimerBased; with EventBased, Spawn
    // has to be called from elsewhere.
    types.RegisterEnum<SpawnType>("SpawnType", {{"TimerBased", SpawnType::TimerBased}, {"EventBased", SpawnType::EventBased}});
    // For a spawnCount of 3, CertainCount asks for 3 zombies in every step, while Random asks for
    // 1, 2 or 3.
    types.RegisterEnum<ZombieSpawnType>("ZombieSpawnType", {{"CertainCount", ZombieSpawnType::CertainCount},
                                                            {"Random", ZombieSpawnType::Random}});
    types.RegisterEnum<LedgeDirection>("LedgeDirection", {{"Up", LedgeDirection::Up}, {"Down", LedgeDirection::Down}});
    // The number at the end is part of the registered text, so "Red_0" is the full name and "Red"
    // alone would not match. TargetPH uses this enum and starts at Red_0.
    types.RegisterEnum<PHType>("PHType", {{"Red_0", PHType::Red_0}, {"Blue_1", PHType::Blue_1}, {"Purple_2", PHType::Purple_2},
                                          {"Yellow_3", PHType::Yellow_3}, {"Green_4", PHType::Green_4}});
}

// Character and painting enums have registration functions of their own, called here so that one
// call to this function covers what level records need, such as the EnemySkinType in StaticEnemy.
void RegisterLevelTypes(TypeRegistry& types) {
    RegisterLevelEnums(types);
    RegisterCharacterEnums(types);
    RegisterPaintingEnums(types);
    // Records are plain structs held by value inside other types; they are not attached to scene
    // objects themselves, which is why they do not go through RegisterComponent.
    types.RegisterRecord<CamSetup>("CamSetup");
    types.RegisterRecord<TargetPH>("TargetPH");
    types.RegisterRecord<PlayAnimator>("PlayAnimator");
    types.RegisterRecord<SetAnimatorSpeed>("SetAnimatorSpeed");
    types.RegisterRecord<Eventing>("Eventing");
    types.RegisterRecord<BossZombieLives>("BossZombieLives");
    // Each placement record sits inside a component of the same name plus "Setup", registered
    // further down: StaticEnemySetup, for example, holds one StaticEnemy. Both need a line, the
    // record for its contents and the component for the object that carries it.
    types.RegisterRecord<StaticZombie>("StaticZombie");
    types.RegisterRecord<StaticEnemy>("StaticEnemy");
    types.RegisterRecord<StaticSideKick>("StaticSideKick");
    types.RegisterRecord<StaticPainter>("StaticPainter");
    types.RegisterRecord<StaticColorableObject>("StaticColorableObject");
    // Stage comes after CamSetup, TargetPH and the placement records. StageHyper adds no fields
    // but is a type of its own, so it needs its own registration even though it derives from
    // Stage.
    types.RegisterRecord<Stage>("Stage");
    types.RegisterRecord<StageHyper>("StageHyper");
    // From here on the types are components. The text name is given separately from the template
    // argument, so a renamed class keeps its registered name unless the string is changed too.
    RegisterComponent<LevelManager>(types, "LevelManager");
    RegisterComponent<StageSetup>(types, "StageSetup");
    RegisterComponent<CameraSetup>(types, "CameraSetup");
    RegisterComponent<CamControlTrigger>(types, "CamControlTrigger");
    RegisterComponent<PlayerSetup>(types, "PlayerSetup");
    RegisterComponent<StormWeather>(types, "StormWeather");
    RegisterComponent<StaticZombieSetup>(types, "StaticZombieSetup");
    RegisterComponent<StaticEnemySetup>(types, "StaticEnemySetup");
    RegisterComponent<StaticSideKickSetup>(types, "StaticSideKickSetup");
    RegisterComponent<StaticPainterSetup>(types, "StaticPainterSetup");
    RegisterComponent<StaticColorableObjectSetup>(types, "StaticColorableObjectSetup");
    RegisterComponent<SpawnZombieSetup>(types, "SpawnZombieSetup");
    RegisterComponent<SpawnEnemySetup>(types, "SpawnEnemySetup");
    RegisterComponent<SpawnSideKickSetup>(types, "SpawnSideKickSetup");
    RegisterComponent<SpawnEnemyNoGunSetup>(types, "SpawnEnemyNoGunSetup");
    RegisterComponent<AmmoSetup>(types, "AmmoSetup");
    RegisterComponent<HeavyWeapon>(types, "HeavyWeapon");
    RegisterComponent<Ledge>(types, "Ledge");
    RegisterComponent<CoverPoint>(types, "CoverPoint");
    RegisterComponent<EventingScript>(types, "EventingScript");
    RegisterComponent<EnemiesDiedCallbackEvent>(types, "EnemiesDiedCallbackEvent");
    RegisterComponent<SideKicksDiedCallbackEvent>(types, "SideKicksDiedCallbackEvent");
    RegisterComponent<ZombiesDiedCallbackEvent>(types, "ZombiesDiedCallbackEvent");
    RegisterComponent<TimeLineEvents>(types, "TimeLineEvents");
    RegisterComponent<CutSceneScript>(types, "CutSceneScript");
    RegisterComponent<ActivateObject>(types, "ActivateObject");
    RegisterComponent<BlowZombies>(types, "BlowZombies");
    RegisterComponent<ZombieSpawner>(types, "ZombieSpawner");
    RegisterComponent<GamePlayManager>(types, "GamePlayManager");
    // The Hyper level manager holds its stages as a vector of StageHyper, the record registered
    // above, and is registered beside the main LevelManager rather than in its place.
    RegisterComponent<LevelManagerHyper>(types, "LevelManagerHyper");
    RegisterComponent<GamePlayManagerHyper>(types, "GamePlayManagerHyper");
    RegisterComponent<SceneDoor>(types, "SceneDoor");
}

}  // namespace sw
