// Start-up and saving of the player record: first run, later runs, damaged records,
// play time under slow motion, and saves on pause and quit only.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/game_types.h"
#include "core/start_operations.h"
#include "core/utilitiess.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"
#include "platform/assets/asset_database.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "support/world_runner.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Runs the start-up component against a real preferences directory, with each Start call standing
// for one launch of the game. The fixture owns the directory and an in-memory configuration, while
// a Run owns the world of one launch and shares the player record that launch fills. A test seeds
// the store if it needs to, calls Start, then checks the record, the texts kept aside and what a
// newly opened Preferences reads back from disk. Seeding has to come before Start, because the
// record is loaded while the component is being created.
class StartOperationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep test processes that run side by side from
        // sharing a store.
        dir = fs::temp_directory_path() / ("sw-start-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A store left behind under the same name would turn a first run into a later one.
        fs::remove_all(dir);
        config->levelOrder = {1, 2, 4, 6, 7};
        // 100 coins and 5 gems mark a fresh start: tests that expect a fallback to first-run
        // values look for these numbers.
        config->dynamicConfig.startCoinCount = 100;
        config->dynamicConfig.startGemCount = 5;
        config->dynamicConfig.minimumDifficulty = 1;
        config->dynamicConfig.characterInfos.resize(4);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One process run: a world with the store and a clock at `now`, and StartOperations created.
    struct Run {
        std::unique_ptr<World> world;
        // Points into `world`, so it is valid only as long as this Run keeps the world alive.
        StartOperations* start = nullptr;
        std::shared_ptr<GameDatas> data = std::make_shared<GameDatas>();
    };
    // With assets, the world reads them and the record and configuration are the shipped ones.
    Run Start(LocalDateTime now, const fs::path& assets = {}) {
        Run r;
        r.world = std::make_unique<World>(WorldOptions{assets});
        RenderSystem::RegisterTypes(r.world->types());  // the configuration's quality presets
        RegisterGameTypes(r.world->types());
        // Opened on the fixture's directory, so a second Start in the same test sees what the
        // first one saved.
        r.world->SetService(std::make_unique<Preferences>(dir));
        r.world->SetService<Calendar>(std::make_unique<FixedCalendar>(now));
        Object* o = r.world->CreateObject("GlobalVars");
        // The object stays inactive until gameConfig and gameData are assigned, since creation on
        // activation already reads the configuration and fills the record.
        o->SetActive(false);
        r.start = o->AddComponent<StartOperations>();
        if (!assets.empty()) {
            // Replaces the default record, so that r.data is the very object the component works
            // on.
            r.data = r.world->assets().Load<GameDatas>("GameDatas");
            r.start->gameConfig = AssetRef<GameConfig>("Config/GameConfig", r.world->assets().Load<GameConfig>("Config/GameConfig"));
        } else {
            r.start->gameConfig = AssetRef<GameConfig>("Config/GameConfig", config);
        }
        r.start->gameData = AssetRef<GameDatas>("GameDatas", r.data);
        o->SetActive(true);  // created now
        return r;
    }

    fs::path dir;
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    LocalDateTime day1{2026, 12, 23, 9, 30, 5, 0};
    LocalDateTime day2{2026, 12, 25, 18, 0, 0, 0};
};

TEST_F(StartOperationsTest, FirstRunSetsFirstRunValuesAndALaterRunKeepsTheDownloadDate) {
    {
        Run r = Start(day1);
        const GameDatas& d = *r.data;
        EXPECT_EQ(d.coinCount, 100);
        EXPECT_EQ(d.gemCount, 5);
        EXPECT_EQ(d.levelInd, 1);
        EXPECT_EQ(d.dynamicDifficulty, 1);
        EXPECT_EQ(d.musicVolume, 0.5f);
        EXPECT_EQ(d.soundFXVolume, 1.0f);
        EXPECT_TRUE(d.soundOn && d.music && d.haptic && d.notification);
        EXPECT_EQ(d.lastPlayedLevelInd, 10);
        EXPECT_EQ(d.unlockedWeapons, std::vector<bool>(3, false));
        // day1 written as yyyyMMddHHmmss, so 09:30:05 keeps its leading zeros.
        EXPECT_EQ(d.lastLoginTime, "20261223093005");
        r.data->coinCount = 180;
        // The test never calls SaveData itself; quitting is what brings the 180 coins to disk.
        r.world->SendApplicationQuit();
    }
    // The first world is gone and this Run has a new GameDatas, so 180 can only come from the
    // store.
    Run r = Start(day2);
    EXPECT_EQ(r.data->coinCount, 180);
    EXPECT_EQ(r.data->lastLoginTime, "20261225180000");
    EXPECT_EQ(r.world->GetService<Preferences>()->GetString(StartOperations::kDownloadDateKey), "20261223");
}

