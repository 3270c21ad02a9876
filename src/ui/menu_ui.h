#pragma once
// The main menu: the level number and progress markers, the play button, the character
// choice, the four stat upgrades, the settings, sharing, the hidden reset and the daily
// check-in. It sits on the persistent menu interface root, which the menu scene's start
// switches on; every button is bound to one of the operations below. Its own upgrade and
// unlock operations spend nothing: the priced buttons (ShopButton) pay through CoinUI first.

#include <string>
#include <vector>

#include "platform/device/haptics_types.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
struct characterInfos;
struct GameDatas;
class FeedbackMenu;
class GlobalVars;
class MakeNoise;
class Object;
class SkinChange;
class SettingsControls;
class Slider;
class TextLabel;

class MenuUI : public Component {
public:
    Ref<Animator> settingsMenu;
    Ref<TextLabel> versionNumer;
    Ref<TextLabel> coinCount;
    Ref<TextLabel> gemCount;
    Ref<TextLabel> levelId;
    std::vector<Ref<Object>> levelProgressItems;
    std::vector<Color> levelProgressItemColors;
    Ref<FeedbackMenu> feedbackMenu;
    Ref<GlobalVars> globalVars;
    Ref<MakeNoise> makeNoise;
    Ref<Object> settingsBtn;
    Ref<Object> shareButton;
    Ref<Object> playButton;
    Ref<SkinChange> skinChange;
    int checkInClaimDay = 0;
    Ref<Object> settingsMusicOn;
    Ref<Object> settingsMusicOff;
    Ref<Object> settingsSoundFXOn;
    Ref<Object> settingsSoundFXOff;
    Ref<Object> settingsHapticOn;
    Ref<Object> settingsHapticOff;
    Ref<Object> settingsNotificationOn;
    Ref<Object> settingsNotificationOff;
    Ref<Slider> settingsMusicSlider;
    Ref<Slider> settingsSoundFXSlider;

    // Writes "V - " and the application's version.
    void OnCreated() override;
    // Finds the showcase character, fills the menu and shows its main buttons.
    void OnEnabled() override;

    // Writes the level label ("LEVEL " + levelInd) and the progress markers.
    void FillUI();
    // Shows the play button (the showcase asks after each change of skin).
    void ShowPlayButton();
    // Starts the next level: the saved progress, or a random level once all are passed.
    void PlayBtn();
    // Goes to the level without choosing a level index (the run state is kept).
    void SkipBtn();
    // Tells whether the coin balance is at least price [coins]; spends nothing.
    bool CheckWeHaveEnoughCoin(int price) const;

    // Pages the showcase one skin back or on (with wrap-around); the pressed button clicks.
    void ChangeSkinPrevBtn(Object* animator);
    void ChangeSkinNextBtn(Object* animator);
    // Unlocks the shown character and fills its four stats.
    void UnlockCharacterBtn();
    // One upgrade step of 0.2 (a free stat is full at once); "LU" on the button when full.
    void BoostSpeed(Object* animator);
    void BoostStamina(Object* animator);
    void BoostAccuracy(Object* animator);
    // The armour step; the pieces it adds appear on the showcase and blink.
    void FixArmor(Object* animator);
    // Shows the settings panel, or sends it out ("Out") when it shows and saves what was set.
    void SettingsMenu();
    void LoadSettingsMenuItems();
    void MusicSliderValueChanged();
    void SoundFXSliderValueChanged();
    void NotificationToggle();
    void HapticToggle();
    // Shares the game's name and its two store links as plain text.
    void ShareBtn();
    // Open the configured pages in the browser (http and https only).
    void OpenTermsAndConditions();
    void OpenPrivacyPolicy();
    // One grenade more.
    void GrenadeVideoBtnExecute();
    // The panels open through their own bindings; these give the soft tap.
    void DailyRewardMenu();
    void UpgradesMenu(int tabId);
    void CheckinMenu();
    // Claims calendar day dayInd (0-based) when it is the streak's next day and its window
    // is open; the claim is saved at once.
    void CheckinClaimBtn(int dayInd);
    // Chooses the day whose reward the doubling pays.
    void CheckinMultiplyBtn(int dayInd);
    // Pays the chosen day's grenades again, once, when it is the day claimed last.
    void CheckinMultiplyExecute();
    // Ends the streak when its window has closed and fills the calendar's cells.
    void LoadCheckinMenuItems();
    // The hidden reset: the eleventh press in one run sends the player back to level 1 and quits.
    void SecretButton();

    // The character the showcase shows, its configuration and whether it is unlocked.
    int ShownCharacter() const;
    const characterInfos* ShownCharacterInfo() const;
    bool ShownCharacterUnlocked() const;

    static void Describe(TypeBuilder<MenuUI>& t);

private:
    void GoToLevel();
    // One step of a stat; free names the shown character's flag that makes it full at once.
    void UpgradeStep(float GameDatas::*stat, bool characterInfos::*free, Object* animator, bool tapOnlyWhenNotFree);
    void PageSkin(int step, Object* animator);
    SettingsControls Settings();
    void Haptic(HapticPattern pattern);
    void PlaySfx(int id);
    void Save();
    bool leaving_ = false;  // play was pressed: the fade is on its way
};

}  // namespace sw
