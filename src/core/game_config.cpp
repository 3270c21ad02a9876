/*
 * Gives the configuration records their reflection descriptions and registers them, together with
 * the player record, in a TypeRegistry. Each Describe pairs string keys with members; the records
 * nest, with GameConfig at the top holding the difficulty steps, the level weapons and two
 * DynamicConfig blocks. GameConfig also carries a check that rejects an empty level order, and a
 * helper that points at one entry of that order for error messages.
 */
#include "core/game_config.h"

#include "core/game_datas.h"
#include "platform/reflect/type_registry.h"

namespace sw {

void characterInfos::Describe(TypeBuilder<characterInfos>& t) {
    // The keys are plain strings, separate from the C++ names: renaming a member leaves its key as
    // it was, while editing the string changes the name the field is described under.
    t.Field("price", &characterInfos::price);
    t.Field("speedFree", &characterInfos::speedFree);
    t.Field("staminaFree", &characterInfos::staminaFree);
    t.Field("accuracyFree", &characterInfos::accuracyFree);
    t.Field("armorFree", &characterInfos::armorFree);
}

void checkinDay::Describe(TypeBuilder<checkinDay>& t) {
    t.Field("name", &checkinDay::name);
    t.Field("coinCount", &checkinDay::coinCount);
    t.Field("grenadeCount", &checkinDay::grenadeCount);
}

void WpType::Describe(TypeBuilder<WpType>& t) {
    t.Field("weapon", &WpType::weapon);
    t.Field("damage", &WpType::damage);
    t.Field("capacity", &WpType::capacity);
}

void WeaponsSetup::Describe(TypeBuilder<WeaponsSetup>& t) {
    t.Field("name", &WeaponsSetup::name);
    t.Field("playerWeapon", &WeaponsSetup::playerWeapon);
}

// A step carries no number of its own: its position in difficultySetups is its difficulty index,
// so reordering the list changes what a stored dynamicDifficulty leads to.
void DifficultySetup::Describe(TypeBuilder<DifficultySetup>& t) {
    t.Field("enemyMaxMissChance", &DifficultySetup::enemyMaxMissChance);
    t.Field("damageMultiplayer", &DifficultySetup::damageMultiplayer);
    t.Field("enemyMinHealth", &DifficultySetup::enemyMinHealth);
    t.Field("enemyMaxHealth", &DifficultySetup::enemyMaxHealth);
    t.Field("enemyMaxArmourCount", &DifficultySetup::enemyMaxArmourCount);
    t.Field("maximumEnemyInScene", &DifficultySetup::maximumEnemyInScene);
    t.Field("zombieMinHealth", &DifficultySetup::zombieMinHealth);
    t.Field("zombieMaxHealth", &DifficultySetup::zombieMaxHealth);
    t.Field("maximumZombieInScene", &DifficultySetup::maximumZombieInScene);
}

void DynamicConfig::Describe(TypeBuilder<DynamicConfig>& t) {
    t.Field("gameName", &DynamicConfig::gameName);
    t.Field("startCoinCount", &DynamicConfig::startCoinCount);
    t.Field("startGemCount", &DynamicConfig::startGemCount);
    // Lower bound that LevelProgression puts on dynamicDifficulty: with 2 here, a result of 0
    // becomes 2.
    t.Field("minimumDifficulty", &DynamicConfig::minimumDifficulty);
    t.Field("gameAndroidStoreLink", &DynamicConfig::gameAndroidStoreLink);
    t.Field("gameIOSStoreLink", &DynamicConfig::gameIOSStoreLink);
    t.Field("privacyPolicyURL", &DynamicConfig::privacyPolicyURL);
    t.Field("termsAndConditionsURL", &DynamicConfig::termsAndConditionsURL);
    // Member and type share a name, so the header writes the element type as sw::characterInfos.
    // The list's length is also the number of skins: with 4 entries SanitiseRecord accepts
    // characterSkinId 0 to 3.
    t.Field("characterInfos", &DynamicConfig::characterInfos);
    t.Field("speedCoinCount", &DynamicConfig::speedCoinCount);
    t.Field("staminaCoinCount", &DynamicConfig::staminaCoinCount);
    t.Field("accuracyCoinCount", &DynamicConfig::accuracyCoinCount);
    t.Field("armorCoinCount", &DynamicConfig::armorCoinCount);
    t.Field("speedDowner", &DynamicConfig::speedDowner);
    t.Field("staminaDowner", &DynamicConfig::staminaDowner);
    t.Field("staminaGetHitDivider", &DynamicConfig::staminaGetHitDivider);
    t.Field("staminaDeadDivider", &DynamicConfig::staminaDeadDivider);
    t.Field("accuracySingleShotDowner", &DynamicConfig::accuracySingleShotDowner);
    t.Field("accuracyLoopShotDowner", &DynamicConfig::accuracyLoopShotDowner);
    t.Field("checkinDays", &DynamicConfig::checkinDays);
    t.Field("TargetKilledCC", &DynamicConfig::TargetKilledCC);
    t.Field("LevelCompletedCC", &DynamicConfig::LevelCompletedCC);
    t.Field("LevelCompletedGC", &DynamicConfig::LevelCompletedGC);
    t.Field("LevelFailedCC", &DynamicConfig::LevelFailedCC);
    t.Field("LevelFailedGC", &DynamicConfig::LevelFailedGC);
}

void GameConfig::Describe(TypeBuilder<GameConfig>& t) {
    t.Field("publisher", &GameConfig::publisher);
    t.Field("gamePlayJoysticMode", &GameConfig::gamePlayJoysticMode);
    t.Field("splashRPs", &GameConfig::splashRPs);
    t.Field("menuRPs", &GameConfig::menuRPs);
    t.Field("gamePlayRPs", &GameConfig::gamePlayRPs);
    t.Field("difficultySetups", &GameConfig::difficultySetups);
    t.Field("playerShootVolume", &GameConfig::playerShootVolume);
    t.Field("playerReloadVolume", &GameConfig::playerReloadVolume);
    t.Field("playerShellVolume", &GameConfig::playerShellVolume);
    t.Field("enemyShootVolume", &GameConfig::enemyShootVolume);
    t.Field("enemyReloadVolume", &GameConfig::enemyReloadVolume);
    t.Field("enemyShellVolume", &GameConfig::enemyShellVolume);
    t.Field("sideKickShootVolume", &GameConfig::sideKickShootVolume);
    t.Field("sideKickReloadVolume", &GameConfig::sideKickReloadVolume);
    t.Field("sideKickShellVolume", &GameConfig::sideKickShellVolume);
    t.Field("slowMoPitch", &GameConfig::slowMoPitch);
    // DrawRandomLevel clamps this into the level range, so 0 acts as 1 and a value past the last
    // level acts as the last level.
    t.Field("minRandomLevelStart", &GameConfig::minRandomLevelStart);
    t.Field("minUpdateRequestLevelInd", &GameConfig::minUpdateRequestLevelInd);
    // Levels are counted from 1 by position, and the entry is the template number: with 5, 2 here,
    // level 1 names Levels/Level5.
    t.Field("levelOrder", &GameConfig::levelOrder);
    t.Field("levelWeapons", &GameConfig::levelWeapons);
    t.Field("attributionId", &GameConfig::attributionId);
    t.Field("advertisingId", &GameConfig::advertisingId);
    t.Field("dynamicConfigLocal", &GameConfig::dynamicConfigLocal);
    // LevelProgression reads its skins and minimum difficulty from this block, not from
    // dynamicConfigLocal.
    t.Field("dynamicConfig", &GameConfig::dynamicConfig);
    t.Check(&GameConfig::Check);
}

std::optional<RecordProblem> GameConfig::Check(const GameConfig& config) {
    // Without a level the game has nothing to start.
    if (config.levelOrder.empty()) return RecordProblem{"/levelOrder", "the level order lists no level"};
    return std::nullopt;
}

// The index counts from 0, so level 3 is index 2 and gives /value/levelOrder/2. The key is spelled
// out here, in Check and in Describe, and the three must change together.
std::string GameConfig::LevelOrderPointer(size_t index) { return "/value/levelOrder/" + std::to_string(index); }

void RegisterConfigTypes(TypeRegistry& types) {
    RegisterGameEnums(types);
    // Records go in after the ones they contain: characterUnlocks before GameDatas, WpType before
    // WeaponsSetup, and GameConfig last because it holds DifficultySetup, WeaponsSetup and
    // DynamicConfig.
    types.RegisterRecord<characterUnlocks>("characterUnlocks");
    types.RegisterRecord<GameDatas>("GameDatas");
    types.RegisterRecord<characterInfos>("characterInfos");
    types.RegisterRecord<checkinDay>("checkinDay");
    types.RegisterRecord<WpType>("WpType");
    types.RegisterRecord<WeaponsSetup>("WeaponsSetup");
    types.RegisterRecord<DifficultySetup>("DifficultySetup");
    types.RegisterRecord<DynamicConfig>("DynamicConfig");
    types.RegisterRecord<GameConfig>("GameConfig");
}

}  // namespace sw
