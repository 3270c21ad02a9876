#pragma once
// The level's interface: level number and progress markers, coin and gem counters, short
// messages, the pause panel and the two end panels. It sits on the persistent level
// interface root and turns a level's result into progress: the first result of a level
// (won or lost) moves the difficulty and the level progress, pays the level into the
// player record, draws the end-of-level offer and opens its panel. Every payout saves
// the record. Rewards are granted by plain buttons, each at most once per level.

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "play/level_hud.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class LevelServices;
class GlobalVars;
class Object;
class Random;
class SettingsControls;
class Slider;
class TextLabel;
class Transform;
class UiRect;

class GameUIManager : public LevelHud {
public:
    Ref<GlobalVars> globalVars;
    std::vector<Ref<TextLabel>> levelNameTexts;
    Ref<TextLabel> coinCountText;
    Ref<Animator> coinCountTextAnim;
    Ref<Object> coinCountIcon;
    Ref<Animator> coinCountIconAnim;
    Ref<TextLabel> gemCountText;
    Ref<Animator> gemCountTextAnim;
    Ref<Object> gemCountIcon;
    Ref<Animator> gemCountIconAnim;
    Ref<Object> weaponPickedMessage;
    Ref<TextLabel> weaponPickedMessageText;
    Ref<Object> importantMessageInfo;
    Ref<TextLabel> importantMessageInfoText;
    Ref<Animator> pauseAnimator;
    Ref<Animator> levelCompletedAnimator;
    Ref<TextLabel> doubleCoinText;
    int doubleCoinMultiplayer = 0;
    Ref<TextLabel> doubleGemText;
    int doubleGemMultiplayer = 0;
    Ref<Object> coinOfferGO;
    Ref<Object> gemOfferGO;
    Ref<Object> noThanksGO;
    Ref<Object> afterRewardedContinueGO;
    Ref<Object> claimOfferGOGameOver;
    Ref<Object> x2OfferGOGameOver;
    Ref<Object> noThanksGOGameOver;
    Ref<Object> afterRewardedContinueGOGameOver;
    Ref<Animator> gameOverAnimator;
    Ref<TextLabel> titleText;
    Ref<TextLabel> levelCompletedCoinCountText;
    Ref<TextLabel> levelCompletedGemCountText;
    Ref<TextLabel> levelCompletedGameOverCoinCountText;
    Ref<TextLabel> levelCompletedGameOverGemCountText;
    Ref<TextLabel> destroyRateSuccess;
    Ref<TextLabel> destroyRateGameOver;
    Ref<UiRect> ammoIndicator;
    Ref<UiRect> ammoIndicatorIcon;
    Ref<UiRect> checkPointIndicator;
    Ref<UiRect> checkPointIndicatorIcon;
    Ref<UiRect> enemyGrenadeIndicator;
    Ref<UiRect> zombieIndicatorUpRightLimit;
    Ref<UiRect> zombieIndicatorDownLeftLimit;
    Ref<Transform> zombieIndicatorHolder;
    Ref<UiRect> colorableIndicator;
    Ref<UiRect> colorableIndicatorIcon;
    Ref<UiRect> colorableFinalIndicator;
    Ref<UiRect> colorableFinalIndicatorIcon;
    Ref<UiRect> FpsTargetIndicator;
    Ref<Object> handPointerMovementDrag;
    Ref<Object> handPointerMovementswipe;
    Ref<Object> defaultTouch;
    Ref<Object> fpsTouch;
    Ref<Animator> blackAnimator;
    Ref<LevelServices> gamePlayManager;
    Ref<Component> gamePlayManagerHyper;
    Ref<Object> internetConnectionPopup;
    bool gameOver = false;
    Ref<Object> pauseMusicOn;
    Ref<Object> pauseMusicOff;
    Ref<Object> pauseSoundFXOn;
    Ref<Object> pauseSoundFXOff;
    Ref<Object> pauseHapticOn;
    Ref<Object> pauseHapticOff;
    Ref<Object> pauseNotificationOn;
    Ref<Object> pauseNotificationOff;
    Ref<Slider> pauseMusicSlider;
    Ref<Slider> pauseSoundFXSlider;
    Ref<Object> levelProgressHolder;
    Ref<TextLabel> levelId;
    std::vector<Ref<Object>> levelProgressItems;
    std::vector<Color> levelProgressItemColors;

    // Takes the animation controllers of the counters.
    void OnCreated() override;
    // Resets the panels.
    void OnEnabled() override;