TEST_F(StartOperationsTest, PauseSavesResumeDoesNot) {
    Run r = Start(day1);
    Preferences& store = *r.world->GetService<Preferences>();
    EXPECT_FALSE(store.HasKey(StartOperations::kRecordKey));  // nothing saved yet
    r.data->gemCount = 42;
    r.world->SendApplicationPause(true);
    // A second Preferences reads the directory afresh, which shows that the value reached the disk
    // and not just the world's own store.
    EXPECT_NE(Preferences(dir).GetString(StartOperations::kRecordKey).find("\"gemCount\":42"), std::string::npos);
    r.data->gemCount = 43;
    r.world->SendApplicationPause(false);
    // Still 42 although the record in memory says 43: resuming wrote nothing.
    EXPECT_NE(Preferences(dir).GetString(StartOperations::kRecordKey).find("\"gemCount\":42"), std::string::npos);
}

TEST_F(StartOperationsTest, DamagedRecordIsKeptAsideAndTheGameStartsAfresh) {
    {
        Preferences store(dir);
        store.SetString(StartOperations::kRecordKey, "{\"coinCount\":12");  // cut off
        store.Save();
    }
    // Has to exist before Start, because the message is logged while the record is loaded.
    log::LogCapture capture;
    Run r = Start(day1);
    EXPECT_EQ(r.data->coinCount, 100);
    EXPECT_EQ(r.world->GetService<Preferences>()->GetString(StartOperations::kBadRecordKey), "{\"coinCount\":12");
    EXPECT_EQ(capture.Count("GameDatas.bad"), 1);
    // The damaged text stays under its own key, so a save may now put a good record under the
    // normal one.
    r.start->SaveData();
    EXPECT_NE(Preferences(dir).GetString(StartOperations::kRecordKey).find("\"coinCount\":100"), std::string::npos);
}

// Stores two saves in a row: the backup then holds `older`, the store `newer`.
void StoreTwoRecords(const fs::path& dir, const std::string& older, const std::string& newer) {
    Preferences store(dir);
    store.SetString(StartOperations::kRecordKey, older);
    ASSERT_EQ(store.Save(), SaveStatus::Saved);
    store.SetString(StartOperations::kRecordKey, newer);
    ASSERT_EQ(store.Save(), SaveStatus::Saved);
}

// The files beside the store that keep an unreadable record, with their texts.
std::vector<std::string> KeptRecords(const fs::path& dir) {
    std::vector<std::string> out;
    // rfind with position 0 matches only at the start of the name, so this is a prefix test. The
    // directory must exist, or the iterator throws.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(std::string(Preferences::kFileName) + ".GameDatas-", 0) == 0) {
            std::ifstream in(e.path());
            out.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    // Directory order is unspecified; sorting makes the result comparable with a fixed list.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(StartOperationsTest, AMemberThatCannotBeReadTakesTheBackupsValueAndTheWholeTextIsKeptAside) {
    // Each row: the record in the store; the coins and level it loads as.
    struct Row {
        std::string stored;
        int coins;
        int level;
    };
    const std::string older = R"({"coinCount":250,"gemCount":3,"levelInd":4})";
    // Row 1 has text where coins belong, so the backup's 250 is used. In row 2 the level is 2^40,
    // too large for a 32-bit int, so the backup's 4 is used. In row 3 neither null nor true counts
    // as a number, so both come from the backup. Gems are 7 in each row but 3 in the backup, which
    // shows that readable members still come from the newer record.
    const std::vector<Row> rows = {
        {R"({"coinCount":"lots","gemCount":7,"levelInd":2})", 250, 2},
        {R"({"coinCount":300,"gemCount":7,"levelInd":1099511627776})", 300, 4},
        {R"({"coinCount":null,"gemCount":7,"levelInd":true})", 250, 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stored);
        // Without this, the text kept aside for the previous row would also turn up in
        // KeptRecords.
        fs::remove_all(dir);
        StoreTwoRecords(dir, older, row.stored);
        log::LogCapture capture;
        Run r = Start(day1);
        EXPECT_EQ(r.data->coinCount, row.coins);
        EXPECT_EQ(r.data->gemCount, 7);
        EXPECT_EQ(r.data->levelInd, row.level);
        // At least one and not exactly one, since the third row has two unreadable members.
        EXPECT_GE(capture.Count("the backup's value is used"), 1);
        EXPECT_EQ(r.world->GetService<Preferences>()->GetString(StartOperations::kBadRecordKey), row.stored);
        EXPECT_EQ(KeptRecords(dir), std::vector<std::string>{row.stored});
        // Later saves rotate the backup; the text kept aside stays.
        r.start->SaveData();
        // Each save moves the previous store into the backup, so after two saves the damaged text
        // has left both and survives only in the file kept aside.
        r.start->SaveData();
        EXPECT_EQ(KeptRecords(dir), std::vector<std::string>{row.stored});
    }
}

