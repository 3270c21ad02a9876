/*
 * Takes a level from its template to its result with one shared stage index. OnStarted
 * instantiates the template, finds its LevelManagerHyper, fills one stage record per root,
 * switches the stage content off and calls StageSetup. StageSetup shows the stage at the index,
 * prepares its props and at once has ActivateNextStageTrigger raise the index, so between calls
 * the index names the stage to come, and a call past the end completes the level. Colouring can
 * end it earlier through TargetNewColorableObject and StageEndNew, a Break level through
 * StageEndNewAfterTime. Both endings check levelFinished before they pay the reward.
 */
#include "level/game_play_manager_hyper.h"

#include <algorithm>

#include "camera/cam_shake.h"
#include "camera/cam_slow_motion_delay.h"
#include "core/black.h"
#include "core/currency.h"
#include "core/give_me_the_music.h"
#include "core/global_vars.h"
#include "core/level_progression.h"
#include "core/quality_manager.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "level/level_manager_hyper.h"
#include "level/level_start_steps.h"
#include "level/stage_hyper.h"
#include "minigame/x1x2_game_controller.h"
#include "painting/colorable_controller.h"
#include "platform/assets/asset_database.h"
#include "platform/log/log.h"
#include "platform/render/light.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "ui/game_ui_manager.h"
#include "world/breakable_on_the_way_controller.h"
#include "world/environment_object.h"

