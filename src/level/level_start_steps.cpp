/*
 * Shared steps that take a level from authored set-up to running state. They keep no state of
 * their own: results go into the Stage, the LevelServices or the scene objects passed in.
 * TakeStageSetup closes the trigger that OpenNextStageTrigger later opens, and MakeColorablePools
 * fills parallel effect arrays and sets their cursors to zero.
 */
#include "level/level_start_steps.h"

#include "camera/shake_camera.h"
#include "core/give_me_the_music.h"
#include "feedback/colorable_voices.h"
#include "feedback/enemy_voices.h"
#include "feedback/make_noise.h"
#include "feedback/side_kick_voices.h"
#include "feedback/vibrate.h"
#include "level/stage.h"
#include "level/stage_setup.h"
#include "painting/colorable_controller.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "play/level_services.h"
#include "world/dollar_collect.h"

namespace sw {

void WireStageFeedback(Object& stageRoot, VibrationController* vibration) {
    for (auto* v : stageRoot.GetComponentsInChildren<Vibrate>()) v->SetupV(vibration);
    for (auto* s : stageRoot.GetComponentsInChildren<ShakeCamera>()) s->SetupSC();
}

// Takes only part of StageSetup: the event scripts, finish confetti and formation holder are not
// copied here.
void TakeStageSetup(Stage& stage, const StageSetup& setup, bool breakLevel) {
    stage.musicType = setup.musicType;
    stage.targetPHList = setup.targetPHList;
    stage.countDownTimer = static_cast<float>(setup.countDownTimer);
    stage.successFillRate = setup.successFillRate;
    stage.gemCount = setup.gemCount;
    stage.nextStageTrigger = setup.nextStageTrigger;
    if (stage.nextStageTrigger) stage.nextStageTrigger->SetActive(false);
    stage.stageObjects = setup.stageObjects;
    // The two holders get opposite states, so the content of one level type is never switched on
    // together with the other's. A holder that was not authored is skipped.
    if (setup.brekableHolder) setup.brekableHolder->SetActive(breakLevel);
    if (setup.colorableHolder) setup.colorableHolder->SetActive(!breakLevel);
}

void FindLevelSound(World& w, LevelServices& level) {
    // A search may leave its slot empty, so the calls below test the slot first.
    level._makeNoise = w.FindObjectOfType<MakeNoise>();
    level._giveMeTheMusic = w.FindObjectOfType<GiveMeTheMusic>();
    if (level._giveMeTheMusic) level._giveMeTheMusic->EndMusic();
    level._EnemyVoices = w.FindObjectOfType<EnemyVoices>();
    level._SideKickVoices = w.FindObjectOfType<SideKickVoices>();
    level._ColorableVoices = w.FindObjectOfType<ColorableVoices>();
    if (level._EnemyVoices) level._EnemyVoices->SetGamePlayManager(&level);
    if (level._SideKickVoices) level._SideKickVoices->SetGamePlayManager(&level);
    if (level._ColorableVoices) level._ColorableVoices->SetGamePlayManager(&level);
}

void OpenNextStageTrigger(Object& trigger, bool last) {
    trigger.SetActive(true);
    // Both markers go off first, so one that was authored visible cannot stay on beside the chosen
    // one.
    const auto& markers = trigger.transform().children();
    if (markers.size() > 0) markers[0]->object().SetActive(false);
    if (markers.size() > 1) markers[1]->object().SetActive(false);
    // With two children, last = false shows child 1. With a single child it shows none, since 1 >
    // 1 fails, while last = true still shows child 0.
    const size_t shown = last ? 0 : 1;
    if (markers.size() > shown) markers[shown]->object().SetActive(true);
}

void MakeColorablePools(LevelServices& level, size_t count, Object* dollarKeeper,
                        const std::function<Object*(const std::string&)>& spawn) {
    // Filling with nulls first fixes the size, so a failed spawn leaves a null at its own index
    // instead of shifting later entries. Readers must expect null slots.
    level._colorableConfettiFXs.assign(count, nullptr);
    level._colorableDollarFXs.assign(count, nullptr);
    level._colorablePaintingFX.assign(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        if (Object* confetti = spawn("ColorableConfettiParticle")) {
            confetti->SetActive(false);
            level._colorableConfettiFXs[i] = confetti;
        }
        if (Object* dollar = spawn("ColorableDollarParticle")) {
            if (DollarCollect* d = dollar->GetComponentInChildren<DollarCollect>(true)) {
                d->canCollectible = false;
                d->amount = 100;
                d->dollarCollectorGO = dollarKeeper;
                d->_collectibleType = CollectibleType::Dollar;
            }
            dollar->SetActive(false);
            level._colorableDollarFXs[i] = dollar;
        }
        if (Object* painting = spawn("ColorablePaintingParticle")) {
            painting->SetActive(false);
            level._colorablePaintingFX[i] = painting;
        }
    }
    // The cursors restart with the new arrays; one kept from a larger pool could point past the
    // end.
    level._colorableConfettiFxIndex = 0;
    level._colorableDollarFxIndex = 0;
    level._colorablePaintingFXIndex = 0;
}

std::optional<TargetSeeRanges> SeeRangesOf(const Stage* stage) {
    // An empty result is distinct from ranges of zero, which are a Stage's defaults.
    if (!stage) return std::nullopt;
    return TargetSeeRanges{stage->enemyTargetSeeRange, stage->zombieTargetSeeRange};
}

ColorableController* FirstToPaint(const std::vector<Ref<ColorableController>>& colorables) {
    ColorableController* first = nullptr;
    // The strict comparison keeps the earliest entry on a tie: paint orders 3, 1, 1 give the
    // second element. Null references are passed over.
    for (auto& c : colorables)
        if (c && (!first || c->paintOrder < first->paintOrder)) first = c.get();
    return first;
}

}  // namespace sw