TEST_F(StartOperationsTest, ARecordStoredAsANumberIsKeptAsideNotLost) {
    {
        Preferences store(dir);
        // The key exists but holds an integer entry; it is expected to be kept aside as the
        // decimal text "42".
        store.SetInt(StartOperations::kRecordKey, 42);
        ASSERT_EQ(store.Save(), SaveStatus::Saved);
    }
    Run r = Start(day1);
    EXPECT_EQ(r.data->coinCount, 100);  // afresh
    EXPECT_EQ(r.world->GetService<Preferences>()->GetString(StartOperations::kBadRecordKey), "42");
    EXPECT_EQ(KeptRecords(dir), std::vector<std::string>{"42"});
}

TEST_F(StartOperationsTest, AnUnreadableRecordStartsFromTheBackupsRecordWhenItIsGood) {
    // The newer text is cut off, so no single member can be rescued and the whole backup stands
    // in. In the damaged-record test above only one save was made, so there was no earlier record
    // to fall back on.
    StoreTwoRecords(dir, R"({"coinCount":250,"levelInd":3})", "{\"coinCount\":12");
    Run r = Start(day1);
    EXPECT_EQ(r.data->coinCount, 250);
    EXPECT_EQ(r.data->levelInd, 3);
    EXPECT_EQ(r.data->musicVolume, 0.5f);  // a first run's where the backup says nothing
    EXPECT_EQ(KeptRecords(dir), std::vector<std::string>{"{\"coinCount\":12"});
}

// Negative counts rise to 0 (-5 and -1 here), and the largest 32-bit int loads without wrapping.
// Progress is not limited to 1: 1.5 is kept.
TEST_F(StartOperationsTest, CurrenciesAndCountersSaturateAndProgressValuesStay) {
    {
        Preferences store(dir);
        store.SetString(StartOperations::kRecordKey,
                        R"({"coinCount":-5,"gemCount":2147483647,"grenadeCount":-1,"accuracyProgress":1.5})");
        ASSERT_EQ(store.Save(), SaveStatus::Saved);
    }
    Run r = Start(day1);
    EXPECT_EQ(r.data->coinCount, 0);
    EXPECT_EQ(r.data->gemCount, 2147483647);
    EXPECT_EQ(r.data->grenadeCount, 0);
    EXPECT_EQ(r.data->accuracyProgress, 1.5f);
}

TEST_F(StartOperationsTest, AFailedSaveIsShownToThePlayerAndTriedAgainAtTheNextSavePoint) {
    Run r = Start(day1);
    Object* notice = r.world->CreateObject("Notice");
    // Starts hidden, so finding it active later can only be the work of the failed save.
    notice->SetActive(false);
    r.start->saveNotice = notice;
    // A directory where the store's temporary file belongs makes writing fail. The entry inside it
    // matters too: a directory that is not empty cannot be removed or replaced like a plain file.
    const fs::path blocker = dir / (std::string(Preferences::kFileName) + ".tmp");
    fs::create_directories(blocker / "x");
    r.data->coinCount = 777;
    r.start->SaveData();
    EXPECT_TRUE(r.start->lastSaveFailed());
    EXPECT_NE(r.start->lastSaveError().find("Is a directory"), std::string::npos) << r.start->lastSaveError();
    EXPECT_TRUE(notice->activeSelf());
    // The notice hides itself after a while; 4.5 seconds is enough for that.
    testing::RunSeconds(*r.world, 4.5);
    EXPECT_FALSE(notice->activeSelf());
    fs::remove_all(blocker);
    // The record in memory kept its 777 coins through the failure, so this save needs no new
    // change to write them.
    r.world->SendApplicationPause(true);  // the next save point
    EXPECT_FALSE(r.start->lastSaveFailed());
    EXPECT_NE(Preferences(dir).GetString(StartOperations::kRecordKey).find("\"coinCount\":777"), std::string::npos);
}

