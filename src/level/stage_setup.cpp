/*
 * Exposes the settings on a stage's root, and the paint targets nested in them, to the type
 * builder by name. TargetPH has its own Describe because targetPHList stores its entries by value.
 */
#include "level/stage_setup.h"

#include "level/eventing_script.h"

namespace sw {

void TargetPH::Describe(TypeBuilder<TargetPH>& t) {
    t.Field("phType", &TargetPH::phType);
    t.Field("targetCount", &TargetPH::targetCount);
    t.Field("collectedCount", &TargetPH::collectedCount);
}

void StageSetup::Describe(TypeBuilder<StageSetup>& t) {
    t.Field("musicType", &StageSetup::musicType);
    t.Field("nextStageTrigger", &StageSetup::nextStageTrigger);
    t.Field("stageObjects", &StageSetup::stageObjects);
    t.Field("eventing", &StageSetup::eventing);
    // Stage names its three matching fields in the singular, as in spawnZombieDiedEvent.
    t.Field("spawnZombiesDiedEvent", &StageSetup::spawnZombiesDiedEvent);
    t.Field("spawnEnemiesDiedEvent", &StageSetup::spawnEnemiesDiedEvent);
    t.Field("spawnSideKicksDiedEvent", &StageSetup::spawnSideKicksDiedEvent);
    t.Field("targetPHList", &StageSetup::targetPHList);
    t.Field("countDownTimer", &StageSetup::countDownTimer);
    t.Field("successFillRate", &StageSetup::successFillRate);
    t.Field("gemCount", &StageSetup::gemCount);
    // This list and the three holders below have no counterpart in Stage.
    t.Field("finishConfetti", &StageSetup::finishConfetti);
    t.Field("brekableHolder", &StageSetup::brekableHolder);
    t.Field("colorableHolder", &StageSetup::colorableHolder);
    t.Field("formationHolder", &StageSetup::formationHolder);
}

}  // namespace sw
