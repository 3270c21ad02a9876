#include "ui/game_ui_manager.h"

#include <algorithm>

#include "camera/cam_slow_motion_delay.h"
#include "core/black.h"
#include "core/currency.h"
#include "core/give_me_the_music.h"
#include "core/global_vars.h"
#include "core/level_progression.h"
#include "core/start_operations.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "play/level_services.h"
#include "play/level_plan.h"
#include "platform/animation/animator.h"
#include "platform/device/analytics.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"
#include "player/player_controller.h"
#include "ui/level_progress_markers.h"
#include "ui/settings_controls.h"
#include "weapons/shooting.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {

namespace {

constexpr float kSuccessPanelDelay = 1.5f;   // [s, scaled] after the win
constexpr float kGameOverPanelDelay = 0.8f;  // [s, scaled] after the loss
constexpr float kNoThanksDelay = 1.5f;       // [s, scaled] the offer is seen first
constexpr int kSfxLeave = 50;
constexpr int kSfxToggle = 43;

// Empty references are skipped here and in the helpers below, so a widget that is not assigned
// costs nothing but its display.
void Show(const Ref<Object>& o, bool on) {
    if (o) o->SetActive(on);
}
template <class C>
void ShowOwner(const Ref<C>& c, bool on) {
    // Switches the object that carries the component, which lets an Animator reference stand for
    // its whole panel.
    if (c) c->object().SetActive(on);
}
template <class C>
bool OwnerShown(const Ref<C>& c) {
    return c && c->object().activeSelf();
}
void SetText(const Ref<TextLabel>& label, std::string text) {
    if (label) label->text = std::move(text);
}
Animator* AnimatorOf(const Ref<TextLabel>& label) { return label ? label->object().GetComponent<Animator>() : nullptr; }
Animator* AnimatorOf(const Ref<Object>& o) { return o ? o->GetComponent<Animator>() : nullptr; }

}  // namespace

// ---- lifecycle ----

void GameUIManager::OnCreated() {
    // The four animators are taken from the labels and icons, replacing what the fields held
    // before; a missing label or icon gives a null animator, which the counter updates check for.
    coinCountTextAnim = AnimatorOf(coinCountText);
    coinCountIconAnim = AnimatorOf(coinCountIcon);
    gemCountTextAnim = AnimatorOf(gemCountText);
    gemCountIconAnim = AnimatorOf(gemCountIcon);
}

void GameUIManager::OnEnabled() {
    // Only the leaving lock is released here. result_ and the paid flags stay, so switching the UI
    // off and on within a level cannot make a reward payable again.
    leaving_ = false;
    MakeEnableOperations();
}

void GameUIManager::SetGamePlayManager(LevelServices* gpm) {
    gamePlayManager = gpm;
    // A new level: its result and its rewards are still to come.
    StopAllRoutines();
    result_ = LevelResult::None;
    bonusPaid_ = claimPaid_ = grenadeGiven_ = ammoGiven_ = false;
    leaving_ = false;
    MakeEnableOperations();
}

// Puts the widgets back to their start-of-level state. It is also called while leaving by retry
// and next level, so it must not touch result_, the paid flags or leaving_: clearing those would
// reopen rewards or allow a second exit during the fade.
void GameUIManager::MakeEnableOperations() {
    gameOver = false;
    Show(weaponPickedMessage, false);
    Show(importantMessageInfo, false);
    SetText(importantMessageInfoText, "");
    ShowOwner(pauseAnimator, false);
    ShowOwner(levelCompletedAnimator, false);
    ShowOwner(gameOverAnimator, false);
    Show(handPointerMovementDrag, false);
    Show(handPointerMovementswipe, false);
    ShowOwner(FpsTargetIndicator, false);
    Show(defaultTouch, true);
    Show(fpsTouch, false);

    Show(coinOfferGO, false);
    Show(gemOfferGO, false);
    Show(noThanksGO, false);
    Show(afterRewardedContinueGO, true);
    Show(claimOfferGOGameOver, false);
    Show(x2OfferGOGameOver, false);
    Show(noThanksGOGameOver, false);
    Show(afterRewardedContinueGOGameOver, true);
    Show(internetConnectionPopup, false);

    // Without a config the drag hint is the default.
    const GamePlayJoysticMode mode =
        globalVars && globalVars->gameConfig ? globalVars->gameConfig->gamePlayJoysticMode : GamePlayJoysticMode::Drag;
    // Both hints were hidden above, so a mode other than these two would leave both hidden.
    Show(handPointerMovementDrag, mode == GamePlayJoysticMode::Drag);
    Show(handPointerMovementswipe, mode == GamePlayJoysticMode::Swipe);

    Show(levelProgressHolder, true);
}

// ---- level label, markers, counters, messages ----

void GameUIManager::SetLevelId(int id) { FillUI(id); }

// Writes the id as it is given, so 7 reads "LEVEL 7", and colours the progress markers from the
// same id.
void GameUIManager::FillUI(int id) {
    SetText(levelId, "LEVEL " + std::to_string(id));
    LevelProgressMarkers::Fill(levelProgressItems, levelProgressItemColors, id);
}

// Empties the name labels; no level name is written to them.
void GameUIManager::SetLevelName() {
    for (auto& label : levelNameTexts)
        if (label) label->text.clear();
}

