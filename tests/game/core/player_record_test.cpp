// The player record's stored form, and bringing a stored record's indices into range.

#include <gtest/gtest.h>

#include "core/game_config.h"
#include "core/game_datas.h"
#include "core/level_progression.h"
#include "platform/reflect/type_registry.h"
#include "platform/services/record_serializer.h"

namespace sw {
namespace {

class PlayerRecordTest : public ::testing::Test {
protected:
    PlayerRecordTest() { RegisterConfigTypes(types); }
    TypeRegistry types;
    // Must stay below types: members are built in declaration order, and this initialiser refers
    // to the registry. The constructor body registers the config types afterwards, before a test
    // writes or reads a record.
    RecordSerializer serializer{types};
};

TEST_F(PlayerRecordTest, StoredFormHasEveryFieldInOrderWithUnlockObjects) {
    GameDatas d;
    d.unlockedWeapons = {false, false, false};
    d.characterUnlocks = {characterUnlocks{true}, characterUnlocks{false}};
    const std::string json = serializer.Write(d);
    const char* order[] = {"coinCount", "gemCount", "soundOn", "haptic", "music", "notification", "musicVolume",
                           "soundFXVolume", "dynamicDifficulty", "levelInd", "lastPlayedLevelInd", "unlockedWeapons",
                           "randomizeLevel", "checkinDay", "checkinActivationDate", "checkinActivationEndDate",
                           "multiplyOfferAccepted", "characterSkinId", "characterUnlocks", "speedProgress",
                           "staminaProgress", "accuracyProgress", "armorProgress", "grenadeCount", "doubleMagazine",
                           "totalSeconds", "sessionSeconds", "levelGameOverSeconds", "levelCompletedSeconds",
                           "lastLoginTime", "secretButtonClickCount"};
    size_t at = 0;
    for (const char* name : order) {
        // The search includes both quotes and the colon, so "music" cannot match inside
        // "musicVolume", nor "levelInd" inside "lastPlayedLevelInd". Each key must then start
        // after the previous one, which checks the order as well as the presence.
        size_t pos = json.find("\"" + std::string(name) + "\":");
        ASSERT_NE(pos, std::string::npos) << name;
        EXPECT_GT(pos, at) << name << " out of order";
        at = pos;
    }
    EXPECT_NE(json.find(R"("unlockedWeapons":[false,false,false])"), std::string::npos);
    EXPECT_NE(json.find(R"("characterUnlocks":[{"unlocked":true},{"unlocked":false}])"), std::string::npos);
    // The record was never given a volume, so this is the default, and it shows that a whole float
    // keeps its decimal part.
    EXPECT_NE(json.find(R"("musicVolume":1.0)"), std::string::npos);
}

TEST_F(PlayerRecordTest, OlderRecordLoadsAndIsBroughtIntoRange) {
    GameConfig config;
    config.levelOrder = {1, 2, 4, 6, 7};
    config.dynamicConfig.characterInfos.resize(4);
    GameDatas d;
    d.coinCount = 100;
    // Differs from the default of 1.0, so the later check can tell a value left alone by Read from
    // one reset to its default.
    d.musicVolume = 0.5f;
    // An older version's record: fewer members, fewer skins, progress past today's levels.
    ASSERT_EQ(serializer.Read(d, R"({"coinCount":250,"levelInd":9,"characterSkinId":6,"characterUnlocks":[{"unlocked":true}]})"),
              ReadStatus::Read);
    // Five levels bring levelInd 9 down to 5, the last one. Skin 6 is outside the four known skins
    // and falls back to 0, not to the last index 3. The unlock list grows from one entry to four,
    // keeping the stored entry and adding locked ones.
    LevelProgression::SanitiseRecord(d, config);
    EXPECT_EQ(d.coinCount, 250);
    EXPECT_EQ(d.musicVolume, 0.5f);  // missing: kept
    EXPECT_EQ(d.levelInd, 5);
    EXPECT_EQ(d.characterSkinId, 0);
    ASSERT_EQ(d.characterUnlocks.size(), 4u);
    EXPECT_TRUE(d.characterUnlocks[0].unlocked);
    EXPECT_FALSE(d.characterUnlocks[3].unlocked);
}

}  // namespace
}  // namespace sw
