// Damaged stores, one row each: whatever is in the data folder at start, the game starts,
// keeps what it cannot read beside the store (never only in the rotating backup), and the
// first save after writes a good store. The rows are the damage a disk, a cut-off write, an
// older or newer version or a hand edit leaves.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/start_operations.h"
#include "game/game_types.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/services/calendar.h"
#include "platform/services/preferences.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Starts the game's StartOperations component in a small world over a prepared data folder, then
// checks the coins loaded, the files set aside and the store saved afterwards. StoreRows gives the
// text of the store and its backup with the expected results, and StoreWith wraps a record the way
// the store holds it, as a string inside JSON. Each row gets a new folder, world and record, while
// the config is shared. The load is checked before the save, and the saved file is then read
// through a second Preferences.
std::string NestedArrays(size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// A store file holding the record text as its "GameDatas" value.
std::string StoreWith(const std::string& record) {
    // Quotes and backslashes are escaped so the record survives as one JSON string: {"a":1}
    // becomes {\"a\":1}. Nothing else is escaped, so a record passed in must hold no control
    // characters.
    std::string escaped;
    for (char c : record) {
        if (c == '"' || c == '\\') escaped += '\\';
        escaped += c;
    }
    return R"({"version":1,"values":{"GameDatas":")" + escaped + R"("}})";
}

struct StoreRow {
    const char* what;
    // Empty text has two meanings: with no backup it is written as an empty file, and with a
    // backup no store file is made at all.
    std::string file;     // preferences.json as found
    std::string backup;   // preferences.json.bak ("" for none)
    // The first-run amount is expected when no usable record is found, not when a single member is
    // bad: "lots" as coinCount expects 0, and an unreadable musicVolume beside a coinCount of 7
    // still expects 7.
    int coins;            // what the record loads as (first run: 100)
    size_t keptAside;     // files beside the store keeping damaged text
};

std::vector<StoreRow> StoreRows() {
    // Its 250 coins differ from the first-run 100, so a row expecting 250 shows that the backup
    // was used and not a fresh start.
    const std::string good = StoreWith(R"({"coinCount":250,"levelInd":3})");
    return {
        {"empty file", "", "", 100, 1},
        {"cut-off store", good.substr(0, good.size() / 2), "", 100, 1},
        {"cut-off store, good backup", good.substr(0, 20), good, 250, 1},
        {"binary garbage", std::string("\x00\xff\xfe\x01garbage", 11), "", 100, 1},
        {"a JSON array", "[1,2,3]", "", 100, 1},
        {"no version", R"({"values":{}})", "", 100, 1},
        {"values not an object", R"({"version":1,"values":[]})", "", 100, 1},
        {"a value of another kind", R"({"version":1,"values":{"GameDatas":[1]}})", "", 100, 1},
        {"an int beyond 32 bits", R"({"version":1,"values":{"retDay1":4294967296}})", "", 100, 1},
        {"a float beyond range", R"({"version":1,"values":{"volume":1e300}})", "", 100, 1},
        {"100,000 nested arrays", NestedArrays(100000), "", 100, 1},
        {"100,000 nested arrays, good backup", NestedArrays(100000), good, 250, 1},
        {"damaged backup, no store", "", "{ damaged", 100, 1},
        {"both damaged", "{ one", "{ two", 100, 2},
        {"record cut off", StoreWith(R"({"coinCount":12)"), "", 100, 1},
        {"record nested 100,000 deep", StoreWith(NestedArrays(100000)), "", 100, 1},
        {"record a number", R"({"version":1,"values":{"GameDatas":42}})", "", 100, 1},
        {"record not an object", StoreWith("[250]"), "", 100, 1},
        {"record member of the wrong type", StoreWith(R"({"coinCount":"lots","gemCount":9})"), "", 0, 1},  // keeps the in-memory value
        {"record member out of range, good backup", StoreWith(R"({"coinCount":1e12})"), good, 250, 1},
        {"record float beyond range", StoreWith(R"({"coinCount":7,"musicVolume":1e300})"), "", 7, 1},
        {"record of a newer version", StoreWith(R"({"coinCount":7,"newMember":{"a":1}})"), "", 7, 0},
        {"record of an older version", StoreWith(R"({"coinCount":7})"), "", 7, 0},
    };
}

size_t KeptAside(const fs::path& dir) {
    size_t n = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // Counts a file once even if its name holds both marks. The store and its .bak carry
        // neither, so they add nothing.
        n += name.find(".damaged-") != std::string::npos || name.find(".GameDatas-") != std::string::npos ? 1 : 0;
    }
    return n;
}

TEST(DamagedStoreTest, EveryDamagedStoreStartsKeepsItsTextAsideAndSavesAGoodStoreAfter) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sw-damaged-" + std::to_string(::getpid()));
    auto config = std::make_shared<GameConfig>();
    config->levelOrder = {1, 2, 4, 6, 7};
    // This is the 100 that rows without a usable record expect.
    config->dynamicConfig.startCoinCount = 100;
    config->dynamicConfig.characterInfos.resize(4);
    for (const StoreRow& row : StoreRows()) {
        SCOPED_TRACE(row.what);
        fs::remove_all(dir);
        fs::create_directories(dir);
        const fs::path file = dir / Preferences::kFileName;
        // The "empty file" row has both texts empty and gets a zero-length store; "damaged backup,
        // no store" skips this line and leaves just the .bak.
        if (!row.file.empty() || row.backup.empty()) std::ofstream(file, std::ios::binary) << row.file;
        if (!row.backup.empty()) std::ofstream(fs::path(file.string() + ".bak"), std::ios::binary) << row.backup;

        // Must exist before the component starts, since the messages counted below are logged
        // while the store and record are being read.
        log::LogCapture capture;
        World world;
        RegisterGameTypes(world.types());
        world.SetService(std::make_unique<Preferences>(dir));
        // A fixed date keeps the outcome independent of the day the test runs.
        world.SetService<Calendar>(std::make_unique<FixedCalendar>(LocalDateTime{2026, 12, 23, 9, 30, 5, 0}));
        Object* o = world.CreateObject("GlobalVars");
        // The object stays inactive while the component is added, so that the record, the config
        // and both services are in place before it starts. The coins are checked straight after
        // activation with no world step between, so loading has to happen within SetActive(true).
        o->SetActive(false);
        auto* start = o->AddComponent<StartOperations>();
        auto data = std::make_shared<GameDatas>();
        start->gameData = AssetRef<GameDatas>("GameDatas", data);
        start->gameConfig = AssetRef<GameConfig>("Config/GameConfig", config);
        o->SetActive(true);

        EXPECT_EQ(data->coinCount, row.coins);
        EXPECT_EQ(KeptAside(dir), row.keptAside);
        // Either wording will do, but setting a file aside without logging it fails the row.
        if (row.keptAside > 0) EXPECT_GE(capture.Count("damaged") + capture.Count("cannot be read"), 1);
        start->SaveData();
        ASSERT_FALSE(start->lastSaveFailed()) << start->lastSaveError();
        // A second instance reads what reached the disk, not values the first one holds in memory.
        // Loaded is required even for rows that began from a backup or from nothing.
        Preferences reopened(dir);
        EXPECT_EQ(reopened.opened(), Preferences::Opened::Loaded);
        // The trailing comma ends the number, so an expected 7 cannot match a saved 70.
        EXPECT_NE(reopened.GetString(StartOperations::kRecordKey).find("\"coinCount\":" + std::to_string(row.coins) + ","),
                  std::string::npos);
        EXPECT_EQ(KeptAside(dir), row.keptAside);  // the save replaced nothing set aside
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sw
