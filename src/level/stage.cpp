/*
 * Lists the fields of a stage record for the reflection system, once for both Stage and
 * StageHyper. The shared list is a template whose body lives here, while the header only declares
 * it; the explicit instantiations below supply the code that both Describe methods call.
 * Stage::Describe is defined here and StageHyper's is inline in its own header, and both end up in
 * the same list.
 */
#include "level/stage.h"

#include "level/eventing_script.h"
#include "level/stage_hyper.h"
#include "weapons/heavy_weapon.h"
#include "level/spawn_enemy_no_gun_setup.h"
#include "platform/scene/transform.h"

namespace sw {

// The member pointers are written as &Stage:: even when T is StageHyper. A pointer to a base
// member converts to one of the derived class, so a single list fits both. A field added to Stage
// must be added here to be described, and then reaches both records at once.
template <class T>
void DescribeStageFields(TypeBuilder<T>& t) {
    t.Field("musicType", &Stage::musicType);
    t.Field("nextStageTrigger", &Stage::nextStageTrigger);
    t.Field("cameraSetup", &Stage::cameraSetup);
    t.Field("playerPosition", &Stage::playerPosition);
    t.Field("dontUsePlayerPosition", &Stage::dontUsePlayerPosition);
    t.Field("enemyTargetSeeRange", &Stage::enemyTargetSeeRange);
    t.Field("zombieTargetSeeRange", &Stage::zombieTargetSeeRange);
    t.Field("overWriteShootRange", &Stage::overWriteShootRange);
    t.Field("characterSpeed", &Stage::characterSpeed);
    t.Field("preSpawnAmmoPoint", &Stage::preSpawnAmmoPoint);
    t.Field("ammoCount", &Stage::ammoCount);
    t.Field("ammoSpawnPointsHolder", &Stage::ammoSpawnPointsHolder);
    // The placement lists refer to components and not to copies of their records, so a change made
    // through one of these references is seen by whatever else holds the same component.
    t.Field("staticEnemies", &Stage::staticEnemies);
    t.Field("enemySpawnCount", &Stage::enemySpawnCount);
    t.Field("enemySpawnPointsHolder", &Stage::enemySpawnPointsHolder);
    t.Field("enemySkinTypes", &Stage::enemySkinTypes);
    t.Field("spawnEnemies", &Stage::spawnEnemies);
    t.Field("enemiesHasGrenade", &Stage::enemiesHasGrenade);
    t.Field("staticSideKicks", &Stage::staticSideKicks);
    t.Field("sideKickSpawnCount", &Stage::sideKickSpawnCount);
    t.Field("sideKickSpawnPointsHolder", &Stage::sideKickSpawnPointsHolder);
    t.Field("sideKickSkinTypes", &Stage::sideKickSkinTypes);
    t.Field("spawnSideKicks", &Stage::spawnSideKicks);
    t.Field("sideKicksHasGrenade", &Stage::sideKicksHasGrenade);
    t.Field("heavyWeapons", &Stage::heavyWeapons);
    t.Field("staticZombies", &Stage::staticZombies);
    t.Field("staticPainters", &Stage::staticPainters);
    t.Field("staticColorableObjects", &Stage::staticColorableObjects);
    t.Field("spawnedEnemyNoGuns", &Stage::spawnedEnemyNoGuns);
    t.Field("zombieSpawnCount", &Stage::zombieSpawnCount);
    t.Field("ignoreMaxZombieInScene", &Stage::ignoreMaxZombieInScene);
    t.Field("runAwayRange", &Stage::runAwayRange);
    t.Field("dontSpawnWhenDie", &Stage::dontSpawnWhenDie);
    t.Field("spawnOutOffScreen", &Stage::spawnOutOffScreen);
    t.Field("zombieBehaviour", &Stage::zombieBehaviour);
    t.Field("zombieMechanismBehaviour", &Stage::zombieMechanismBehaviour);
    t.Field("zombieSpawnPointsHolder", &Stage::zombieSpawnPointsHolder);
    t.Field("spawnZombies", &Stage::spawnZombies);
    t.Field("stageObjects", &Stage::stageObjects);
    t.Field("eventing", &Stage::eventing);
    t.Field("spawnZombieDiedEvent", &Stage::spawnZombieDiedEvent);
    t.Field("spawnEnemyDiedEvent", &Stage::spawnEnemyDiedEvent);
    t.Field("spawnSideKickDiedEvent", &Stage::spawnSideKickDiedEvent);
    t.Field("targetPHList", &Stage::targetPHList);
    // This is a float here but an int in StageSetup; TakeStageSetup converts it on the way in.
    t.Field("countDownTimer", &Stage::countDownTimer);
    t.Field("successFillRate", &Stage::successFillRate);
    t.Field("gemCount", &Stage::gemCount);
}

// These lines generate the code for both record types. Other files see only the declaration and
// cannot instantiate the template themselves, so removing the StageHyper line would leave its
// inline Describe without a definition to link to. A further record type derived from Stage needs
// a line here.
template void DescribeStageFields<Stage>(TypeBuilder<Stage>& t);
template void DescribeStageFields<StageHyper>(TypeBuilder<StageHyper>& t);

void Stage::Describe(TypeBuilder<Stage>& t) { DescribeStageFields(t); }

}  // namespace sw