    // ---- called by the level ----
    // Takes the gameplay manager of the level that starts; a new level may be paid again.
    void SetGamePlayManager(LevelServices* gpm);
    // Shows the level's template number and its progress markers.
    void SetLevelId(int levelId);
    // Fills the level label and colours the markers of the cycle up to this level.
    void FillUI(int id);
    // Clears both level-name labels.
    void SetLevelName();
    // Sets trigger on the fade overlay's animator.
    void BlackAnim(std::string trigger);
    // Shows the manager's coin total and pulses the counter.
    void UpdateCoinCountText() override;
    // Shows the manager's gem total and pulses the counter.
    void UpdateGemCountText() override;
    // Shows a short message in the centre, slightly tilted, restarting its appear animation.
    void ShowImportantMessage(std::string text);
    // Does nothing.
    void HeadShot() override {}
    // Does nothing.
    void UpdateCountDownTimer() {}
    // The level is won: progress, payout, offer draw; the success panel 1.5 s [scaled] later.
    void LevelCompleted();
    // The level is lost: difficulty down for a retry; the failure panel 0.8 s [scaled] later.
    void GameOver(int colorInd) override;
    // Toggles the pause panel (time scale 0 while it shows).
    void Pause() override;
    // Hides the movement hands and the level progress bar.
    void HideMovementHints() override;
    IndicatorElements Indicators() const override;
    FpsElements Fps() const override;
    // Forward to the player controller.
    void ReloadBtn();
    void PourPaintBtn();
    // Resets the panels, touch layers and tutorial hands.
    void MakeEnableOperations();

    // ---- buttons (each plays a soft haptic first) ----
    void RestartBtn();
    void NextLevelBtn();
    void MenuBtn();
    void DoubleOfferBtn();
    void GameOverClaim();
    void GameOverClaimX2();
    void ExtraGrenadeBtn();
    void ExtraAmmoBtn();
    void ContinueWithExtraGrenadeBtn();
    void ContinueWithExtraAmmoBtn();
    void ContinueBtn();

    // ---- rewards and their effects ----
    // Pays the success panel's offer: m times the level's total of its currency in all.
    void DoubleOfferEarned();
    // Pays the failure reward once.
    void GameOverClaimEarned();
    // Pays the failure reward twice.
    void GameOverClaimX2Earned();
    // One more grenade for the next try.
    void ExtraGrenadeBtnExecute();
    // A doubled magazine for the next try.
    void ExtraAmmoBtnExecute();
    // Continues the level from its current stage.
    void ContinueBtnExecute();
    void ContinueWithExtraGrenadeBtnExecute();
    void ContinueWithExtraAmmoBtnExecute();
    // Writes the level totals and the destroy rate on both end panels.
    void UpdateCoinStatTexts();

    // ---- leaving the level ----
    // Plays the same level again at the lowered difficulty.
    void RetryLevelExecute();
    // Restarts through the upgrades: "Menu" when the stats are worn down, else "Weapons".
    void RestartExecute();
    // Goes on to the next level (a random one, never the same, once all are passed).
    void NextLevelExecute();
    // Leaves for the menu, lowering the stored difficulty by the failed tries (at most 3).
    void MenuBtnExecute();

    // ---- pause settings ----
    void LoadPauseMenuItems();
    void MusicSliderValueChanged();
    void SoundFXSliderValueChanged();
    void HapticToggle();
    void NotificationToggle();

    // Routines that open the panels and reveal the decline buttons late.
    Routine OpenSuccessUI();
    Routine OpenGameOverMenu(bool afterRewarded);
    Routine OpenNoThanks();
    Routine OpenNoThanksGameOver();

    // Draws the end-of-level offer: coins two times in three; the multiplier 2, 3 or 4.
    struct Offer {
        bool gem = false;
        int multiplier = 2;
    };
    static Offer DrawOffer(Random& random);
    // Sets the offer's kind and multiplier and writes its label ("+" and m × the level total).
    void ApplyOffer(Offer offer);

    // What the level's end has done so far (tests and the autopilot read the panels instead).
    enum class LevelResult { None, Won, Lost };
    LevelResult levelResult() const { return result_; }

    static void Describe(TypeBuilder<GameUIManager>& t);

private:
    SettingsControls PauseSettings();
    void Haptic(int pattern);
    void PlaySfx(int id);
    void SaveRecord();
    void SetShootingSounds(bool on);
    void EndSlowMotion();
    void LeaveLevel();
    bool BeginLeaving();
    void SendSDKEvents(bool isCompleted, bool isInfected, bool isKilled);
    void ShowDrawnOffer();
    // Pays the failure claim once this level: times × the level-failed coins and gems.
    void PayFailureClaim(int times);

    LevelResult result_ = LevelResult::None;
    bool bonusPaid_ = false;      // the success offer was paid this level
    bool claimPaid_ = false;      // a failure claim was paid this level
    bool grenadeGiven_ = false;   // the extra grenade was given this level
    bool ammoGiven_ = false;      // the doubled magazine was given this level
    bool leaving_ = false;        // a leaving operation has started the fade
};

}  // namespace sw
