/*
 * Fills a type registry with the text names of the character enums, records, components and
 * animation state callbacks, so that a name can be matched to its C++ type or value. The work is
 * split over two functions that share nothing but the registry passed in: one holds only enums,
 * the other adds the state enums and then the classes. Neither calls the other, so a registry that
 * needs the whole set must go through both.
 */
#include "characters/characters_types.h"

#include "core/character_enums.h"
#include "characters/armed_state_callback.h"
#include "characters/enemy_controller.h"
#include "characters/enemy_skin.h"
#include "characters/enemy_skin_type_setup.h"
#include "characters/side_kick_controller.h"
#include "characters/side_kick_landing.h"
#include "characters/snake_follow.h"
#include "characters/side_kick_skin.h"
#include "characters/zombie_attack_state.h"
#include "characters/zombie_controller.h"
#include "characters/damage_preview.h"
#include "characters/zombie_damage_controller.h"
#include "characters/zombie_hit_state.h"
#include "characters/zombie_idle_state.h"
#include "characters/zombie_run_state.h"
#include "characters/zombie_stand_state.h"
#include "characters/zombie_walk_state.h"
#include "platform/animation/state_callback.h"
#include "platform/reflect/type_registry.h"
#include "platform/scene/component_registry.h"

namespace sw {

// Each pair ties a text name to an enumerator, spelled exactly alike, case included: "random" in
// the first enum but "Random" in the second. The string stays as it is when an enumerator is
// renamed in C++, so text that holds the old name still matches.
void RegisterCharacterEnums(TypeRegistry& types) {
    types.RegisterEnum<ZombieBehaviour>("ZombieBehaviour", {{"random", ZombieBehaviour::random},
                                                            {"walking", ZombieBehaviour::walking},
                                                            {"running", ZombieBehaviour::running}});
    types.RegisterEnum<ZombieMechanismBehaviour>("ZombieMechanismBehaviour",
                                                 {{"Random", ZombieMechanismBehaviour::Random},
                                                  {"Follow", ZombieMechanismBehaviour::Follow},
                                                  {"RunAway", ZombieMechanismBehaviour::RunAway}});
    types.RegisterEnum<EnemySkinType>("EnemySkinType", {{"Looter", EnemySkinType::Looter},
                                                        {"Hazmat", EnemySkinType::Hazmat},
                                                        {"Soldier", EnemySkinType::Soldier},
                                                        {"Expert", EnemySkinType::Expert}});
    types.RegisterEnum<SideKickSkinType>("SideKickSkinType", {{"StandartSideKick", SideKickSkinType::StandartSideKick}});
}

// The kind of type decides the call: plain data goes through RegisterRecord, while classes use the
// free helper that fits their base, as DamagePreview derives from Component and ArmedStateCallback
// from StateCallback. A new character type needs its own line here.
void RegisterCharactersTypes(TypeRegistry& types) {
    types.RegisterEnum<ZombieState>("ZombieState", {{"idle", ZombieState::idle}, {"Following", ZombieState::Following},
                                                    {"Hit", ZombieState::Hit}, {"Attack", ZombieState::Attack},
                                                    {"Death", ZombieState::Death}, {"Down", ZombieState::Down},
                                                    {"Standing", ZombieState::Standing},
                                                    {"RunAway", ZombieState::RunAway}, {"Wander", ZombieState::Wander}});
    // The steps in ArmedSteps are written once for both armed controllers and name states as
    // S::Covering or S::Dead, so the enemy and sidekick enumerations must both keep the
    // enumerators used there.
    types.RegisterEnum<EnemyState>("EnemyState", {{"Idle", EnemyState::Idle}, {"TakeCover", EnemyState::TakeCover}, {"Covering", EnemyState::Covering}, {"Covered", EnemyState::Covered}, {"Aiming", EnemyState::Aiming}, {"Aimed", EnemyState::Aimed}, {"Rush", EnemyState::Rush}, {"Hit", EnemyState::Hit}, {"Dead", EnemyState::Dead}, {"HeavyWeaponEquipping", EnemyState::HeavyWeaponEquipping}, {"HeavyWeaponEquipped", EnemyState::HeavyWeaponEquipped}});
    // Repeats all the names of EnemyState and adds GoingFormationPoint and FiringToLastBreakable,
    // which the shared steps never set.
    types.RegisterEnum<SideKickState>("SideKickState", {{"Idle", SideKickState::Idle}, {"TakeCover", SideKickState::TakeCover}, {"Covering", SideKickState::Covering}, {"Covered", SideKickState::Covered}, {"Aiming", SideKickState::Aiming}, {"Aimed", SideKickState::Aimed}, {"Rush", SideKickState::Rush}, {"Hit", SideKickState::Hit}, {"Dead", SideKickState::Dead}, {"HeavyWeaponEquipping", SideKickState::HeavyWeaponEquipping}, {"HeavyWeaponEquipped", SideKickState::HeavyWeaponEquipped}, {"GoingFormationPoint", SideKickState::GoingFormationPoint}, {"FiringToLastBreakable", SideKickState::FiringToLastBreakable}});
    types.RegisterEnum<ZombieEscapeStatus>("ZombieEscapeStatus", {{"Escaping", ZombieEscapeStatus::Escaping},
                                                                  {"Escaped", ZombieEscapeStatus::Escaped},
                                                                  {"Washed", ZombieEscapeStatus::Washed}});
    RegisterComponent<ZombieController>(types, "ZombieController");
    RegisterComponent<ZombieDamageController>(types, "ZombieDamageController");
    RegisterComponent<DamagePreview>(types, "DamagePreview");
    RegisterStateCallback<ZombieIdleState>(types, "ZombieIdleState");
    RegisterStateCallback<ZombieWalkState>(types, "ZombieWalkState");
    RegisterStateCallback<ZombieRunState>(types, "ZombieRunState");
    RegisterStateCallback<ZombieHitState>(types, "ZombieHitState");
    RegisterStateCallback<ZombieStandState>(types, "ZombieStandState");
    RegisterStateCallback<ZombieAttackState>(types, "ZombieAttackState");
    RegisterComponent<EnemyController>(types, "EnemyController");
    RegisterComponent<SideKickController>(types, "SideKickController");
    types.RegisterRecord<EnemySkinTypeSetup>("EnemySkinTypeSetup");
    types.RegisterRecord<SideKickSkinTypeSetup>("SideKickSkinTypeSetup");
    RegisterComponent<EnemySkin>(types, "EnemySkin");
    RegisterComponent<SideKickSkin>(types, "SideKickSkin");
    RegisterComponent<SideKickLanding>(types, "SideKickLanding");
    RegisterComponent<SnakeFollow>(types, "SnakeFollow");
    // One template yields six separate classes here, two controllers times three kinds, and the
    // string must go with its own pair. Were "EnemyAimedState" tied to the sidekick version, the
    // callback would search above an enemy for a SideKickController and, finding none, return
    // without calling Aimed().
    RegisterStateCallback<ArmedStateCallback<EnemyController, ArmedStateKind::Aimed>>(types, "EnemyAimedState");
    // Brings control back from the animator: ArmedSteps::Covering sets the "Covering" trigger, and
    // entry to the state that carries this callback calls the controller's Covered().
    RegisterStateCallback<ArmedStateCallback<EnemyController, ArmedStateKind::Covered>>(types, "EnemyCoveredState");
    // Unlike the other two kinds, this one also acts on exit, where it clears the _runState it set
    // on entry.
    RegisterStateCallback<ArmedStateCallback<EnemyController, ArmedStateKind::Run>>(types, "EnemyRunState");
    RegisterStateCallback<ArmedStateCallback<SideKickController, ArmedStateKind::Aimed>>(types, "SideKickAimedState");
    RegisterStateCallback<ArmedStateCallback<SideKickController, ArmedStateKind::Covered>>(types, "SideKickCoveredState");
    RegisterStateCallback<ArmedStateCallback<SideKickController, ArmedStateKind::Run>>(types, "SideKickRunState");
}

}  // namespace sw