void GameUIManager::BlackAnim(std::string trigger) {
    if (blackAnimator) blackAnimator->SetTrigger(trigger);
}

// Shows the total collected in this level, kept by the GamePlayManager, not the balance in the
// player record. Without a manager the old text stays and nothing pulses.
void GameUIManager::UpdateCoinCountText() {
    if (!gamePlayManager) return;
    SetText(coinCountText, std::to_string(gamePlayManager->_totalCoinCount));
    if (coinCountTextAnim) coinCountTextAnim->SetTrigger("Scale");
    if (coinCountIconAnim) coinCountIconAnim->SetTrigger("Scale");
}

void GameUIManager::UpdateGemCountText() {
    if (!gamePlayManager) return;
    SetText(gemCountText, std::to_string(gamePlayManager->_totalGemCount));
    if (gemCountTextAnim) gemCountTextAnim->SetTrigger("Scale");
    if (gemCountIconAnim) gemCountIconAnim->SetTrigger("Scale");
}

// The text is stored even when the message box is missing; the tilt and the restart of the
// animation need the box.
void GameUIManager::ShowImportantMessage(std::string text) {
    SetText(importantMessageInfoText, std::move(text));
    if (!importantMessageInfo) return;
    // The upper bound is exclusive, as the odds in DrawOffer also rely on, so the tilt is a whole
    // number of degrees from -6 to 5.
    const int angle = world().random().Range(-6, 6);
    importantMessageInfo->transform().SetLocalEulerAngles(Vec3(0, 0, static_cast<float>(angle)));
    // Off and on again so that its appear animation starts over.
    importantMessageInfo->SetActive(false);
    importantMessageInfo->SetActive(true);
}

// ---- the level's result ----

