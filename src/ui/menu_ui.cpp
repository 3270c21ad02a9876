/*
 * Turns presses on the main menu into changes of the shared GameDatas record, reached through
 * globalVars. The upgrade, unlock and check-in operations change that record, redraw through
 * FillUI or LoadCheckinMenuItems, and hand it to StartOperations through Save. Paging skins works
 * differently: it moves skinChange, and GoToLevel copies the shown index into the record on the
 * way out. PlayBtn chooses the level index and SkipBtn leaves it alone; both then go through
 * GoToLevel, whose leaving_ flag blocks further presses until the next OnEnabled. Doubling a
 * check-in reward takes two calls in order, CheckinMultiplyBtn for the day and
 * CheckinMultiplyExecute for the payment.
 */
#include "ui/menu_ui.h"

#include <algorithm>

#include "core/black.h"
#include "core/currency.h"
#include "core/global_vars.h"
#include "core/start_operations.h"
#include "feedback/make_noise.h"
#include "feedback/vibration_controller.h"
#include "platform/animation/animator.h"
#include "platform/device/application.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "player/skin_change.h"
#include "ui/checkin_calendar.h"
#include "ui/checkin_day_ui.h"
#include "ui/feedback_menu.h"
#include "ui/level_progress_markers.h"
#include "ui/settings_controls.h"

