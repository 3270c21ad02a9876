#pragma once
// The main menu: the level number and progress markers, the play button, and (still to
// come) the character choice, the four stat upgrades, the settings, sharing and the
// daily check-in. It sits on the persistent menu interface root, which the menu scene's
// start switches on; every button is bound to one of the operations below.
// (Being built: the level label, the markers and play are done; the other operations
// log once and change nothing.)

#include <string>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Animator;
class FeedbackMenu;
class GlobalVars;
class MakeNoise;
class Object;
class SkinChange;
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
    // Starts the next level: the saved progress, or a random level once all are passed.
    void PlayBtn();
    // Goes to the level without choosing a level index (the run state is kept).
    void SkipBtn();
    // Tells whether the coin balance is at least price [coins]; spends nothing.
    bool CheckWeHaveEnoughCoin(int price) const;

    // Still to come: they log once and change nothing.
    void ChangeSkinPrevBtn(Object* animator);
    void ChangeSkinNextBtn(Object* animator);
    void UnlockCharacterBtn();
    void BoostSpeed(Object* animator);
    void BoostStamina(Object* animator);
    void BoostAccuracy(Object* animator);
    void FixArmor(Object* animator);
    void SettingsMenu();
    void LoadSettingsMenuItems();
    void MusicSliderValueChanged();
    void SoundFXSliderValueChanged();
    void NotificationToggle();
    void HapticToggle();
    void ShareBtn();
    void OpenTermsAndConditions();
    void OpenPrivacyPolicy();
    void GrenadeVideoBtnExecute();
    void DailyRewardMenu();
    void UpgradesMenu(int tabId);
    void CheckinMenu();
    void CheckinClaimBtn(int dayInd);
    void CheckinMultiplyBtn(int dayInd);
    void CheckinMultiplyExecute();
    void SecretButton();

    static void Describe(TypeBuilder<MenuUI>& t);

private:
    void GoToLevel();
    void WarnOnce(const char* what);
    std::vector<std::string> warned_;
    bool leaving_ = false;  // play was pressed: the fade is on its way
};

}  // namespace sw