void GameUIManager::LevelCompleted() {
    // The first result of a level wins: never paid twice, never after a loss.
    if (result_ != LevelResult::None || !globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    if (gamePlayManager && gamePlayManager->levelFinished) return;
    result_ = LevelResult::Won;
    GlobalVars& g = *globalVars;
    GameDatas& d = *g.gameData;
    if (gamePlayManager) gamePlayManager->levelFinished = true;
    EndSlowMotion();

    LevelProgression::OnLevelSuccess(g);

    const int coins = gamePlayManager ? gamePlayManager->_totalCoinCount : 0;
    const int gems = gamePlayManager ? gamePlayManager->_totalGemCount : 0;
    d.coinCount = Currency::Add(d.coinCount, coins);
    d.gemCount = Currency::Add(d.gemCount, gems);

    ApplyOffer(DrawOffer(world().random()));

    UpdateCoinStatTexts();
    StartRoutine(OpenSuccessUI());
    const bool test = gamePlayManager && gamePlayManager->test;
    if (!test)
        if (auto* analytics = world().GetService<AnalyticsService>()) analytics->LevelCompleted(g.currentLevelInd, coins);
    SendSDKEvents(true, false, false);
    SaveRecord();
}

GameUIManager::Offer GameUIManager::DrawOffer(Random& random) {
    // ×2 at 55/72, ×3 at 11/72, ×4 at 1/12.
    Offer offer;
    // One offer in three is for gems, independent of the multiplier.
    offer.gem = random.Range(0, 3) == 0;
    const int b = random.Range(0, 12);
    // The second draw is made only when b is not 0. That gives 1/12 for ×4, 11/12 × 1/6 = 11/72
    // for ×3, and 11/12 × 5/6 = 55/72 for ×2.
    offer.multiplier = b == 0 ? 4 : (random.Range(0, 6) == 0 ? 3 : 2);
    return offer;
}

void GameUIManager::ApplyOffer(Offer offer) {
    const int m = offer.multiplier;
    if (!offer.gem) {
        if (gamePlayManager) gamePlayManager->_offerType = LevelEndOfferType::Coin;
        doubleCoinMultiplayer = m;
        SetText(doubleCoinText, "+" + std::to_string(Currency::Times(m, gamePlayManager ? gamePlayManager->_totalCoinCount : 0)));
    } else {
        if (gamePlayManager) gamePlayManager->_offerType = LevelEndOfferType::Gem;
        doubleGemMultiplayer = m;
        SetText(doubleGemText, "+" + std::to_string(Currency::Times(m, gamePlayManager ? gamePlayManager->_totalGemCount : 0)));
    }
    // The panel shows the button of the offer drawn.
    if (OwnerShown(levelCompletedAnimator) && !bonusPaid_) ShowDrawnOffer();
}

// The counter raised here is GlobalVars::levelFinished, a number, not the GamePlayManager's
// levelFinished, which marks the current level as decided. The last two arguments are ignored.
void GameUIManager::SendSDKEvents(bool isCompleted, bool /*isInfected*/, bool /*isKilled*/) {
    if (!isCompleted || !globalVars) return;
    if (!(gamePlayManager && gamePlayManager->test)) globalVars->levelFinished += 1;
}

void GameUIManager::ShowDrawnOffer() {
    // Without a manager no offer type could be stored, so the coin button is shown.
    const bool gem = gamePlayManager && gamePlayManager->_offerType == LevelEndOfferType::Gem;
    Show(coinOfferGO, !gem);
    Show(gemOfferGO, gem);
}

// Waits, then opens the success panel with the drawn offer. bonusPaid_ is read after the wait
// because the bonus may have been earned meanwhile; the panel then opens without offer buttons.
Routine GameUIManager::OpenSuccessUI() {
    co_await Wait(kSuccessPanelDelay);
    if (!bonusPaid_) ShowDrawnOffer();
    ShowOwner(levelCompletedAnimator, true);
    // The second wait starts only now, so the decline button appears 1.5 + 1.5 = 3 s of scaled
    // time after the win.
    if (!bonusPaid_) StartRoutine(OpenNoThanks());
}

Routine GameUIManager::OpenNoThanks() {
    co_await Wait(kNoThanksDelay);
    // Checked again, since the offer can be taken during this wait and the decline button would
    // then come back.
    if (!bonusPaid_) Show(noThanksGO, true);
}

void GameUIManager::DoubleOfferEarned() {
    if (result_ != LevelResult::Won || bonusPaid_ || !globalVars || !globalVars->gameData || !gamePlayManager) return;
    bonusPaid_ = true;
    LevelServices& gpm = *gamePlayManager;
    GameDatas& d = *globalVars->gameData;
    Show(noThanksGO, false);
    Show(coinOfferGO, false);
    Show(gemOfferGO, false);
    Show(afterRewardedContinueGO, true);
    log::Debug("Gelmemeli");
    if (levelCompletedAnimator) levelCompletedAnimator->SetTrigger("VB");

    const bool gem = gpm._offerType == LevelEndOfferType::Gem;
    if (gem) {
        gpm._videoBonusGemCount = Currency::Times(gpm._totalGemCount, doubleGemMultiplayer - 1);
        SetText(levelCompletedGemCountText, "+" + std::to_string(gpm._videoBonusGemCount));
        gpm.UpdateGemCount();
    } else {
        gpm._videoBonusCoinCount = Currency::Times(gpm._totalCoinCount, doubleCoinMultiplayer - 1);
        SetText(levelCompletedCoinCountText, "+" + std::to_string(gpm._videoBonusCoinCount));
        gpm.UpdateCoinCount();
    }
    UpdateCoinStatTexts();
    if (gem) d.gemCount = Currency::Add(d.gemCount, gpm._videoBonusGemCount);
    else d.coinCount = Currency::Add(d.coinCount, gpm._videoBonusCoinCount);
    SaveRecord();
}

void GameUIManager::GameOver(int /*colorInd*/) {
    if (result_ != LevelResult::None || !globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    if (gamePlayManager && gamePlayManager->levelFinished) return;
    result_ = LevelResult::Lost;
    GlobalVars& g = *globalVars;
    const DynamicConfig& dc = g.gameConfig->dynamicConfig;
    if (gamePlayManager) gamePlayManager->levelFinished = true;
    EndSlowMotion();
    gameOver = true;

    LevelProgression::OnLevelFailure(g);

    if (gamePlayManager) {
        LevelServices& gpm = *gamePlayManager;
        gpm.UpdateLevelCompletedCoinCount();
        gpm._levelFailedCoinCount = dc.LevelFailedCC;
        gpm._levelFailedGemCount = dc.LevelFailedGC;
        gpm.UpdateCoinCount();
        gpm.UpdateGemCount();
    }
    UpdateCoinStatTexts();

    SetText(titleText, "Level Failed");
    if (gamePlayManager && gamePlayManager->_giveMeTheMusic) gamePlayManager->_giveMeTheMusic->musicEnd = true;

    StartRoutine(OpenGameOverMenu(false));
    if (auto* analytics = world().GetService<AnalyticsService>()) analytics->LevelFailed(g.currentLevelInd, 0);
    SaveRecord();
}

// Opens the failure panel 0.8 s after the loss; the argument is not used. The claim buttons are
// switched on before the panel, so they are there from its first frame.
Routine GameUIManager::OpenGameOverMenu(bool /*afterRewarded*/) {
    co_await Wait(kGameOverPanelDelay);
    Show(afterRewardedContinueGOGameOver, true);
    // The claims stand on the panel as plain buttons until one is taken.
    if (!claimPaid_) {
        Show(claimOfferGOGameOver, true);
        Show(x2OfferGOGameOver, true);
    }
    // Written again so the panel opens with the totals as they stand after the wait.
    UpdateCoinStatTexts();
    ShowOwner(gameOverAnimator, true);
    // The decline button follows 1.5 s later, which is 0.8 + 1.5 = 2.3 s after the loss, unless a
    // claim is earned first.
    if (!claimPaid_) StartRoutine(OpenNoThanksGameOver());
}

Routine GameUIManager::OpenNoThanksGameOver() {
    co_await Wait(kNoThanksDelay);
    if (!claimPaid_) Show(noThanksGOGameOver, true);
}

void GameUIManager::GameOverClaimEarned() { PayFailureClaim(1); }

void GameUIManager::GameOverClaimX2Earned() { PayFailureClaim(2); }

void GameUIManager::PayFailureClaim(int times) {
    if (result_ != LevelResult::Lost || claimPaid_ || !globalVars || !globalVars->gameData || !globalVars->gameConfig)
        return;
    claimPaid_ = true;
    const DynamicConfig& dc = globalVars->gameConfig->dynamicConfig;
    GameDatas& d = *globalVars->gameData;
    Show(noThanksGOGameOver, false);
    Show(claimOfferGOGameOver, false);
    Show(x2OfferGOGameOver, false);
    Show(afterRewardedContinueGOGameOver, true);
    ShowOwner(gameOverAnimator, true);
    const int coins = Currency::Times(times, dc.LevelFailedCC);
    const int gems = Currency::Times(times, dc.LevelFailedGC);
    // The plain claim joins the level's totals; a multiplied one shows what it added.
    const bool plain = times == 1;
    if (plain && gamePlayManager) {
        gamePlayManager->_levelFailedCoinCount = coins;
        gamePlayManager->_levelFailedGemCount = gems;
        gamePlayManager->UpdateCoinCount();
        gamePlayManager->UpdateGemCount();
    }
    d.coinCount = Currency::Add(d.coinCount, coins);
    d.gemCount = Currency::Add(d.gemCount, gems);
    if (!plain) {
        SetText(levelCompletedGameOverCoinCountText, "+" + std::to_string(coins));
        SetText(levelCompletedGameOverGemCountText, "+" + std::to_string(gems));
        if (gamePlayManager) gamePlayManager->UpdateCoinCount();
    }
    UpdateCoinStatTexts();
    SaveRecord();
}

// Writes the level totals to both result panels in one pass, whichever of them is open, and then
// the share of final objects destroyed. Without a manager the numbers are 0.
void GameUIManager::UpdateCoinStatTexts() {
    const int coins = gamePlayManager ? gamePlayManager->_totalCoinCount : 0;
    const int gems = gamePlayManager ? gamePlayManager->_totalGemCount : 0;
    SetText(levelCompletedCoinCountText, std::to_string(coins));
    SetText(levelCompletedGemCountText, std::to_string(gems));
    SetText(levelCompletedGameOverCoinCountText, std::to_string(coins));
    SetText(levelCompletedGameOverGemCountText, std::to_string(gems));

    int left = 0;
    int n = 0;
    if (gamePlayManager) {
        // Counts the final objects still standing; empty entries in the list are not counted as
        // standing and so raise the rate.
        for (const auto& b : gamePlayManager->_allBreakableOnTheWayObjects)
            if (b && b->isFinalObject) ++left;
        n = gamePlayManager->_breakableOnTheWayFinalObjectCount;
    }
    // The failure panel shows 0 whatever was destroyed.
    SetText(destroyRateGameOver, "0 %");
    // The cast drops the fraction: with 8 final objects and 3 left, 5 / 8 gives 62.5 and the label
    // reads "62%". A level without final objects shows 0, which also avoids dividing by zero.
    const int rate = n == 0 ? 0 : static_cast<int>(static_cast<float>(n - left) / static_cast<float>(n) * 100.0f);
    SetText(destroyRateSuccess, std::to_string(rate) + "%");
}

// ---- failure-panel extras ----

void GameUIManager::ExtraGrenadeBtnExecute() {
    if (result_ != LevelResult::Lost || grenadeGiven_ || !globalVars || !globalVars->gameData) return;
    grenadeGiven_ = true;
    globalVars->gameData->grenadeCount = Currency::Add(globalVars->gameData->grenadeCount, 1);
    if (gameOverAnimator) gameOverAnimator->SetTrigger("VB");
    SaveRecord();
}

void GameUIManager::ExtraAmmoBtnExecute() {
    if (result_ != LevelResult::Lost || ammoGiven_ || !globalVars || !globalVars->gameData) return;
    ammoGiven_ = true;
    // A switch, not a count: setting it when it is already on adds nothing.
    globalVars->gameData->doubleMagazine = true;
    if (gameOverAnimator) gameOverAnimator->SetTrigger("VB");
    SaveRecord();
}

void GameUIManager::ContinueBtnExecute() {
    if (!globalVars || leaving_) return;
    const LevelPlan* plan = gamePlayManager ? gamePlayManager->Plan() : nullptr;
    // The current stage index as it stands: once the last trigger has opened it equals the
    // stage count, and the level start then wins the level at once.
    globalVars->currentStage = plan ? std::max(plan->stageIndex, 0) : 0;
    RestartExecute();
}

void GameUIManager::ContinueWithExtraGrenadeBtnExecute() {
    if (leaving_) return;
    if (result_ == LevelResult::Lost && !grenadeGiven_ && globalVars && globalVars->gameData) {
        grenadeGiven_ = true;
        globalVars->gameData->grenadeCount = Currency::Add(globalVars->gameData->grenadeCount, 1);
        SaveRecord();
    }
    ContinueBtnExecute();
}

void GameUIManager::ContinueWithExtraAmmoBtnExecute() {
    if (leaving_) return;
    // The same pattern as the grenade: ammoGiven_ is shared with ExtraAmmoBtnExecute, and the
    // record is saved before the level is left.
    if (result_ == LevelResult::Lost && !ammoGiven_ && globalVars && globalVars->gameData) {
        ammoGiven_ = true;
        globalVars->gameData->doubleMagazine = true;
        SaveRecord();
    }
    ContinueBtnExecute();
}

// ---- leaving the level ----

bool GameUIManager::BeginLeaving() {
    // One fade per level: a second press while fading changes nothing.
    if (leaving_ || !globalVars || !globalVars->gameData || !globalVars->gameConfig) return false;
    // The lock stays on until OnEnabled or SetGamePlayManager releases it. Stopping the routines
    // keeps a result panel or decline button from appearing during the fade.
    leaving_ = true;
    StopAllRoutines();
    return true;
}

void GameUIManager::LeaveLevel() {
    // The level's own MakeNoise is preferred; the world search is the fallback when there is no
    // manager or it has none.
    MakeNoise* noise = gamePlayManager && gamePlayManager->_makeNoise ? gamePlayManager->_makeNoise.get()
                                                                      : world().FindObjectOfType<MakeNoise>();
    if (noise) {
        // Stopping comes before the leave sound, which would otherwise be silenced along with the
        // rest.
        noise->StopAllSounds();
        noise->PlaySFX(kSfxLeave);
    }
    // The zombie arrows live under the persistent holder: hand them to the level so that
    // they go with it.
    if (gamePlayManager)
        for (auto& indicator : gamePlayManager->_zombieIndicators)
            if (indicator) indicator->transform().SetParent(&gamePlayManager->transform());
}

// Plays the same level again. The panels are reset before the fade, so the result or pause panel
// does not stay on screen while it runs.
void GameUIManager::RetryLevelExecute() {
    if (!BeginLeaving()) return;
    // The pause menu holds the time scale at 0, so it has to be released before leaving.
    world().clock().SetTimeScale(1.0f);
    globalVars->restartLevel = true;
    MakeEnableOperations();
    LeaveLevel();
    if (Black* black = globalVars->black()) black->BlackIn("Level");
}

// Leaves by way of the menu or the weapons screen instead of going straight back into the level.
// MakeEnableOperations is not called here, so the open panel stays up during the fade.
void GameUIManager::RestartExecute() {
    if (!BeginLeaving()) return;
    world().clock().SetTimeScale(1.0f);
    GlobalVars& g = *globalVars;
    const GameDatas& d = *g.gameData;
    g.restartLevel = true;
    LeaveLevel();
    const float stats = d.speedProgress + d.staminaProgress + d.accuracyProgress + d.armorProgress;
    // Past the configured level, a player whose four upgrade values add up to less than 1 goes to
    // the menu: 0.2 + 0.3 + 0.1 + 0.2 = 0.8 does, while a sum of exactly 1 leads to the weapons
    // screen. The configured level itself does not count as past it.
    const bool wornDown = d.levelInd > g.gameConfig->minUpdateRequestLevelInd && stats < 1.0f;
    if (Black* black = g.black()) black->BlackIn(wornDown ? "Menu" : "Weapons");
}

// Chooses the next level before the fade: a random draw when the record asks for it, otherwise the
// next index in order.
void GameUIManager::NextLevelExecute() {
    if (!BeginLeaving()) return;
    world().clock().SetTimeScale(1.0f);
    GlobalVars& g = *globalVars;
    if (g.gameData->randomizeLevel) {
        const int levels = static_cast<int>(g.gameConfig->levelOrder.size());
        // The draw is given the first level allowed, the number of levels in the order and the
        // level just played.
        g.currentLevelInd = LevelProgression::DrawRandomLevel(g.gameConfig->minRandomLevelStart, levels,
                                                              g.currentLevelInd, world().random());
    } else {
        g.currentLevelInd += 1;
    }
    // Marks the coming load as a new level, where the retry and restart paths set true.
    g.restartLevel = false;
    MakeEnableOperations();
    LeaveLevel();
    if (Black* black = g.black()) black->BlackIn("Level");
}

void GameUIManager::MenuBtnExecute() {
    if (!BeginLeaving()) return;
    EndSlowMotion();
    LevelProgression::OnLeaveToMenu(*globalVars);
    // Saved after OnLeaveToMenu, so anything that call changes in the player record is written
    // too.
    SaveRecord();
    LeaveLevel();
    if (Black* black = globalVars->black()) black->BlackIn("Menu");
}

// ---- buttons ----

void GameUIManager::RestartBtn() {
    Haptic(static_cast<int>(HapticPattern::SoftImpact));
    RetryLevelExecute();
}

void GameUIManager::NextLevelBtn() {
    Haptic(static_cast<int>(HapticPattern::SoftImpact));
    NextLevelExecute();
}

void GameUIManager::MenuBtn() {
    // Lets time run again after a pause. The handler goes no further; MenuBtnExecute does the
    // leaving.
    world().clock().SetTimeScale(1.0f);
    Haptic(static_cast<int>(HapticPattern::SoftImpact));
}

// This handler and the seven below give only the pulse for the press. Rewards and exits are
// separate operations, so a press alone pays nothing and leaves nothing.
void GameUIManager::DoubleOfferBtn() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::GameOverClaim() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::GameOverClaimX2() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::ExtraGrenadeBtn() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::ExtraAmmoBtn() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::ContinueWithExtraGrenadeBtn() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::ContinueWithExtraAmmoBtn() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }
void GameUIManager::ContinueBtn() { Haptic(static_cast<int>(HapticPattern::SoftImpact)); }

// Passes the press to the player, whose ReloadBtn is empty, so nothing happens in the game;
// PourPaintBtn below ends the same way.
void GameUIManager::ReloadBtn() {
    if (gamePlayManager && gamePlayManager->_playerController) gamePlayManager->_playerController->ReloadBtn();
}

void GameUIManager::PourPaintBtn() {
    if (gamePlayManager && gamePlayManager->_playerController) gamePlayManager->_playerController->PourPaintBtn();
}

// ---- pause ----

void GameUIManager::Pause() {
    // Filled on each press, so the marks and sliders match the player record when the menu opens.
    LoadPauseMenuItems();
    Haptic(static_cast<int>(HapticPattern::SoftImpact));
    // One button both opens and closes the menu, and the panel's active state decides which.
    // Closing only sends the "Out" trigger; the object is not switched off here, so until
    // something else does that, a further press closes again.
    if (OwnerShown(pauseAnimator)) {
        pauseAnimator->SetTrigger("Out");
        SetShootingSounds(true);
        world().clock().SetTimeScale(1.0f);
    } else {
        ShowOwner(pauseAnimator, true);
        SetShootingSounds(false);
        // Time scale 0 also holds the scaled waits, so a result panel that is due does not open
        // behind the pause menu.
        world().clock().SetTimeScale(0.0f);
    }
}

void GameUIManager::LoadPauseMenuItems() { PauseSettings().Load(); }

void GameUIManager::MusicSliderValueChanged() { PauseSettings().MusicChanged(); }

void GameUIManager::SoundFXSliderValueChanged() { PauseSettings().SoundFXChanged(); }

void GameUIManager::NotificationToggle() { PauseSettings().ToggleNotification(); }

void GameUIManager::HapticToggle() {
    PlaySfx(kSfxToggle);
    PauseSettings().ToggleHaptic();
}

SettingsControls GameUIManager::PauseSettings() {
    return SettingsControls(world(), globalVars.get(),
                            {pauseMusicOn.get(), pauseMusicOff.get(), pauseSoundFXOn.get(), pauseSoundFXOff.get(),
                             pauseHapticOn.get(), pauseHapticOff.get(), pauseNotificationOn.get(),
                             pauseNotificationOff.get(), pauseMusicSlider.get(), pauseSoundFXSlider.get()});
}

// ---- helpers ----

IndicatorElements GameUIManager::Indicators() const {
    return {zombieIndicatorHolder.get(), zombieIndicatorDownLeftLimit.get(), zombieIndicatorUpRightLimit.get(),
            ammoIndicator.get(), ammoIndicatorIcon.get(), checkPointIndicator.get(), checkPointIndicatorIcon.get(),
            enemyGrenadeIndicator.get(), colorableIndicator.get(), colorableIndicatorIcon.get(),
            colorableFinalIndicator.get(), colorableFinalIndicatorIcon.get()};
}

FpsElements GameUIManager::Fps() const { return {FpsTargetIndicator.get(), defaultTouch.get(), fpsTouch.get()}; }

void GameUIManager::Haptic(int pattern) {
    // The pattern arrives as a plain int and is cast back, so callers must pass the value of a
    // HapticPattern. Without a vibration controller nothing happens.
    if (globalVars && globalVars->vibrationController)
        globalVars->vibrationController->Vibrate(static_cast<HapticPattern>(pattern));
}

void GameUIManager::PlaySfx(int id) {
    MakeNoise* noise = gamePlayManager && gamePlayManager->_makeNoise ? gamePlayManager->_makeNoise.get()
                                                                      : world().FindObjectOfType<MakeNoise>();
    if (noise) noise->PlaySFX(id);
}

// StartOperations is expected on the GlobalVars object; if it is missing, the changes stay in
// memory and are not written by this call.
void GameUIManager::SaveRecord() {
    if (!globalVars) return;
    if (auto* ops = globalVars->object().GetComponent<StartOperations>()) ops->SaveData();
}

void GameUIManager::SetShootingSounds(bool on) {
    // Searches the world on each call, so weapons created since the last pause are included; 1
    // turns their sounds on and 0 off.
    for (Shooting* s : world().FindObjectsOfType<Shooting>()) s->ImmediateSoundsVolumeChange(on ? 1 : 0);
}

// Ends slow motion by one of two routes. When the level has a slow-motion component, ending the
// effect is left to it; otherwise the shared flag is cleared and the time scale set to 1 here.
void GameUIManager::EndSlowMotion() {
    if (gamePlayManager && gamePlayManager->_camSlowMotionDelay) {
        gamePlayManager->_camSlowMotionDelay->EndMotionEffect();
        return;
    }
    if (globalVars) globalVars->slowMotionEffect = false;
    world().clock().SetTimeScale(1.0f);
}

// Publishes the fields and operations by name. The names are strings, so renaming a member in C++
// leaves the published name unchanged. The state that guards results, rewards and leaving is not
// published.
void GameUIManager::Describe(TypeBuilder<GameUIManager>& t) {
    t.Field("globalVars", &GameUIManager::globalVars);
    t.Field("levelNameTexts", &GameUIManager::levelNameTexts);
    t.Field("coinCountText", &GameUIManager::coinCountText);
    t.Field("coinCountTextAnim", &GameUIManager::coinCountTextAnim);
    t.Field("coinCountIcon", &GameUIManager::coinCountIcon);
    t.Field("coinCountIconAnim", &GameUIManager::coinCountIconAnim);
    t.Field("gemCountText", &GameUIManager::gemCountText);
    t.Field("gemCountTextAnim", &GameUIManager::gemCountTextAnim);
    t.Field("gemCountIcon", &GameUIManager::gemCountIcon);
    t.Field("gemCountIconAnim", &GameUIManager::gemCountIconAnim);
    t.Field("weaponPickedMessage", &GameUIManager::weaponPickedMessage);
    t.Field("weaponPickedMessageText", &GameUIManager::weaponPickedMessageText);
    t.Field("importantMessageInfo", &GameUIManager::importantMessageInfo);
    t.Field("importantMessageInfoText", &GameUIManager::importantMessageInfoText);
    t.Field("pauseAnimator", &GameUIManager::pauseAnimator);
    t.Field("levelCompletedAnimator", &GameUIManager::levelCompletedAnimator);
    t.Field("doubleCoinText", &GameUIManager::doubleCoinText);
    t.Field("doubleCoinMultiplayer", &GameUIManager::doubleCoinMultiplayer);
    t.Field("doubleGemText", &GameUIManager::doubleGemText);
    t.Field("doubleGemMultiplayer", &GameUIManager::doubleGemMultiplayer);
    t.Field("coinOfferGO", &GameUIManager::coinOfferGO);
    t.Field("gemOfferGO", &GameUIManager::gemOfferGO);
    t.Field("noThanksGO", &GameUIManager::noThanksGO);
    t.Field("afterRewardedContinueGO", &GameUIManager::afterRewardedContinueGO);
    t.Field("claimOfferGOGameOver", &GameUIManager::claimOfferGOGameOver);
    t.Field("x2OfferGOGameOver", &GameUIManager::x2OfferGOGameOver);
    t.Field("noThanksGOGameOver", &GameUIManager::noThanksGOGameOver);
    t.Field("afterRewardedContinueGOGameOver", &GameUIManager::afterRewardedContinueGOGameOver);
    t.Field("gameOverAnimator", &GameUIManager::gameOverAnimator);
    t.Field("titleText", &GameUIManager::titleText);
    t.Field("levelCompletedCoinCountText", &GameUIManager::levelCompletedCoinCountText);
    t.Field("levelCompletedGemCountText", &GameUIManager::levelCompletedGemCountText);
    t.Field("levelCompletedGameOverCoinCountText", &GameUIManager::levelCompletedGameOverCoinCountText);
    t.Field("levelCompletedGameOverGemCountText", &GameUIManager::levelCompletedGameOverGemCountText);
    t.Field("destroyRateSuccess", &GameUIManager::destroyRateSuccess);
    t.Field("destroyRateGameOver", &GameUIManager::destroyRateGameOver);
    t.Field("ammoIndicator", &GameUIManager::ammoIndicator);
    t.Field("ammoIndicatorIcon", &GameUIManager::ammoIndicatorIcon);
    t.Field("checkPointIndicator", &GameUIManager::checkPointIndicator);
    t.Field("checkPointIndicatorIcon", &GameUIManager::checkPointIndicatorIcon);
    t.Field("enemyGrenadeIndicator", &GameUIManager::enemyGrenadeIndicator);
    t.Field("zombieIndicatorUpRightLimit", &GameUIManager::zombieIndicatorUpRightLimit);
    t.Field("zombieIndicatorDownLeftLimit", &GameUIManager::zombieIndicatorDownLeftLimit);
    t.Field("zombieIndicatorHolder", &GameUIManager::zombieIndicatorHolder);
    t.Field("colorableIndicator", &GameUIManager::colorableIndicator);
    t.Field("colorableIndicatorIcon", &GameUIManager::colorableIndicatorIcon);
    t.Field("colorableFinalIndicator", &GameUIManager::colorableFinalIndicator);
    t.Field("colorableFinalIndicatorIcon", &GameUIManager::colorableFinalIndicatorIcon);
    t.Field("FpsTargetIndicator", &GameUIManager::FpsTargetIndicator);
    t.Field("handPointerMovementDrag", &GameUIManager::handPointerMovementDrag);
    t.Field("handPointerMovementswipe", &GameUIManager::handPointerMovementswipe);
    t.Field("defaultTouch", &GameUIManager::defaultTouch);
    t.Field("fpsTouch", &GameUIManager::fpsTouch);
    t.Field("blackAnimator", &GameUIManager::blackAnimator);
    t.Field("internetConnectionPopup", &GameUIManager::internetConnectionPopup);
    t.Field("gameOver", &GameUIManager::gameOver);
    t.Field("pauseMusicOn", &GameUIManager::pauseMusicOn);
    t.Field("pauseMusicOff", &GameUIManager::pauseMusicOff);
    t.Field("pauseSoundFXOn", &GameUIManager::pauseSoundFXOn);
    t.Field("pauseSoundFXOff", &GameUIManager::pauseSoundFXOff);
    t.Field("pauseHapticOn", &GameUIManager::pauseHapticOn);
    t.Field("pauseHapticOff", &GameUIManager::pauseHapticOff);
    t.Field("pauseNotificationOn", &GameUIManager::pauseNotificationOn);
    t.Field("pauseNotificationOff", &GameUIManager::pauseNotificationOff);
    t.Field("pauseMusicSlider", &GameUIManager::pauseMusicSlider);
    t.Field("pauseSoundFXSlider", &GameUIManager::pauseSoundFXSlider);
    t.Field("levelProgressHolder", &GameUIManager::levelProgressHolder);
    t.Field("levelId", &GameUIManager::levelId);
    t.Field("levelProgressItems", &GameUIManager::levelProgressItems);
    t.Field("levelProgressItemColors", &GameUIManager::levelProgressItemColors);

    t.Op("SetLevelId", &GameUIManager::SetLevelId);
    t.Op("FillUI", &GameUIManager::FillUI);
    t.Op("SetLevelName", &GameUIManager::SetLevelName);
    t.Op("BlackAnim", &GameUIManager::BlackAnim);
    t.Op("UpdateCoinCountText", &GameUIManager::UpdateCoinCountText);
    t.Op("UpdateGemCountText", &GameUIManager::UpdateGemCountText);
    t.Op("ShowImportantMessage", &GameUIManager::ShowImportantMessage);
    t.Op("HeadShot", &GameUIManager::HeadShot);
    t.Op("UpdateCountDownTimer", &GameUIManager::UpdateCountDownTimer);
    t.Op("LevelCompleted", &GameUIManager::LevelCompleted);
    t.Op("GameOver", &GameUIManager::GameOver);
    t.Op("Pause", &GameUIManager::Pause);
    t.Op("ReloadBtn", &GameUIManager::ReloadBtn);
    t.Op("PourPaintBtn", &GameUIManager::PourPaintBtn);
    t.Op("MakeEnableOperations", &GameUIManager::MakeEnableOperations);

    // These operations answer the press itself; the Earned and Execute operations below carry out
    // the reward or the exit.
    t.Op("RestartBtn", &GameUIManager::RestartBtn);
    t.Op("NextLevelBtn", &GameUIManager::NextLevelBtn);
    t.Op("MenuBtn", &GameUIManager::MenuBtn);
    t.Op("DoubleOfferBtn", &GameUIManager::DoubleOfferBtn);
    t.Op("GameOverClaim", &GameUIManager::GameOverClaim);
    t.Op("GameOverClaimX2", &GameUIManager::GameOverClaimX2);
    t.Op("ExtraGrenadeBtn", &GameUIManager::ExtraGrenadeBtn);
    t.Op("ExtraAmmoBtn", &GameUIManager::ExtraAmmoBtn);
    t.Op("ContinueWithExtraGrenadeBtn", &GameUIManager::ContinueWithExtraGrenadeBtn);
    t.Op("ContinueWithExtraAmmoBtn", &GameUIManager::ContinueWithExtraAmmoBtn);
    t.Op("ContinueBtn", &GameUIManager::ContinueBtn);

    // Each of these can be called at any time: they test the result, their paid flag or the
    // leaving lock themselves.
    t.Op("DoubleOfferEarned", &GameUIManager::DoubleOfferEarned);
    t.Op("GameOverClaimEarned", &GameUIManager::GameOverClaimEarned);
    t.Op("GameOverClaimX2Earned", &GameUIManager::GameOverClaimX2Earned);
    t.Op("ExtraGrenadeBtnExecute", &GameUIManager::ExtraGrenadeBtnExecute);
    t.Op("ExtraAmmoBtnExecute", &GameUIManager::ExtraAmmoBtnExecute);
    t.Op("ContinueBtnExecute", &GameUIManager::ContinueBtnExecute);
    t.Op("ContinueWithExtraGrenadeBtnExecute", &GameUIManager::ContinueWithExtraGrenadeBtnExecute);
    t.Op("ContinueWithExtraAmmoBtnExecute", &GameUIManager::ContinueWithExtraAmmoBtnExecute);
    t.Op("UpdateCoinStatTexts", &GameUIManager::UpdateCoinStatTexts);

    t.Op("RetryLevelExecute", &GameUIManager::RetryLevelExecute);
    t.Op("RestartExecute", &GameUIManager::RestartExecute);
    t.Op("NextLevelExecute", &GameUIManager::NextLevelExecute);
    t.Op("MenuBtnExecute", &GameUIManager::MenuBtnExecute);

    // The slider and toggle operations write to the player record and then refresh the pause menu
    // through LoadPauseMenuItems.
    t.Op("LoadPauseMenuItems", &GameUIManager::LoadPauseMenuItems);
    t.Op("MusicSliderValueChanged", &GameUIManager::MusicSliderValueChanged);
    t.Op("SoundFXSliderValueChanged", &GameUIManager::SoundFXSliderValueChanged);
    t.Op("HapticToggle", &GameUIManager::HapticToggle);
    t.Op("NotificationToggle", &GameUIManager::NotificationToggle);
}

void GameUIManager::HideMovementHints() {
    if (handPointerMovementDrag && handPointerMovementDrag->activeSelf()) handPointerMovementDrag->SetActive(false);
    if (handPointerMovementswipe && handPointerMovementswipe->activeSelf()) handPointerMovementswipe->SetActive(false);
    if (levelProgressHolder) levelProgressHolder->SetActive(false);
}

}  // namespace sw
