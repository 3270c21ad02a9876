#pragma once
// Loads the player record once at process start, counts play time, and saves the
// record: when the application is paused or quits, and whenever an operation that pays,
// spends or advances the record calls SaveData. Lives on the persistent GlobalVars object.

#include "core/game_config.h"
#include "core/game_datas.h"
#include "platform/assets/asset_ref.h"
#include "platform/scene/component.h"

namespace sw {

class Preferences;

class StartOperations : public Component {
public:
    static constexpr const char* kRecordKey = "GameDatas";
    static constexpr const char* kBadRecordKey = "GameDatas.bad";
    static constexpr const char* kDownloadDateKey = "DownloadDate";

    AssetRef<GameDatas> gameData;
    AssetRef<GameConfig> gameConfig;

    void OnCreated() override;
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Writes the record's JSON under "GameDatas" and flushes the store to the disk.
    void SaveData();
    // Reads the stored record, or sets the first-run values.
    void LoadData();

    static void Describe(TypeBuilder<StartOperations>& t);

private:
    Preferences* Store() const;
    void SetFirstRunValues();
};

}  // namespace sw
