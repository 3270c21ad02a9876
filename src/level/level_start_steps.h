#pragma once
// Steps the main level runner and the Hyper runner share: finding the scene's sound and
// voices, opening a next-stage trigger with its marker, the colourables' effect pools and
// the choice of the next colourable to paint.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "level/stage.h"
#include "platform/scene/ref.h"
#include "play/level_services.h"

namespace sw {

class ColorableController;
class Object;
class StageSetup;
class VibrationController;
class World;

// Gives a stage's vibration and camera-shake components their partners.
void WireStageFeedback(Object& stageRoot, VibrationController* vibration);
// Takes a stage's authored set-up into its record (the next-stage trigger starts closed) and
// switches on the holder of the level's type.
void TakeStageSetup(Stage& stage, const StageSetup& setup, bool breakLevel);
// Finds the sound-effect and music players and the cast voices (the music ends) and tells
// the voices their level.
void FindLevelSound(World& world, LevelServices& level);
// Opens a next-stage trigger: child 0 (the finish marker) shows after the last stage,
// child 1 (the next-stage marker) before it.
void OpenNextStageTrigger(Object& trigger, bool last);
// Makes the confetti, money and painting effects of count colourables, inactive, with
// spawn (a template path to an object, or nullptr); the money flies to dollarKeeper.
void MakeColorablePools(LevelServices& level, size_t count, Object* dollarKeeper,
                        const std::function<Object*(const std::string&)>& spawn);
// Returns the stage at index, or nullptr when the index lies outside the stages.
template <class S>
S* StageAt(std::vector<S>& stages, int index) {
    return index >= 0 && index < static_cast<int>(stages.size()) ? &stages[static_cast<size_t>(index)] : nullptr;
}
// The see ranges of a stage for the player's targets, none without a stage.
std::optional<TargetSeeRanges> SeeRangesOf(const Stage* stage);
// The stage-objects parent of the stage, or of the last stage when there is none.
template <class S>
Object* StageObjectsOf(const S* stage, const std::vector<S>& stages) {
    if (stage) return stage->stageObjects.get();
    return stages.empty() ? nullptr : stages.back().stageObjects.get();
}
// Returns the colourable of lowest paint order, or nullptr.
ColorableController* FirstToPaint(const std::vector<Ref<ColorableController>>& colorables);

}  // namespace sw
