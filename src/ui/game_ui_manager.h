#pragma once
// The level's interface: level number and progress markers, coin and gem counters, short
// messages, the pause panel and the two end panels. It sits on the persistent level
// interface root and turns a level's result into progress.
// (Being built: this first form shows the counters and the level number and logs the
// end flows once; the panels come with the interface.)

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class GamePlayManager;
class GlobalVars;
class Object;
class Slider;
class TextLabel;
class Transform;
class UiRect;

class GameUIManager : public Component {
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
    Ref<GamePlayManager> gamePlayManager;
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

    // Takes the gameplay manager of the level that starts.
    void SetGamePlayManager(GamePlayManager* gpm);
    // Shows the level's template number.
    void SetLevelId(int levelId);
    // Clears both level-name labels.
    void SetLevelName();
    // Sets trigger on the fade overlay's animator.
    void BlackAnim(std::string trigger);
    // Shows the manager's coin total.
    void UpdateCoinCountText();
    // Shows the manager's gem total.
    void UpdateGemCountText();
    // Does nothing.
    void HeadShot() {}
    // Does nothing.
    void UpdateCountDownTimer() {}
    // The level is won: not built yet (logs once and marks the level finished).
    void LevelCompleted();
    // The level is lost: not built yet (logs once and marks the level finished).
    void GameOver(int colorInd);
    // Toggles the pause panel: not built yet (logs once).
    void Pause();

    static void Describe(TypeBuilder<GameUIManager>& t);

private:
    void WarnOnce(const char* what);
    std::vector<std::string> warned_;
};

}  // namespace sw