TEST_F(StartOperationsTest, TheShippedRecordHoldsAFirstRunsValuesSoMissingMembersKeepThem) {
    // A run with no store, and one whose stored record has no members at all.
    auto load = [this](bool withEmptyRecord) {
        fs::remove_all(dir);
        if (withEmptyRecord) {
            Preferences store(dir);
            store.SetString(StartOperations::kRecordKey, "{}");
            store.Save();
        }
        Run r = Start(day1, STORMWALK_ASSETS_DIR);
        return RecordSerializer(r.world->types()).Write(*r.data);
    };
    // A difference here means that the shipped record and the first-run set-up disagree on some
    // value.
    EXPECT_EQ(load(true), load(false));
}

TEST_F(StartOperationsTest, PlayTimeFollowsScaledTime) {
    Run r = Start(day1);
    // Starting from 10 separates the two counters: the session gets 1 + 0.3 = 1.3 seconds and the
    // total becomes 11.3.
    r.data->totalSeconds = 10;
    testing::RunSeconds(*r.world, 1.0);
    r.world->clock().SetTimeScale(0.3f);
    testing::RunSeconds(*r.world, 1.0);
    EXPECT_NEAR(r.data->sessionSeconds, 1.3f, 0.02f);
    EXPECT_NEAR(r.data->totalSeconds, 11.3f, 0.02f);
}

TEST(UtilitiessTest, KnownValues) {
    // Height is ignored: the first pair differs only in y and gives 0, the second gives sqrt(3*3 +
    // 4*4) = 5 despite the 9 in y.
    EXPECT_FLOAT_EQ(Utilitiess::Distance({1, 5, 2}, {1, -3, 2}), 0.0f);
    EXPECT_FLOAT_EQ(Utilitiess::Distance({0, 0, 0}, {3, 9, 4}), 5.0f);
    // Angles are in degrees and not negative: straight down is 270, not -90.
    EXPECT_FLOAT_EQ(Utilitiess::GetAngleFromVectorFloat({0, -1, 0}), 270.0f);
    EXPECT_FLOAT_EQ(Utilitiess::GetAngleFromVectorFloat({1, 0, 0}), 0.0f);
    // A vector this short counts as having no direction and gives 0, where a longer one pointing
    // up would give 90.
    EXPECT_FLOAT_EQ(Utilitiess::GetAngleFromVectorFloat({0, 1e-6f, 0}), 0.0f);
    EXPECT_NEAR(Utilitiess::GetAngleFromVectorFloat({-1, 1, 0}), 135.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Utilitiess::Coserp(0, 10, 0), 0.0f);
    EXPECT_NEAR(Utilitiess::Coserp(0, 10, 1), 10.0f, 1e-5f);
    // The curve starts slowly: halfway, 1 - cos(45 degrees) is about 0.293, so the result is about
    // 2.93 and not 5.
    EXPECT_NEAR(Utilitiess::Coserp(0, 10, 0.5f), 10.0f * (1.0f - std::cos(math::kPi / 4)), 1e-4f);
    EXPECT_FLOAT_EQ(Utilitiess::Coserp(0, 10, 3), 10.0f);  // t clamped
}

TEST(CalendarTest, FormatsParsesAndCarries) {
    LocalDateTime t{2026, 12, 31, 23, 59, 30, 7};
    EXPECT_EQ(t.Format("yyyyMMdd"), "20261231");
    EXPECT_EQ(t.Format("yyyyMMddHHmmssfff"), "20261231235930007");
    // One minute after 23:59:30 on the last day of the year carries through hour, day, month and
    // year; the seconds stay at 30.
    EXPECT_EQ(t.PlusMinutes(1).Format("yyyyMMddHHmmss"), "20270101000030");
    EXPECT_EQ(t.StartOfDay(1).Format("yyyyMMddHHmmss"), "20270101000000");
    auto p = LocalDateTime::Parse("20240229120000", "yyyyMMddHHmmss");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->day, 29);
    EXPECT_FALSE(LocalDateTime::Parse("20230229120000", "yyyyMMddHHmmss"));  // not a leap year
    // Thirteen digits for a fourteen-digit format: a short text is refused, not padded.
    EXPECT_FALSE(LocalDateTime::Parse("2024022912000", "yyyyMMddHHmmss"));
    EXPECT_FALSE(LocalDateTime::Parse("2024-2-29", "yyyyMMdd"));
}

}  // namespace
}  // namespace sw
