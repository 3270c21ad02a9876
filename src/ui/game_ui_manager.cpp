#include "ui/game_ui_manager.h"

#include <algorithm>

#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_rect.h"

namespace sw {

void GameUIManager::WarnOnce(const char* what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.emplace_back(what);
    log::Warn(std::string("GameUIManager.") + what + ": the level interface is not built yet");
}

void GameUIManager::SetGamePlayManager(GamePlayManager* gpm) { gamePlayManager = gpm; }

void GameUIManager::SetLevelId(int id) {
    if (levelId) levelId->text = "LEVEL " + std::to_string(id);
}

void GameUIManager::SetLevelName() {
    for (auto& label : levelNameTexts)
        if (label) label->text.clear();
}

void GameUIManager::BlackAnim(std::string trigger) {
    if (blackAnimator) blackAnimator->SetTrigger(trigger);
}

void GameUIManager::UpdateCoinCountText() {
    if (!gamePlayManager) return;
    if (coinCountText) coinCountText->text = std::to_string(gamePlayManager->_totalCoinCount);
    if (coinCountTextAnim) coinCountTextAnim->SetTrigger("Scale");
    if (coinCountIconAnim) coinCountIconAnim->SetTrigger("Scale");
}

void GameUIManager::UpdateGemCountText() {
    if (!gamePlayManager) return;
    if (gemCountText) gemCountText->text = std::to_string(gamePlayManager->_totalGemCount);
    if (gemCountTextAnim) gemCountTextAnim->SetTrigger("Scale");
    if (gemCountIconAnim) gemCountIconAnim->SetTrigger("Scale");
}

void GameUIManager::LevelCompleted() {
    if (gamePlayManager) gamePlayManager->levelFinished = true;
    WarnOnce("LevelCompleted");
}

void GameUIManager::GameOver(int /*colorInd*/) {
    if (gamePlayManager) gamePlayManager->levelFinished = true;
    gameOver = true;
    WarnOnce("GameOver");
}

void GameUIManager::Pause() { WarnOnce("Pause"); }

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
    t.Field("doubleGemText", &GameUIManager::doubleGemText);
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
    t.Op("SetLevelName", &GameUIManager::SetLevelName);
    t.Op("BlackAnim", &GameUIManager::BlackAnim);
    t.Op("UpdateCoinCountText", &GameUIManager::UpdateCoinCountText);
    t.Op("UpdateGemCountText", &GameUIManager::UpdateGemCountText);
    t.Op("HeadShot", &GameUIManager::HeadShot);
    t.Op("UpdateCountDownTimer", &GameUIManager::UpdateCountDownTimer);
    t.Op("LevelCompleted", &GameUIManager::LevelCompleted);
    t.Op("GameOver", &GameUIManager::GameOver);
    t.Op("Pause", &GameUIManager::Pause);
}

}  // namespace sw