namespace sw {

namespace {

constexpr int kHyperSfxNextStage = 35;
constexpr float kHyperWinDelay = 1.5f;  // [s, scaled]

}  // namespace

// ---- the level start ----

void GamePlayManagerHyper::OnStarted() {
    // The order matters: the template must be in the scene before the level manager is searched
    // for, the records must exist before AssembleStage fills them, and StageSetup comes last
    // because it reads all of it. An early return leaves the level unstarted after logging the
    // cause.
    World& w = world();
    // The Hyper start takes the holder the scene flow made; a scene started on its own
    // makes it, as it would have no record otherwise.
    GlobalVars* g = w.FindObjectOfType<GlobalVars>();
    if (!g) g = GlobalVars::FindOrCreate(w);
    globalVars = g;
    if (!g || !g->gameData || !g->gameConfig) {
        log::Error("GamePlayManagerHyper: no player record or configuration; the level cannot start");
        return;
    }
    GameDatas& data = *g->gameData;

    if (g->menuUI) g->menuUI->SetActive(false);
    if (g->gameUI) g->gameUI->SetActive(true);
    if (Black* black = g->black()) black->BlackOut();
    if (auto* q = g->object().GetComponentInChildren<QualityManager>()) q->SetQuality(SceneNames::Level);

    FindLevelSound(w, *this);
    _gameUIManager = w.FindObjectOfType<GameUIManager>();
    if (_gameUIManager) Ui()->SetGamePlayManager(this);

    // The level the scene loader left; the record's skin and random mode stay as they are.
    if (!test) {
        data.lastPlayedLevelInd = g->currentLevelInd;
        const std::string path = sandboxLevel.empty() ? LevelProgression::LevelTemplate(*g) : sandboxLevel;
        if (path.empty() || !w.assets().Exists(path)) {
            log::Error("GamePlayManagerHyper: no level template \"" + path + "\"");
            return;
        }
        w.Instantiate(path);
    }
    levelFinished = false;
    data.levelGameOverSeconds = 0;
    LevelProgression::DifficultyAtLevelStart(*g);

    _levelManager = w.FindObjectOfType<LevelManagerHyper>();
    if (!_levelManager) {
        log::Error("GamePlayManagerHyper: the level has no LevelManagerHyper");
        return;
    }
    LevelManagerHyper& lm = *_levelManager;
    // One fresh record per root, so that stages[i] and levelStages[i] describe the same stage;
    // whatever `stages` held before is dropped.
    lm.stages.assign(lm.levelStages.size(), StageHyper{});
    if (!test) {
        const int count = static_cast<int>(lm.stages.size());
        // The saved stage may equal the count. With three stages, 0 to 2 resume there, 3 makes
        // StageSetup complete the level at once, and -1 or 4 fall back to 0.
        lm.stageIndex = g->currentStage >= 0 && g->currentStage <= count ? g->currentStage : 0;
    }
    if (Object* sunObject = w.Find("Sun")) sun = sunObject->GetComponent<Light>();
    for (size_t i = 0; i < lm.levelStages.size(); ++i) AssembleStage(i);

    // No player and no follow camera; the UFO game, the shake and slow motion are found.
    _X1X2GameController = w.FindObjectOfType<X1X2GameController>();
    _camShake = w.FindObjectOfType<CamShake>();
    _camSlowMotionDelay = w.FindObjectOfType<CamSlowMotionDelay>();
    for (StageHyper& s : lm.stages)
        if (s.stageObjects) s.stageObjects->SetActive(false);

    _levelCompletedCoinCount = _levelCompletedGemCount = _videoBonusCoinCount = _videoBonusGemCount = 0;
    _totalGemCount = 0;
    // The total starts from the coins for killed targets; the level reward is added later by
    // UpdateLevelCompletedCoinCount.
    _totalCoinCount = _targetKilledCoinCount;
    if (_gameUIManager) {
        Ui()->SetLevelName();
        Ui()->BlackAnim("OUT");
    }
    StageSetup(false);
}

// Fills stages[i] from the StageSetup component on its root. A missing root or component is logged
// and leaves the record at its defaults, so the later stages keep their indices and the level
// still starts.
void GamePlayManagerHyper::AssembleStage(size_t i) {
    LevelManagerHyper& lm = *_levelManager;
    Object* root = lm.levelStages[i].get();
    StageHyper& stage = lm.stages[i];
    if (!root) {
        log::Error("GamePlayManagerHyper: stage " + std::to_string(i) + " has no root object");
        return;
    }
    // Feedback is wired first, so a root without a setup component gets it too. The qualified
    // ::sw::StageSetup below is the component type, as inside this class the plain name means the
    // method.
    WireStageFeedback(*root, globalVars ? globalVars->vibrationController.get() : nullptr);
    ::sw::StageSetup* setup = root->GetComponent<::sw::StageSetup>();
    if (!setup) {
        log::Error("GamePlayManagerHyper: stage " + std::to_string(i) + " has no StageSetup");
        return;
    }
    TakeStageSetup(stage, *setup, lm._levelType == LevelType::Break);
    // Each stage replaces the list. Once all are assembled it holds the confetti of the last stage
    // that has a setup, and StageEndNew switches that on.
    _colorableConfettiFXsFinish = setup->finishConfetti;
}

// ---- stage flow ----

GameUIManager* GamePlayManagerHyper::Ui() const { return static_cast<GameUIManager*>(_gameUIManager.get()); }

// StageSetup ends by raising the index, so afterwards this returns the stage to come, not the one
// on show: with stage 0 visible it looks up stage 1.
StageHyper* GamePlayManagerHyper::CurrentStage() const {
    return _levelManager ? StageAt(_levelManager->stages, _levelManager->stageIndex) : nullptr;
}

const LevelPlan* GamePlayManagerHyper::Plan() const { return _levelManager.get(); }

std::optional<TargetSeeRanges> GamePlayManagerHyper::StageSeeRanges() const { return SeeRangesOf(CurrentStage()); }

Object* GamePlayManagerHyper::CurrentStageObjects() const {
    return _levelManager ? StageObjectsOf<StageHyper>(CurrentStage(), _levelManager->stages) : nullptr;
}

void GamePlayManagerHyper::StageSetup(bool /*loadStage*/) {
    _thereIsNoise = false;
    // Reached without a manager when OnStarted gave up early.
    if (!_levelManager) return;
    LevelManagerHyper& lm = *_levelManager;
    // With three stages, three calls show indices 0, 1 and 2; the fourth finds 3 and completes the
    // level instead of indexing past the end.
    if (lm.stageIndex >= static_cast<int>(lm.stages.size())) {
        if (levelFinished) return;  // the first result of a level wins
        UpdateLevelCompletedCoinCount();
        if (_gameUIManager) Ui()->LevelCompleted();
        if (globalVars && globalVars->vibrationController)
            globalVars->vibrationController->Vibrate(HapticPattern::MediumImpact);
        return;
    }
    StageHyper& stage = lm.stages[static_cast<size_t>(lm.stageIndex)];
    // The first stage has none before it to hide and plays no transition sound.
    if (lm.stageIndex > 0) {
        StageHyper& previous = lm.stages[static_cast<size_t>(lm.stageIndex - 1)];
        if (previous.stageObjects) previous.stageObjects->SetActive(false);
        if (_makeNoise) _makeNoise->PlaySFX(kHyperSfxNextStage);
    }
    if (stage.stageObjects) stage.stageObjects->SetActive(true);
    if (Object* root = lm.levelStages[static_cast<size_t>(lm.stageIndex)].get()) SetupStageProps(*root);
    heavyWeapons = stage.heavyWeapons;
    _stageTargets.clear();
    _allZombies.clear();
    // Nothing is ever a target here: every stage opens its trigger as it is set up.
    if (_stageTargets.empty()) ActivateNextStageTrigger();
}

Object* GamePlayManagerHyper::Spawn(const std::string& path) {
    World& w = world();
    if (!w.hasAssets() || !w.assets().Exists(path)) return nullptr;
    return w.Instantiate(path, nullptr, false);
}

// Prepares the scenery, colourables and breakables under one stage root. The counts are set anew
// for each stage. Choosing the colour target comes last, since it places the indicator and may end
// a Color level.
void GamePlayManagerHyper::SetupStageProps(Object& root) {
    for (auto* env : root.GetComponentsInChildren<EnvironmentObject>()) env->Setup();
    const auto colorables = root.GetComponentsInChildren<ColorableController>();
    colorablePaintedCount = 0;
    allColorableCount = static_cast<int>(colorables.size());
    for (auto* c : colorables) {
        c->Setup();
        allColorableObjectsSumHealthStarted += c->_healthStarted;
    }
    const auto breakables = root.GetComponentsInChildren<BreakableOnTheWayController>();
    breakableOnTheWayObjectCount = static_cast<int>(breakables.size());
    for (size_t i = 0; i < breakables.size(); ++i) {
        breakables[i]->Setup();
        // Ids are positions in this stage's list, so they start from 0 again in every stage and do
        // not identify a breakable across the level.
        breakables[i]->_id = static_cast<int>(i);
    }

    MakeColorablePools(*this, colorables.size(), world().Find("DollarKeeper"),
                       [this](const std::string& path) { return Spawn(path); });
    allColorableObjectsSumHealth = allColorableObjectsSumHealthStarted;
    // Spawned inactive and before a target is chosen, because TargetNewColorableObject moves it to
    // that target. Spawn returns null when the asset does not exist, and the level then goes on
    // with the indicator it has, if any.
    if (Object* indicator = Spawn("ColorableIndicator")) {
        indicator->SetActive(false);
        _colorableIndicator = indicator;
    }
    TargetNewColorableObject();
}

void GamePlayManagerHyper::ActivateNextStageTrigger() {
    StageHyper* stage = CurrentStage();
    if (!stage) return;
    // Worked out before the index is raised: of three stages, only index 2 counts as last.
    const bool last = _levelManager->stageIndex == static_cast<int>(_levelManager->stages.size()) - 1;
    if (Object* trigger = stage->nextStageTrigger.get()) OpenNextStageTrigger(*trigger, last);
    // Clearing the flag lets StartMusic act again for the next stage.
    musicStart = false;
    if (_giveMeTheMusic) _giveMeTheMusic->EndMusic();
    // The index moves on even when the stage has no trigger object.
    _levelManager->stageIndex += 1;
}

void GamePlayManagerHyper::CheckStageEventing() {
    // A Hyper stage's events are never filled: nothing runs.
}

// Ends the level with confetti, which the ending in StageSetup does not show. The reward is added
// to the totals before the UI is told of the win.
void GamePlayManagerHyper::StageEndNew() {
    if (levelFinished) return;
    CheckStageEventing();
    for (auto& fx : _colorableConfettiFXsFinish)
        if (fx) fx->SetActive(true);
    UpdateLevelCompletedCoinCount();
    if (_gameUIManager) Ui()->LevelCompleted();
    if (globalVars && globalVars->vibrationController) globalVars->vibrationController->Vibrate(HapticPattern::MediumImpact);
}

void GamePlayManagerHyper::StageEndNewAfterTime() { StartRoutine(StageEndNewAfterTimeIE()); }

Routine GamePlayManagerHyper::StageEndNewAfterTimeIE() {
    co_await Wait(kHyperWinDelay);
    // The level type is read after the wait, and StageEndNew tests levelFinished again, so a level
    // that finished during the delay is not completed a second time.
    if (_levelManager && _levelManager->_levelType == LevelType::Break) StageEndNew();
}

void GamePlayManagerHyper::CheckStageEndSpawn(SpawnEnemyType, bool) {
    // No waiting characters: nothing comes.
}

void GamePlayManagerHyper::CheckStageEnd(SpawnEnemyType, bool) {
    if (!_stageTargets.empty()) return;
    CheckStageEventing();
    ActivateNextStageTrigger();
}

void GamePlayManagerHyper::StartMusic() {
    // Acts once until ActivateNextStageTrigger clears musicStart. The flag is set even when there
    // is no music component or no current stage, so repeated calls stay without effect.
    if (musicStart) return;
    if (_giveMeTheMusic) {
        _giveMeTheMusic->musicEnd = false;
        if (StageHyper* stage = CurrentStage()) _giveMeTheMusic->PlayMusic(stage->musicType);
    }
    musicStart = true;
}

void GamePlayManagerHyper::SpawnPainter(Vec3) {
    if (!painterWarned_) log::Warn("GamePlayManagerHyper: a Hyper level has no painters to bring");
    painterWarned_ = true;
}

void GamePlayManagerHyper::TargetNewColorableObject() {
    ColorableController* first = FirstToPaint(_allColorableObjects);
    if (first) {
        paintingColorableController = first;
        first->thisIsActive = true;
        // The indicator sits at the target's position raised by its ySize: a target at height 2
        // with ySize 1.5 puts it at 3.5.
        if (_colorableIndicator)
            _colorableIndicator->transform().SetPosition(first->transform().position() + Vec3(0, first->ySize, 0));
        return;
    }
    // With nothing left to paint a Color level is won; a level of another type just keeps its
    // current target.
    if (_levelManager && _levelManager->_levelType == LevelType::Color) StageEndNew();
}

void GamePlayManagerHyper::OnUpdate() {
    if (levelFinished || !globalVars || !globalVars->gameData) return;
    const float dt = static_cast<float>(world().clock().deltaTime());
    // Both timers advance together, but OnStarted zeroes only levelGameOverSeconds;
    // levelCompletedSeconds carries on from its earlier value.
    globalVars->gameData->levelGameOverSeconds += dt;
    globalVars->gameData->levelCompletedSeconds += dt;
}

void GamePlayManagerHyper::UpdateCoinCount() {
    // Computed from its parts, so repeated calls give the same result. The sum is made in 64 bits
    // so that two large int counts cannot overflow before Clamp sees them.
    _totalCoinCount = Currency::Clamp(int64_t{_targetKilledCoinCount} + _levelCompletedCoinCount);
    _totalGemCount = _levelCompletedGemCount;
}

// Each call adds the reward again: with 30 coins in the total and a reward of 100, one call gives
// 130 and a second 230. Call it once per finished level. Without a configuration the totals stay
// as they are.
void GamePlayManagerHyper::UpdateLevelCompletedCoinCount() {
    if (!globalVars || !globalVars->gameConfig) return;
    _levelCompletedCoinCount = globalVars->gameConfig->dynamicConfig.LevelCompletedCC;
    _levelCompletedGemCount = globalVars->gameConfig->dynamicConfig.LevelCompletedGC;
    // Added to the totals, not summed anew.
    _totalCoinCount = Currency::Clamp(int64_t{_totalCoinCount} + _levelCompletedCoinCount);
    _totalGemCount = Currency::Clamp(int64_t{_totalGemCount} + _levelCompletedGemCount);
}

// The strings are separate from the C++ identifiers: renaming a member does not change the name it
// is registered under.
void GamePlayManagerHyper::Describe(TypeBuilder<GamePlayManagerHyper>& t) {
    t.Field("_offerType", &GamePlayManagerHyper::_offerType);
    t.Field("test", &GamePlayManagerHyper::test);
    t.Field("sandboxLevel", &GamePlayManagerHyper::sandboxLevel);
    t.Op("StageSetup", &GamePlayManagerHyper::StageSetup);
    t.Op("StartMusic", &GamePlayManagerHyper::StartMusic);
    t.Op("ActivateNextStageTrigger", &GamePlayManagerHyper::ActivateNextStageTrigger);
    t.Op("StageEndNew", &GamePlayManagerHyper::StageEndNew);
    t.Op("StageEndNewAfterTime", &GamePlayManagerHyper::StageEndNewAfterTime);
    t.Op("UpdateCoinCount", &GamePlayManagerHyper::UpdateCoinCount);
    t.Op("UpdateLevelCompletedCoinCount", &GamePlayManagerHyper::UpdateLevelCompletedCoinCount);
    t.Op("TargetNewColorableObject", &GamePlayManagerHyper::TargetNewColorableObject);
}

}  // namespace sw
