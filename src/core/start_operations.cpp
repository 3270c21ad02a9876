/*
 * Moves the player record between the preferences store and the shared gameData object. OnCreated
 * loads it through LoadData, which picks the stored text or the first-run values and then brings
 * the result into range. ReadStored handles damaged text, setting it aside before anything is
 * replaced. OnUpdate adds play time to the record in memory, and SaveData is what writes it back
 * to the store.
 */
#include "core/start_operations.h"

#include <algorithm>
#include <filesystem>

#include "core/level_progression.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"

namespace sw {

namespace {
constexpr float kNoticeSeconds = 4;  // [s, unscaled] how long a failed save is shown

// Uses the world's Calendar service when one is registered, otherwise the system clock.
LocalDateTime Now(World& w) {
    if (const Calendar* c = w.GetService<Calendar>()) return c->Now();
    return SystemCalendar().Now();
}
}  // namespace

Preferences* StartOperations::Store() const {
    Preferences* p = world().GetService<Preferences>();
    if (!p) log::Error("no preferences store: the player record is neither loaded nor saved");
    return p;
}

void StartOperations::OnCreated() {
    Preferences* store = Store();
    // Written only while the key is absent, so later starts keep the first date.
    if (store && !store->HasKey(kDownloadDateKey)) store->SetString(kDownloadDateKey, Now(world()).Format("yyyyMMdd"));
    LoadData();
    if (!gameData) return;
    // These follow LoadData because they replace loaded values: the session counters restart,
    // while totalSeconds carries on from the record.
    gameData->lastLoginTime = Now(world()).Format("yyyyMMddHHmmss");
    gameData->sessionSeconds = 0;
    gameData->secretButtonClickCount = 0;
}

void StartOperations::LoadData() {
    if (!gameData) return;
    Preferences* store = Store();
    if (store && store->HasKey(kRecordKey)) ReadStored(*store);
    else SetFirstRunValues();
    // Runs after both branches, so stored and first-run values alike are brought into range;
    // without a configuration they stay as they are.
    if (gameConfig) LevelProgression::SanitiseRecord(*gameData, *gameConfig);
}

void StartOperations::ReadStored(Preferences& store) {
    // A value of another kind than text is read as its text, and so kept aside below.
    const std::string text = store.GetText(kRecordKey);
    const std::optional<std::string> backup = store.BackupString(kRecordKey);
    const RecordSerializer serializer(world().types());
    // The backup is passed as the fallback for single members; a null pointer means there is none.
    const RecordReadReport report = serializer.Read(*gameData, text, backup ? &*backup : nullptr);
    if (report.clean()) return;
    KeepUnreadable(store, text);
    if (report.status == ReadStatus::Read) {
        for (const auto& p : report.problems) {
            // Takes the top-level member from the problem's path: "/unlockedWeapons/1" has its
            // second slash at 16, so 15 characters from position 1 give "unlockedWeapons". With no
            // second slash the count is huge and substr runs to the end.
            const std::string member = p.pointer.substr(1, p.pointer.find('/', 1) - 1);
            const bool taken =
                std::find(report.fromFallback.begin(), report.fromFallback.end(), member) != report.fromFallback.end();
            log::Error("player record member " + p.pointer + " cannot be read (" + p.reason + "); " +
                       (taken ? "the backup's value is used" : "it keeps the shipped record's value"));
        }
        return;
    }
    // Reached when the text as a whole could not be read. The first-run values go in first, so a
    // member the backup's read does not set still has a starting value.
    SetFirstRunValues();
    const bool restored = backup && serializer.Read(*gameData, *backup) == ReadStatus::Read;
    log::Error("the stored player record cannot be read (" + report.error +
               "); it is kept under \"GameDatas.bad\" and the game starts " +
               (restored ? "from the backup's record" : "afresh"));
}

void StartOperations::KeepUnreadable(Preferences& store, const std::string& text) {
    // The key holds the latest; the file is never replaced by a later damage.
    store.SetString(kBadRecordKey, text);
    std::string error;
    // An empty path means the file could not be written, with the reason in error; the text is
    // then still under kBadRecordKey.
    const std::filesystem::path kept = store.KeepAside("GameDatas", text, error);
    keptRecordFile_ = kept.string();
    if (kept.empty()) log::Error("the unreadable player record could not be kept in a file: " + error);
    else log::Warn("the unreadable player record is kept in " + kept.filename().string());
}

// Needs a non-null gameData, which LoadData checks. Without a configuration, coins, gems and
// difficulty keep the values the object already holds.
void StartOperations::SetFirstRunValues() {
    GameDatas& d = *gameData;
    d.levelInd = 1;
    d.musicVolume = 0.5f;
    d.soundFXVolume = 1.0f;
    d.soundOn = d.music = d.haptic = d.notification = true;
    if (gameConfig) {
        d.coinCount = gameConfig->dynamicConfig.startCoinCount;
        d.gemCount = gameConfig->dynamicConfig.startGemCount;
        d.dynamicDifficulty = gameConfig->dynamicConfig.minimumDifficulty;
    }
    d.speedProgress = d.staminaProgress = d.accuracyProgress = d.armorProgress = 0;
    d.grenadeCount = 0;
    d.doubleMagazine = false;
    d.lastPlayedLevelInd = 10;
    d.unlockedWeapons.assign(3, false);
    d.randomizeLevel = false;
    d.characterSkinId = 0;
    d.checkinDay = 0;
    d.checkinActivationDate.clear();
    d.checkinActivationEndDate.clear();
    d.multiplyOfferAccepted = false;
    d.sessionSeconds = 0;
    d.totalSeconds = 0;
    d.lastLoginTime.clear();
}

void StartOperations::OnUpdate() {
    if (noticeLeft_ > 0) {
        // Unscaled time lets the notice run out even when game time is slowed or stopped.
        noticeLeft_ -= world().clock().unscaledDeltaTime();
        if (noticeLeft_ <= 0 && saveNotice) saveNotice->SetActive(false);
    }
    if (!gameData) return;
    const float dt = world().clock().deltaTime();
    // Scaled time is used here, so both counters stand still while the time scale is zero.
    gameData->sessionSeconds += dt;
    gameData->totalSeconds += dt;
}

void StartOperations::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void StartOperations::OnApplicationQuit() { SaveData(); }

void StartOperations::SaveData() {
    Preferences* store = Store();
    if (!store || !gameData) return;
    store->SetString(kRecordKey, RecordSerializer(world().types()).Write(*gameData));
    // SetString only changes the store; Save's status decides whether the record counts as saved.
    saveFailed_ = store->Save() != SaveStatus::Saved;
    saveError_ = saveFailed_ ? store->lastError() : "";
    if (!saveFailed_) return;
    // The record stays in memory; the next save point tries again.
    if (saveNotice) {
        saveNotice->SetActive(true);
        // Another failure while the notice is showing restarts the full 4 seconds.
        noticeLeft_ = kNoticeSeconds;
    }
}

void StartOperations::Describe(TypeBuilder<StartOperations>& t) {
    t.Field("gameData", &StartOperations::gameData);
    t.Field("gameConfig", &StartOperations::gameConfig);
    t.Field("saveNotice", &StartOperations::saveNotice);
    t.Op("SaveData", &StartOperations::SaveData);
}

}  // namespace sw
