#include "ui/menu_ui.h"

#include <algorithm>

#include "core/black.h"
#include "core/global_vars.h"
#include "feedback/local_notification_script.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "platform/device/application.h"
#include "platform/animation/animator.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "player/skin_change.h"
#include "ui/feedback_menu.h"
#include "ui/level_progress_markers.h"

namespace sw {

namespace {
constexpr int kSfxPlay = 50;
}  // namespace

void MenuUI::WarnOnce(const char* what) {
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.emplace_back(what);
    log::Warn(std::string("MenuUI.") + what + ": this part of the menu is not built yet");
}

void MenuUI::OnCreated() {
    const ApplicationService* app = world().GetService<ApplicationService>();
    if (versionNumer) versionNumer->text = std::string("V - ") + (app ? app->version() : std::string(BuildVersion()));
}

void MenuUI::OnEnabled() {
    leaving_ = false;
    skinChange = world().FindObjectOfType<SkinChange>();
    if (skinChange) skinChange->Setup();
    FillUI();
    for (auto* button : {&shareButton, &settingsBtn, &playButton})
        if (*button) (*button)->SetActive(true);
}

void MenuUI::FillUI() {
    if (!globalVars || !globalVars->gameData) return;
    const int level = globalVars->gameData->levelInd;
    if (levelId) levelId->text = "LEVEL " + std::to_string(level);
    LevelProgressMarkers::Fill(levelProgressItems, levelProgressItemColors, level);
}

void MenuUI::PlayBtn() {
    if (leaving_ || !globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    GlobalVars& g = *globalVars;
    const GameDatas& d = *g.gameData;
    // A retry of a random level that came through the menu keeps the level it retries.
    const bool keepRetry = d.randomizeLevel && g.restartLevel;
    if (!keepRetry) {
        g.currentLevelInd = d.levelInd;
        if (d.randomizeLevel) {
            const int levels = static_cast<int>(g.gameConfig->levelOrder.size());
            g.currentLevelInd = world().random().Range(g.gameConfig->minRandomLevelStart, levels + 1);
        }
    }
    GoToLevel();
}

void MenuUI::SkipBtn() {
    if (leaving_) return;
    GoToLevel();
}

void MenuUI::GoToLevel() {
    if (!globalVars || !globalVars->gameData) return;
    leaving_ = true;
    GlobalVars& g = *globalVars;
    if (skinChange) g.gameData->characterSkinId = skinChange->skinInd;
    MakeNoise* noise = makeNoise ? makeNoise.get() : world().FindObjectOfType<MakeNoise>();
    if (noise) noise->PlaySFX(kSfxPlay);
    if (Black* black = g.black()) black->BlackIn("Level");
    if (g.vibrationController) g.vibrationController->Vibrate(1.0f, 0.2f);
}

bool MenuUI::CheckWeHaveEnoughCoin(int price) const {
    return globalVars && globalVars->gameData && globalVars->gameData->coinCount >= price;
}

void MenuUI::ChangeSkinPrevBtn(Object*) { WarnOnce("ChangeSkinPrevBtn"); }
void MenuUI::ChangeSkinNextBtn(Object*) { WarnOnce("ChangeSkinNextBtn"); }
void MenuUI::UnlockCharacterBtn() { WarnOnce("UnlockCharacterBtn"); }
void MenuUI::BoostSpeed(Object*) { WarnOnce("BoostSpeed"); }
void MenuUI::BoostStamina(Object*) { WarnOnce("BoostStamina"); }
void MenuUI::BoostAccuracy(Object*) { WarnOnce("BoostAccuracy"); }
void MenuUI::FixArmor(Object*) { WarnOnce("FixArmor"); }
void MenuUI::SettingsMenu() { WarnOnce("SettingsMenu"); }
void MenuUI::LoadSettingsMenuItems() {
    auto show = [](const Ref<Object>& mark, bool on) {
        if (mark) mark->SetActive(on);
    };
    for (auto* mark : {&settingsMusicOn, &settingsMusicOff, &settingsSoundFXOn, &settingsSoundFXOff, &settingsHapticOn,
                       &settingsHapticOff, &settingsNotificationOn, &settingsNotificationOff})
        show(*mark, false);
    if (!globalVars || !globalVars->gameData) return;
    const GameDatas& d = *globalVars->gameData;
    show(d.soundOn ? settingsSoundFXOn : settingsSoundFXOff, true);
    show(d.haptic ? settingsHapticOn : settingsHapticOff, true);
    show(d.music ? settingsMusicOn : settingsMusicOff, true);
    show(d.notification ? settingsNotificationOn : settingsNotificationOff, true);
    if (settingsSoundFXSlider) settingsSoundFXSlider->SetValueWithoutNotify(d.soundFXVolume);
    if (settingsMusicSlider) settingsMusicSlider->SetValueWithoutNotify(d.musicVolume);
}
void MenuUI::MusicSliderValueChanged() { WarnOnce("MusicSliderValueChanged"); }
void MenuUI::SoundFXSliderValueChanged() { WarnOnce("SoundFXSliderValueChanged"); }
void MenuUI::NotificationToggle() {
    if (!globalVars || !globalVars->gameData) return;
    GameDatas& d = *globalVars->gameData;
    d.notification = !d.notification;
    if (auto* notifications = LocalNotificationScript::Find(world(), globalVars.get())) notifications->SettingSwitched();
    LoadSettingsMenuItems();
}

void MenuUI::HapticToggle() {
    if (!globalVars || !globalVars->gameData) return;
    GameDatas& d = *globalVars->gameData;
    d.haptic = !d.haptic;
    if (globalVars->vibrationController) globalVars->vibrationController->SettingSwitched(d.haptic);
    LoadSettingsMenuItems();
}
void MenuUI::ShareBtn() { WarnOnce("ShareBtn"); }
void MenuUI::OpenTermsAndConditions() { WarnOnce("OpenTermsAndConditions"); }
void MenuUI::OpenPrivacyPolicy() { WarnOnce("OpenPrivacyPolicy"); }
void MenuUI::GrenadeVideoBtnExecute() { WarnOnce("GrenadeVideoBtnExecute"); }
void MenuUI::DailyRewardMenu() { WarnOnce("DailyRewardMenu"); }
void MenuUI::UpgradesMenu(int) { WarnOnce("UpgradesMenu"); }
void MenuUI::CheckinMenu() { WarnOnce("CheckinMenu"); }
void MenuUI::CheckinClaimBtn(int) { WarnOnce("CheckinClaimBtn"); }
void MenuUI::CheckinMultiplyBtn(int) { WarnOnce("CheckinMultiplyBtn"); }
void MenuUI::CheckinMultiplyExecute() { WarnOnce("CheckinMultiplyExecute"); }
void MenuUI::SecretButton() { WarnOnce("SecretButton"); }

void MenuUI::Describe(TypeBuilder<MenuUI>& t) {
    t.Field("settingsMenu", &MenuUI::settingsMenu);
    t.Field("versionNumer", &MenuUI::versionNumer);
    t.Field("coinCount", &MenuUI::coinCount);
    t.Field("gemCount", &MenuUI::gemCount);
    t.Field("levelId", &MenuUI::levelId);
    t.Field("levelProgressItems", &MenuUI::levelProgressItems);
    t.Field("levelProgressItemColors", &MenuUI::levelProgressItemColors);
    t.Field("feedbackMenu", &MenuUI::feedbackMenu);
    t.Field("globalVars", &MenuUI::globalVars);
    t.Field("makeNoise", &MenuUI::makeNoise);
    t.Field("settingsBtn", &MenuUI::settingsBtn);
    t.Field("shareButton", &MenuUI::shareButton);
    t.Field("playButton", &MenuUI::playButton);
    t.Field("skinChange", &MenuUI::skinChange);
    t.Field("checkInClaimDay", &MenuUI::checkInClaimDay);
    t.Field("settingsMusicOn", &MenuUI::settingsMusicOn);
    t.Field("settingsMusicOff", &MenuUI::settingsMusicOff);
    t.Field("settingsSoundFXOn", &MenuUI::settingsSoundFXOn);
    t.Field("settingsSoundFXOff", &MenuUI::settingsSoundFXOff);
    t.Field("settingsHapticOn", &MenuUI::settingsHapticOn);
    t.Field("settingsHapticOff", &MenuUI::settingsHapticOff);
    t.Field("settingsNotificationOn", &MenuUI::settingsNotificationOn);
    t.Field("settingsNotificationOff", &MenuUI::settingsNotificationOff);
    t.Field("settingsMusicSlider", &MenuUI::settingsMusicSlider);
    t.Field("settingsSoundFXSlider", &MenuUI::settingsSoundFXSlider);

    t.Op("FillUI", &MenuUI::FillUI);
    t.Op("PlayBtn", &MenuUI::PlayBtn);
    t.Op("SkipBtn", &MenuUI::SkipBtn);
    t.Op("ChangeSkinPrevBtn", &MenuUI::ChangeSkinPrevBtn);
    t.Op("ChangeSkinNextBtn", &MenuUI::ChangeSkinNextBtn);
    t.Op("UnlockCharacterBtn", &MenuUI::UnlockCharacterBtn);
    t.Op("BoostSpeed", &MenuUI::BoostSpeed);
    t.Op("BoostStamina", &MenuUI::BoostStamina);
    t.Op("BoostAccuracy", &MenuUI::BoostAccuracy);
    t.Op("FixArmor", &MenuUI::FixArmor);
    t.Op("SettingsMenu", &MenuUI::SettingsMenu);
    t.Op("LoadSettingsMenuItems", &MenuUI::LoadSettingsMenuItems);
    t.Op("MusicSliderValueChanged", &MenuUI::MusicSliderValueChanged);
    t.Op("SoundFXSliderValueChanged", &MenuUI::SoundFXSliderValueChanged);
    t.Op("NotificationToggle", &MenuUI::NotificationToggle);
    t.Op("HapticToggle", &MenuUI::HapticToggle);
    t.Op("ShareBtn", &MenuUI::ShareBtn);
    t.Op("OpenTermsAndConditions", &MenuUI::OpenTermsAndConditions);
    t.Op("OpenPrivacyPolicy", &MenuUI::OpenPrivacyPolicy);
    t.Op("GrenadeVideoBtnExecute", &MenuUI::GrenadeVideoBtnExecute);
    t.Op("DailyRewardMenu", &MenuUI::DailyRewardMenu);
    t.Op("UpgradesMenu", &MenuUI::UpgradesMenu);
    t.Op("CheckinMenu", &MenuUI::CheckinMenu);
    t.Op("CheckinClaimBtn", &MenuUI::CheckinClaimBtn);
    t.Op("CheckinMultiplyBtn", &MenuUI::CheckinMultiplyBtn);
    t.Op("CheckinMultiplyExecute", &MenuUI::CheckinMultiplyExecute);
    t.Op("SecretButton", &MenuUI::SecretButton);
}

}  // namespace sw
