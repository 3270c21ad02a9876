#pragma once
// Loads the player record once at process start, counts play time, and saves the
// record: when the application is paused or quits, and whenever an operation that pays,
// spends or advances the record calls SaveData. Lives on the persistent GlobalVars object.
// A save that fails shows the player "progress could not be saved" for a few seconds and
// is tried again at the next save point. A stored record that cannot be read whole is
// never lost: its text is kept in a file of its own beside the store (and under
// "GameDatas.bad"), and each member that cannot be read takes the backup's value.

#include "core/game_config.h"
#include "core/game_datas.h"
#include "platform/assets/asset_ref.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace sw {

class Preferences;

class StartOperations : public Component {
public:
    static constexpr const char* kRecordKey = "GameDatas";
    static constexpr const char* kBadRecordKey = "GameDatas.bad";
    static constexpr const char* kDownloadDateKey = "DownloadDate";

    AssetRef<GameDatas> gameData;
    AssetRef<GameConfig> gameConfig;
    Ref<Object> saveNotice;  // shown for a while after a failed save (optional)

    void OnCreated() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Writes the record's JSON under "GameDatas" and flushes the store to the disk; a
    // failure is shown to the player and kept in lastSaveFailed().
    void SaveData();
    // Reads the stored record, or sets the first-run values.
    void LoadData();

    // True when the latest save failed; lastSaveError() says why (the OS reason).
    bool lastSaveFailed() const { return saveFailed_; }
    const std::string& lastSaveError() const { return saveError_; }
    // The file the latest unreadable record was kept in ("" when none was).
    const std::string& keptRecordFile() const { return keptRecordFile_; }

    static void Describe(TypeBuilder<StartOperations>& t);

private:
    Preferences* Store() const;
    void SetFirstRunValues();
    void ReadStored(Preferences& store);
    void KeepUnreadable(Preferences& store, const std::string& text);

    bool saveFailed_ = false;
    std::string saveError_;
    std::string keptRecordFile_;
    float noticeLeft_ = 0;  // [s, unscaled]
};

}  // namespace sw
