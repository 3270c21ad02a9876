#pragma once
// The static configuration (the "Config/GameConfig" asset) and its sub-records. The game
// only reads it; its tunable part is `dynamicConfig`.

#include <string>
#include <vector>

#include "core/game_enums.h"
#include "platform/render/render_types.h"
#include "platform/reflect/type_builder.h"

namespace sw {

// Per skin: its price and which upgrades are full at once for it.
struct characterInfos {
    int price = 0;
    bool speedFree = false;
    bool staminaFree = false;
    bool accuracyFree = false;
    bool armorFree = false;
    static void Describe(TypeBuilder<characterInfos>& t);
};

// One day of the daily check-in.
struct checkinDay {
    std::string name;
    int coinCount = 0;
    int grenadeCount = 0;
    static void Describe(TypeBuilder<checkinDay>& t);
};

// A weapon kind with its numbers.
struct WpType {
    WpTypeName weapon = WpTypeName::Pistol1;
    int damage = 0;
    int capacity = 0;
    static void Describe(TypeBuilder<WpType>& t);
};

struct WeaponsSetup {
    std::string name;
    WpType playerWeapon;
    static void Describe(TypeBuilder<WeaponsSetup>& t);
};

// One difficulty step.
struct DifficultySetup {
    int enemyMaxMissChance = 3;
    float damageMultiplayer = 0.5f;
    float enemyMinHealth = 0;
    float enemyMaxHealth = 0;
    int enemyMaxArmourCount = 0;
    int maximumEnemyInScene = 2;
    float zombieMinHealth = 0;
    float zombieMaxHealth = 0;
    int maximumZombieInScene = 2;
    static void Describe(TypeBuilder<DifficultySetup>& t);
};

struct DynamicConfig {
    std::string gameName;
    int startCoinCount = 0;
    int startGemCount = 0;
    int minimumDifficulty = 0;
    std::string gameAndroidStoreLink;
    std::string gameIOSStoreLink;
    std::string privacyPolicyURL;
    std::string termsAndConditionsURL;
    std::vector<sw::characterInfos> characterInfos;
    int speedCoinCount = 0;
    int staminaCoinCount = 0;
    int accuracyCoinCount = 0;
    int armorCoinCount = 0;
    float speedDowner = 0;
    float staminaDowner = 0;
    float staminaGetHitDivider = 0;
    float staminaDeadDivider = 0;
    float accuracySingleShotDowner = 0;
    float accuracyLoopShotDowner = 0;
    std::vector<checkinDay> checkinDays;
    int TargetKilledCC = 0;
    int LevelCompletedCC = 0;
    int LevelCompletedGC = 0;
    int LevelFailedCC = 0;
    int LevelFailedGC = 0;
    static void Describe(TypeBuilder<DynamicConfig>& t);
};

struct GameConfig {
    Publisher publisher = Publisher::NoPublisher;
    GamePlayJoysticMode gamePlayJoysticMode = GamePlayJoysticMode::Drag;
    // Rendering quality presets per scene; element 2 is the one applied.
    std::vector<QualitySettings> splashRPs;
    std::vector<QualitySettings> menuRPs;
    std::vector<QualitySettings> gamePlayRPs;
    std::vector<DifficultySetup> difficultySetups;
    float playerShootVolume = 1, playerReloadVolume = 1, playerShellVolume = 1;
    float enemyShootVolume = 1, enemyReloadVolume = 1, enemyShellVolume = 1;
    float sideKickShootVolume = 1, sideKickReloadVolume = 1, sideKickShellVolume = 1;
    float slowMoPitch = 1;
    int minRandomLevelStart = 1;
    int minUpdateRequestLevelInd = 0;
    std::vector<int> levelOrder;
    std::vector<WeaponsSetup> levelWeapons;
    // Identifiers of the outside services; kept here as settings, never logged.
    std::string attributionId;
    std::string advertisingId;
    DynamicConfig dynamicConfigLocal;
    DynamicConfig dynamicConfig;
    static void Describe(TypeBuilder<GameConfig>& t);
    // The rule beyond the fields' types: the order lists at least one level.
    static std::optional<RecordProblem> Check(const GameConfig& config);
    // The JSON pointer of levelOrder[index] in the configuration's file, for errors.
    static std::string LevelOrderPointer(size_t index);
};

// Registers every configuration record.
void RegisterConfigTypes(TypeRegistry& types);

}  // namespace sw
