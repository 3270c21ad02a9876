#pragma once
// One stage of a running level, assembled by the level start from the stage's authoring
// components; from then on the level runs on these records.

#include <vector>

#include "core/character_enums.h"
#include "camera/cam_setup.h"
#include "level/static_colorable_object_setup.h"
#include "level/static_enemy_setup.h"
#include "level/static_painter_setup.h"
#include "level/static_side_kick_setup.h"
#include "level/static_zombie_setup.h"
#include "level/stage_setup.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/ref.h"

namespace sw {

// Forward declarations are enough for types used only through Ref. CamSetup and TargetPH are
// stored by value, so their full definitions must be included.
class EventingScript;
class HeavyWeapon;
class Object;
class SpawnEnemyNoGunSetup;
class Transform;

// The placement lists hold the placement components: the record inside each is shared
// with the events that bring its character into play.
struct Stage {
    int musicType = 0;
    Ref<Object> nextStageTrigger;
    CamSetup cameraSetup;
    Ref<Transform> playerPosition;
    bool dontUsePlayerPosition = false;
    // The ranges and the speed start at 0 here, unlike in PlayerSetup, where they start at 15, 8
    // and 10 apart from overWriteShootRange.
    float enemyTargetSeeRange = 0;
    float zombieTargetSeeRange = 0;
    // Takes effect only above 0, so the default leaves the shooting ranges as they are.
    float overWriteShootRange = 0;
    float characterSpeed = 0;
    Ref<Transform> preSpawnAmmoPoint;
    int ammoCount = 0;
    Ref<Transform> ammoSpawnPointsHolder;
    std::vector<Ref<StaticEnemySetup>> staticEnemies;
    int enemySpawnCount = 0;
    Ref<Transform> enemySpawnPointsHolder;
    std::vector<EnemySkinType> enemySkinTypes;
    std::vector<Ref<Object>> spawnEnemies;
    bool enemiesHasGrenade = false;
    std::vector<Ref<StaticSideKickSetup>> staticSideKicks;
    int sideKickSpawnCount = 0;
    Ref<Transform> sideKickSpawnPointsHolder;
    std::vector<SideKickSkinType> sideKickSkinTypes;
    std::vector<Ref<Object>> spawnSideKicks;
    bool sideKicksHasGrenade = false;
    std::vector<Ref<HeavyWeapon>> heavyWeapons;
    std::vector<Ref<StaticZombieSetup>> staticZombies;
    std::vector<Ref<StaticPainterSetup>> staticPainters;
    std::vector<Ref<StaticColorableObjectSetup>> staticColorableObjects;
    std::vector<Ref<SpawnEnemyNoGunSetup>> spawnedEnemyNoGuns;
    int zombieSpawnCount = 0;
    bool ignoreMaxZombieInScene = false;
    float runAwayRange = 0;
    bool dontSpawnWhenDie = false;
    bool spawnOutOffScreen = false;
    ZombieBehaviour zombieBehaviour = ZombieBehaviour::random;
    ZombieMechanismBehaviour zombieMechanismBehaviour = ZombieMechanismBehaviour::Random;
    Ref<Transform> zombieSpawnPointsHolder;
    std::vector<Ref<Object>> spawnZombies;
    Ref<Object> stageObjects;
    Ref<EventingScript> eventing;
    Ref<EventingScript> spawnZombieDiedEvent;
    Ref<EventingScript> spawnEnemyDiedEvent;
    Ref<EventingScript> spawnSideKickDiedEvent;
    // Held by value: copying a Stage also copies each collectedCount, and the copies then count
    // separately.
    std::vector<TargetPH> targetPHList;
    // A float here, but a whole number in StageSetup.
    float countDownTimer = 0;
    int successFillRate = 0;
    int gemCount = 0;

    static void Describe(TypeBuilder<Stage>& t);
};

// Describes Stage's fields on a record type that has them (Stage, StageHyper).
template <class T>
void DescribeStageFields(TypeBuilder<T>& t);

}  // namespace sw
