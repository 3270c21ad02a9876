/*
 * Carries the player record between the preferences store and the gameData asset. OnCreated loads
 * or initialises the record and then resets its session values; OnUpdate adds play time in memory
 * only, so that time reaches the store when SaveData runs. Without a store the game still runs on
 * first-run values, and without gameData the record steps are skipped.
 */
#include "core/start_operations.h"

#include "core/level_progression.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"

namespace sw {

namespace {
// A registered Calendar service decides the time; the system clock is only the fallback.
LocalDateTime Now(World& w) {
    if (const Calendar* c = w.GetService<Calendar>()) return c->Now();
    return SystemCalendar().Now();
}
}  // namespace

// May return nullptr, so callers must test the result; the error is logged on each such call.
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
    // Must follow LoadData, whose first-run path clears lastLoginTime and whose read fills the
    // same record.
    gameData->lastLoginTime = Now(world()).Format("yyyyMMddHHmmss");
    gameData->sessionSeconds = 0;
    gameData->secretButtonClickCount = 0;
}

void StartOperations::LoadData() {
    if (!gameData) return;
    Preferences* store = Store();
    if (store && store->HasKey(kRecordKey)) {
        const std::string text = store->GetString(kRecordKey);
        RecordSerializer serializer(world().types());
        if (serializer.Read(*gameData, text) == ReadStatus::Read) {
            // The stored indices may have been saved against a different level or skin list.
            if (gameConfig) LevelProgression::SanitiseRecord(*gameData, *gameConfig);
            return;
        }
        // Keep the unreadable text rather than letting the next save overwrite it.
        store->SetString(kBadRecordKey, text);
        log::Error("the stored player record cannot be read; it is kept under \"GameDatas.bad\" and the game starts afresh");
    }
    SetFirstRunValues();
    // Needed for a fresh record too: it extends characterUnlocks to one flag per skin.
    if (gameConfig) LevelProgression::SanitiseRecord(*gameData, *gameConfig);
}

// Assigns field by field on the existing record, so a field not listed here keeps the value it
// had. Without a configuration that also holds for coins, gems and dynamicDifficulty.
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
    if (!gameData) return;
    const float dt = world().clock().deltaTime();
    gameData->sessionSeconds += dt;
    gameData->totalSeconds += dt;
}

void StartOperations::OnApplicationPause(bool paused) {
    // Saves on entering the pause only; resuming writes nothing.
    if (paused) SaveData();
}

void StartOperations::OnApplicationQuit() { SaveData(); }

void StartOperations::SaveData() {
    Preferences* store = Store();
    if (!store || !gameData) return;
    store->SetString(kRecordKey, RecordSerializer(world().types()).Write(*gameData));
    store->Save();
}

void StartOperations::Describe(TypeBuilder<StartOperations>& t) {
    t.Field("gameData", &StartOperations::gameData);
    t.Field("gameConfig", &StartOperations::gameConfig);
    t.Op("SaveData", &StartOperations::SaveData);
}

}  // namespace sw