namespace sw {

namespace {

constexpr int kSfxPlay = 50;
constexpr int kSfxClick = 43;
// Five steps fill an empty stat; UpgradeStep clamps whatever goes past 1.
constexpr float kUpgradeStep = 0.2f;
constexpr int kSecretPresses = 10;  // the press after this many resets

// Does nothing when the button or its Animator is missing, so callers may pass a null animator.
void TriggerOn(Object* animator, const char* name) {
    if (!animator) return;
    if (auto* anim = animator->GetComponent<Animator>()) anim->SetTrigger(name);
}

// A Calendar registered in the world takes precedence over the system clock, so the whole check-in
// follows one replaceable source of time.
LocalDateTime MenuNow(const World& w) {
    if (const Calendar* c = w.GetService<Calendar>()) return c->Now();
    return SystemCalendar().Now();
}

}  // namespace

void MenuUI::OnCreated() {
    // The label falls back to the build's own version when the world offers no ApplicationService.
    const ApplicationService* app = world().GetService<ApplicationService>();
    if (versionNumer) versionNumer->text = std::string("V - ") + (app ? app->version() : std::string(BuildVersion()));
}

void MenuUI::OnEnabled() {
    // The root outlives the menu scene, so a flag left set by the last departure would keep
    // PlayBtn and SkipBtn dead on return.
    leaving_ = false;
    // Searched anew on each enabling and overwriting the old reference, because the showcase
    // belongs to the scene rather than to this persistent root. Without one, ShownCharacter falls
    // back to the saved skin.
    skinChange = world().FindObjectOfType<SkinChange>();
    if (skinChange) skinChange->Setup();
    FillUI();
    LoadCheckinMenuItems();
    for (auto* button : {&shareButton, &settingsBtn, &playButton})
        if (*button) (*button)->SetActive(true);
}

// Touches only the level label and the marker strip, so it may be called after any change. Without
// a loaded record both keep what they last showed.
void MenuUI::FillUI() {
    if (!globalVars || !globalVars->gameData) return;
    const int level = globalVars->gameData->levelInd;
    if (levelId) levelId->text = "LEVEL " + std::to_string(level);
    LevelProgressMarkers::Fill(levelProgressItems, levelProgressItemColors, level);
}

void MenuUI::ShowPlayButton() {
    if (playButton) playButton->SetActive(true);
}

void MenuUI::PlayBtn() {
    // The game configuration is required here and not in GoToLevel, since only the random choice
    // below reads levelOrder and minRandomLevelStart.
    if (leaving_ || !globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    GlobalVars& g = *globalVars;
    const GameDatas& d = *g.gameData;
    // A retry of a random level that came through the menu keeps the level it retries.
    const bool keepRetry = d.randomizeLevel && g.restartLevel;
    // Without a retry to keep, the saved level is the default and a random one replaces it once
    // randomizeLevel is set. With levelInd 7 and randomizeLevel off, currentLevelInd becomes 7.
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

// The common way out for PlayBtn and SkipBtn. It expects currentLevelInd to be settled already,
// and sets leaving_ before starting the fade so that a second press during it can't draw another
// random level or start the fade twice.
void MenuUI::GoToLevel() {
    if (!globalVars || !globalVars->gameData) return;
    leaving_ = true;
    GlobalVars& g = *globalVars;
    // PageSkin doesn't write the record itself, so the skin on show is copied here, before the
    // level is requested.
    if (skinChange) g.gameData->characterSkinId = skinChange->skinInd;
    PlaySfx(kSfxPlay);
    if (Black* black = g.black()) black->BlackIn("Level");
    if (g.vibrationController) g.vibrationController->Vibrate(1.0f, 0.2f);
}

// A missing record counts as not enough, even for a price of 0.
bool MenuUI::CheckWeHaveEnoughCoin(int price) const {
    return globalVars && globalVars->gameData && globalVars->gameData->coinCount >= price;
}

// ---- characters ----

int MenuUI::ShownCharacter() const {
    // The showcase wins over the record, because the player may have paged to a skin that hasn't
    // been stored yet. With neither at hand the answer is character 0.
    if (skinChange) return skinChange->skinInd;
    return globalVars && globalVars->gameData ? globalVars->gameData->characterSkinId : 0;
}

// Points into the configuration's own list, so use the result at once and don't keep it across a
// change of that list. It is null when the shown index has no entry, which callers must check.
const characterInfos* MenuUI::ShownCharacterInfo() const {
    if (!globalVars || !globalVars->gameConfig) return nullptr;
    const auto& infos = globalVars->gameConfig->dynamicConfig.characterInfos;
    const int i = ShownCharacter();
    return i >= 0 && i < static_cast<int>(infos.size()) ? &infos[i] : nullptr;
}

// An index beyond the end of characterUnlocks counts as locked; the list may be shorter than the
// set of characters, and UnlockCharacterBtn grows it when needed.
bool MenuUI::ShownCharacterUnlocked() const {
    if (!globalVars || !globalVars->gameData) return false;
    const auto& unlocks = globalVars->gameData->characterUnlocks;
    const int i = ShownCharacter();
    return i >= 0 && i < static_cast<int>(unlocks.size()) && unlocks[i].unlocked;
}

// Works with or without a showcase: the tap, the sound and the button's animation come either way.
// Only the shown index moves, and ShopButton picks up the new character through ShownCharacter on
// its next update.
void MenuUI::PageSkin(int step, Object* animator) {
    Haptic(HapticPattern::SoftImpact);
    if (skinChange) skinChange->ChangeCharacterSkinBtn(step);
    PlaySfx(kSfxClick);
    TriggerOn(animator, "Click");
    FillUI();
}

void MenuUI::ChangeSkinPrevBtn(Object* animator) { PageSkin(-1, animator); }
void MenuUI::ChangeSkinNextBtn(Object* animator) { PageSkin(1, animator); }

void MenuUI::UnlockCharacterBtn() {
    if (!globalVars || !globalVars->gameData) return;
    GameDatas& d = *globalVars->gameData;
    const int i = ShownCharacter();
    if (i < 0) return;
    // Grows the list just far enough to hold the shown character. With 2 entries and index 3 it
    // becomes 4 long, and only entry 3 is unlocked below.
    if (static_cast<int>(d.characterUnlocks.size()) <= i) d.characterUnlocks.resize(i + 1);
    d.characterUnlocks[i].unlocked = true;
    // The stats belong to the record rather than to a character, so this fills the same four
    // values that UpgradeStep raises.
    d.speedProgress = d.staminaProgress = d.accuracyProgress = d.armorProgress = 1.0f;
    if (skinChange) skinChange->ChangeCharacterSkin();
    FillUI();
    Save();
}

// ---- upgrades ----

void MenuUI::UpgradeStep(float GameDatas::*stat, bool characterInfos::*free, Object* animator, bool tapOnlyWhenNotFree) {
    // The member pointers select one stat and its matching free flag, so the four buttons share
    // this body; a caller must pass a pair that belongs together. The flag is read from the shown
    // character, while the stat is shared by all characters.
    if (!globalVars || !globalVars->gameData) return;
    float& s = (*globalVars->gameData).*stat;
    const characterInfos* c = ShownCharacterInfo();
    const bool isFree = c && c->*free;
    // Starting a free stat at 1 makes the step below overshoot to 1.2, so it takes the same full
    // branch as a paid one: clamped to 1, with the light impact and "LU".
    if (isFree) s = 1.0f;
    // Stamina passes true for tapOnlyWhenNotFree, so a free stamina step gives only the light
    // impact below; the other three give both.
    if (!tapOnlyWhenNotFree || !isFree) Haptic(HapticPattern::SoftImpact);
    s += kUpgradeStep;
    TriggerOn(animator, "Click");
    // A stat at 0.5 goes to 0.7 and stays below this branch; one at 0.9 reaches 1.1 and is cut
    // back to 1, which keeps the stored value from passing full.
    if (s >= 1.0f) {
        Haptic(HapticPattern::LightImpact);
        s = 1.0f;
        TriggerOn(animator, "LU");
    }
    FillUI();
    Save();
}

void MenuUI::BoostSpeed(Object* animator) {
    UpgradeStep(&GameDatas::speedProgress, &characterInfos::speedFree, animator, false);
}

void MenuUI::BoostStamina(Object* animator) {
    UpgradeStep(&GameDatas::staminaProgress, &characterInfos::staminaFree, animator, true);
}

void MenuUI::BoostAccuracy(Object* animator) {
    UpgradeStep(&GameDatas::accuracyProgress, &characterInfos::accuracyFree, animator, false);
}

void MenuUI::FixArmor(Object* animator) {
    // The step comes first, so that the record already holds the new armour value when the
    // showcase is refreshed.
    UpgradeStep(&GameDatas::armorProgress, &characterInfos::armorFree, animator, false);
    if (skinChange) skinChange->UpdateArmours(true);
}

// ---- settings ----

SettingsControls MenuUI::Settings() {
    // Builds a short-lived helper for each call from the current references. The widgets are
    // matched by position to SettingsControls::Widgets: on before off, music, effects, haptic,
    // notification, then the two sliders. Two swapped marks would still compile, as they have the
    // same type.
    return SettingsControls(world(), globalVars.get(),
                            {settingsMusicOn.get(), settingsMusicOff.get(), settingsSoundFXOn.get(),
                             settingsSoundFXOff.get(), settingsHapticOn.get(), settingsHapticOff.get(),
                             settingsNotificationOn.get(), settingsNotificationOff.get(), settingsMusicSlider.get(),
                             settingsSoundFXSlider.get()});
}

void MenuUI::SettingsMenu() {
    Haptic(HapticPattern::SoftImpact);
    // Refreshed before the panel is switched on, so it never opens with marks or slider positions
    // older than the record.
    LoadSettingsMenuItems();
    if (!settingsMenu) return;
    // The active state decides between opening and closing. Closing only fires "Out" and leaves
    // the object active here, so that the animation can play.
    if (settingsMenu->object().activeSelf()) {
        settingsMenu->SetTrigger("Out");
        Save();  // the sliders' last values
    } else {
        settingsMenu->object().SetActive(true);
    }
}

void MenuUI::LoadSettingsMenuItems() { Settings().Load(); }
void MenuUI::MusicSliderValueChanged() { Settings().MusicChanged(); }
// The slider operations change the record without saving, since they can run many times during one
// drag; SettingsMenu saves on closing. The two toggles save at once.
void MenuUI::SoundFXSliderValueChanged() { Settings().SoundFXChanged(); }
void MenuUI::NotificationToggle() {
    Settings().ToggleNotification();
    Save();
}
void MenuUI::HapticToggle() {
    Settings().ToggleHaptic();
    Save();
}

// ---- sharing and pages ----

void MenuUI::ShareBtn() {
    auto* app = world().GetService<ApplicationService>();
    if (!app || !globalVars || !globalVars->gameConfig) return;
    const DynamicConfig& c = globalVars->gameConfig->dynamicConfig;
    // The Android link comes first and the iOS link on the next line, both in the one text
    // argument.
    app->Share(c.gameName, c.gameAndroidStoreLink + "\n" + c.gameIOSStoreLink);
}

void MenuUI::OpenTermsAndConditions() {
    auto* app = world().GetService<ApplicationService>();
    if (app && globalVars && globalVars->gameConfig) app->OpenUrl(globalVars->gameConfig->dynamicConfig.termsAndConditionsURL);
}

void MenuUI::OpenPrivacyPolicy() {
    auto* app = world().GetService<ApplicationService>();
    if (app && globalVars && globalVars->gameConfig) app->OpenUrl(globalVars->gameConfig->dynamicConfig.privacyPolicyURL);
}

void MenuUI::GrenadeVideoBtnExecute() {
    if (!globalVars || !globalVars->gameData) return;
    GameDatas& d = *globalVars->gameData;
    // The grenade is counted before the feedback panel opens, and the record is saved last.
    d.grenadeCount = Currency::Add(d.grenadeCount, 1);
    if (feedbackMenu) feedbackMenu->OpenGrenadePanel();
    FillUI();
    Save();
}

void MenuUI::DailyRewardMenu() { Haptic(HapticPattern::SoftImpact); }
void MenuUI::UpgradesMenu(int) { Haptic(HapticPattern::SoftImpact); }
void MenuUI::CheckinMenu() {
    Haptic(HapticPattern::SoftImpact);
    // The time may have moved on since the menu was enabled, so the cells are worked out again
    // when the panel opens.
    LoadCheckinMenuItems();
}

// ---- daily check-in ----

void MenuUI::LoadCheckinMenuItems() {
    if (!globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    GameDatas& d = *globalVars->gameData;
    const auto& days = globalVars->gameConfig->dynamicConfig.checkinDays;
    // One reading of the clock serves the streak check and all the cells, so they can't disagree
    // when a window closes in between.
    const LocalDateTime now = MenuNow(world());
    const int before = d.checkinDay;
    // Must run before the cells are filled: StateOf and CanDouble read the same record, and would
    // otherwise describe a streak that has already ended.
    CheckinCalendar::CheckStreak(d, now);
    for (CheckinDayUI* cell : object().GetComponentsInChildren<CheckinDayUI>(true)) {
        // A cell whose dayInd has no configured day is skipped and keeps its look; the check also
        // guards the indexing below.
        if (cell->dayInd < 0 || cell->dayInd >= static_cast<int>(days.size())) continue;
        cell->Fill(days[cell->dayInd], CheckinCalendar::StateOf(d, cell->dayInd, now),
                   CheckinCalendar::CanDouble(d, cell->dayInd, days));
    }
    // This also runs on each enabling of the menu, so it saves only when the check above moved
    // checkinDay.
    if (d.checkinDay != before) Save();
}

void MenuUI::CheckinClaimBtn(int dayInd) {
    if (!globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    Haptic(HapticPattern::LightImpact);
    GameDatas& d = *globalVars->gameData;
    const LocalDateTime now = MenuNow(world());
    // The streak is brought up to date with the same time that Claim gets, so a claim can't
    // continue a streak whose window has closed.
    CheckinCalendar::CheckStreak(d, now);
    if (!CheckinCalendar::Claim(d, dayInd, now, globalVars->gameConfig->dynamicConfig.checkinDays)) {
        // A refused claim pays nothing, but the cells are redrawn because the press may have come
        // from one that was out of date.
        LoadCheckinMenuItems();
        return;
    }
    FillUI();
    LoadCheckinMenuItems();
    Save();
}

void MenuUI::CheckinMultiplyBtn(int dayInd) {
    // Only remembers the day. Nothing is paid until CheckinMultiplyExecute reads this value, so a
    // later press on another day replaces the choice.
    checkInClaimDay = dayInd;
    Haptic(HapticPattern::LightImpact);
}

void MenuUI::CheckinMultiplyExecute() {
    if (!globalVars || !globalVars->gameData || !globalVars->gameConfig) return;
    GameDatas& d = *globalVars->gameData;
    // Double decides whether the chosen day may be paid; when it refuses, nothing is redrawn or
    // saved.
    if (!CheckinCalendar::Double(d, checkInClaimDay, globalVars->gameConfig->dynamicConfig.checkinDays)) return;
    FillUI();
    LoadCheckinMenuItems();
    Save();
}

// ---- the hidden reset ----

void MenuUI::SecretButton() {
    if (!globalVars || !globalVars->gameData) return;
    GameDatas& d = *globalVars->gameData;
    d.secretButtonClickCount = Currency::Add(d.secretButtonClickCount, 1);
    // Presses 1 to 10 leave a count of 1 to 10 and return here; the eleventh makes it 11 and goes
    // on.
    if (d.secretButtonClickCount <= kSecretPresses) return;
    d.levelInd = 1;
    d.secretButtonClickCount = 0;
    // Saved before the quit is requested, with the count back at 0, so the next start finds level
    // 1 and a fresh count.
    Save();
    if (auto* app = world().GetService<ApplicationService>()) app->RequestQuit();
}

// ---- helpers ----

void MenuUI::Haptic(HapticPattern pattern) {
    // Patterned taps go through the vibration controller alone; without one they are dropped
    // silently.
    if (globalVars && globalVars->vibrationController) globalVars->vibrationController->Vibrate(pattern);
}

void MenuUI::PlaySfx(int id) {
    // The assigned MakeNoise is preferred. One found by searching isn't stored, so the search
    // repeats on each call while the reference is empty.
    MakeNoise* noise = makeNoise ? makeNoise.get() : world().FindObjectOfType<MakeNoise>();
    if (noise) noise->PlaySFX(id);
}

void MenuUI::Save() {
    if (!globalVars) return;
    // StartOperations is looked up on the same object as GlobalVars; if it isn't there, nothing is
    // written and the caller isn't told.
    if (auto* ops = globalVars->object().GetComponent<StartOperations>()) ops->SaveData();
}

// Names are registered as plain strings, so renaming a member doesn't rename its entry, and
// whatever looks it up by name depends on the spelling here, versionNumer included. leaving_ is
// left out, being state of the moment.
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
    t.Op("ShowPlayButton", &MenuUI::ShowPlayButton);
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
    t.Op("LoadCheckinMenuItems", &MenuUI::LoadCheckinMenuItems);
    t.Op("SecretButton", &MenuUI::SecretButton);
}

}  // namespace sw
