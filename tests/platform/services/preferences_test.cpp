// The preferences store: values by key, an atomic save that survives being killed at
// any moment, and a damaged file kept aside rather than overwritten.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "platform/log/log.h"
#include "platform/services/preferences.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Opens a key-value store over a real folder, changes and saves it, then opens a second instance
// on the same folder to see what reached the disk. The fixture supplies only that folder's path;
// tests that need a damaged file or a blocked name plant it themselves before the store is opened
// or saved. What an opening found is read from opened(), and the paths of files put aside from
// quarantined() and backupQuarantined(). A LogCapture has to exist before the call whose log lines
// it counts. The last test runs the writer in a forked child so that it can be killed mid-save.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sw-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown and process ids are reused, so an old folder may be
        // here; the first test's Fresh result needs it gone.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PreferencesTest, ValuesRoundTripThroughASave) {
    {
        Preferences p(dir);
        EXPECT_EQ(p.opened(), Preferences::Opened::Fresh);
        p.SetString("GameDatas", "{\"a\":1}");
        p.SetInt("retDay1", 42);
        p.SetFloat("volume", 0.1f);
        EXPECT_TRUE(p.HasKey("retDay1"));
        EXPECT_EQ(p.GetString("retDay1", "x"), "x");  // another kind reads as the fallback
        ASSERT_EQ(p.Save(), SaveStatus::Saved);
        // Deleted after the save and not saved again: the reopened store below still reads 0.1, so
        // neither DeleteKey nor the destructor may write to disk.
        p.DeleteKey("volume");
        EXPECT_FALSE(p.HasKey("volume"));
    }
    Preferences q(dir);
    EXPECT_EQ(q.opened(), Preferences::Opened::Loaded);
    EXPECT_EQ(q.GetString("GameDatas"), "{\"a\":1}");
    EXPECT_EQ(q.GetInt("retDay1"), 42);
    // An exact comparison: the stored text has to carry enough digits to give back the same float.
    EXPECT_EQ(q.GetFloat("volume"), 0.1f);
    EXPECT_FALSE(q.HasKey("missing"));
}

TEST_F(PreferencesTest, DamagedFileIsKeptAsideAndTheBackupUsed) {
    {
        Preferences p(dir);
        p.SetString("k", "first");
        p.Save();
        p.SetString("k", "second");
        p.Save();  // the backup now holds "first"
    }
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the store opens the file.
    std::ofstream(dir / Preferences::kFileName) << "{ not json";
    log::LogCapture capture;
    Preferences p(dir);
    EXPECT_EQ(p.opened(), Preferences::Opened::RecoveredFromBackup);
    // Recovery goes back one save: "second" was only in the damaged file.
    EXPECT_EQ(p.GetString("k"), "first");
    ASSERT_FALSE(p.quarantined().empty());
    EXPECT_TRUE(fs::exists(p.quarantined()));
    EXPECT_EQ(capture.Count("damaged"), 1);

    // With no good backup either, the store starts empty and the bad file stays aside.
    fs::remove(dir / (std::string(Preferences::kFileName) + ".bak"));
    // Valid JSON, but an array at the top instead of an object, which counts as damage too.
    std::ofstream(dir / Preferences::kFileName) << "[1,2,3]";
    Preferences empty(dir);
    EXPECT_EQ(empty.opened(), Preferences::Opened::DamagedStartedEmpty);
    EXPECT_FALSE(empty.HasKey("k"));
}

// Every file set aside: the damaged store's and the backup's copies, by name.
std::vector<fs::path> SetAside(const fs::path& dir) {
    std::vector<fs::path> out;
    // The mark is looked for anywhere in the name. Iteration order is unspecified, so callers sort
    // the result or only count it.
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) out.push_back(e.path());
    return out;
}

// A file that cannot be opened gives an empty string, so a missing copy fails the comparison with
// its expected text.
std::string Text(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST_F(PreferencesTest, EachDamageIsKeptUnderANameOfItsOwnEvenWithinOneSecond) {
    // The rounds follow each other so quickly that a name built from the time in seconds alone
    // would repeat. Each text differs, so an overwritten copy would show as a missing entry.
    for (const char* damage : {"{ one", "{ two", "{ three"}) {
        // A stream does not create folders, and in the first round there is none yet.
        fs::create_directories(dir);
        std::ofstream(dir / Preferences::kFileName) << damage;
        Preferences p(dir);
        EXPECT_EQ(p.opened(), Preferences::Opened::DamagedStartedEmpty);
        // The damaged file is moved, not copied, so each round starts without a store.
        EXPECT_FALSE(fs::exists(dir / Preferences::kFileName));
    }
    std::vector<std::string> kept;
    for (const fs::path& f : SetAside(dir)) kept.push_back(Text(f));
    std::sort(kept.begin(), kept.end());
    // Sorted as text, "{ three" comes before "{ two" because h is less than w.
    EXPECT_EQ(kept, (std::vector<std::string>{"{ one", "{ three", "{ two"}));
}

TEST_F(PreferencesTest, ADamagedBackupIsKeptAsideWhetherOrNotTheStoreIsThere) {
    const fs::path backup = dir / (std::string(Preferences::kFileName) + ".bak");
    for (bool withDamagedStore : {false, true}) {
        // Clears the copies of the previous pass, which would otherwise be counted at the end of
        // this one.
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream(backup) << "{ bad backup";
        if (withDamagedStore) std::ofstream(dir / Preferences::kFileName) << "{ bad store";
        log::LogCapture capture;
        Preferences p(dir);
        // Holds even when only the backup was there: a bad backup without a store is reported as
        // damage, not as Fresh.
        EXPECT_EQ(p.opened(), Preferences::Opened::DamagedStartedEmpty);
        ASSERT_FALSE(p.backupQuarantined().empty()) << withDamagedStore;
        EXPECT_EQ(Text(p.backupQuarantined()), "{ bad backup");
        EXPECT_GE(capture.Count("backup was damaged"), 1);
        // Two saves rotate the backup: the copy set aside stays.
        p.SetInt("n", 1);
        ASSERT_EQ(p.Save(), SaveStatus::Saved);
        ASSERT_EQ(p.Save(), SaveStatus::Saved);
        EXPECT_EQ(Text(p.backupQuarantined()), "{ bad backup");
        // With both files damaged there are two copies, the store's and the backup's; otherwise
        // just the backup's. The saves must add none.
        EXPECT_EQ(SetAside(dir).size(), withDamagedStore ? 2u : 1u);
    }
}

TEST_F(PreferencesTest, AFailedSaveSaysWhyAndLeavesTheStoreOnDiskAsItWas) {
    {
        Preferences p(dir);
        p.SetString("k", "kept");
        ASSERT_EQ(p.Save(), SaveStatus::Saved);
    }
    // The temporary file's name is taken by a folder that cannot be removed: the write fails
    // (even for root, which a read-only folder would not stop).
    fs::create_directories(dir / (std::string(Preferences::kFileName) + ".tmp") / "x");
    Preferences p(dir);
    p.SetString("k", "lost?");
    log::LogCapture capture;
    EXPECT_EQ(p.Save(), SaveStatus::Failed);
    // The system's own text for the error has to reach the caller, not just the fact of a failure.
    EXPECT_NE(p.lastError().find("Is a directory"), std::string::npos) << p.lastError();
    EXPECT_EQ(capture.Count("Is a directory"), 1);
    // A new instance reads the disk, while p still holds "lost?" in memory.
    EXPECT_EQ(Preferences(dir).GetString("k"), "kept");
    // Once the way is clear the next save goes through.
    fs::remove_all(dir / (std::string(Preferences::kFileName) + ".tmp"));
    // The value is not set again: a failed save keeps the pending change in memory for the next
    // one.
    EXPECT_EQ(p.Save(), SaveStatus::Saved);
    EXPECT_TRUE(p.lastError().empty());
    EXPECT_EQ(Preferences(dir).GetString("k"), "lost?");
}

TEST_F(PreferencesTest, ValuesOfEveryKindReadAsTextAndFloatsStayFinite) {
    Preferences p(dir);
    p.SetInt("i", 42);
    // JSON has no infinity, so the store has to put a finite number in its place or the file would
    // not load again.
    p.SetFloat("f", std::numeric_limits<float>::infinity());
    p.SetString("s", "x");
    ASSERT_EQ(p.Save(), SaveStatus::Saved);
    Preferences q(dir);
    EXPECT_EQ(q.opened(), Preferences::Opened::Loaded);
    // GetText turns a number into text, where GetString would return its fallback for a value of
    // another kind.
    EXPECT_EQ(q.GetText("i"), "42");
    EXPECT_EQ(q.GetText("s"), "x");
    EXPECT_EQ(q.GetFloat("f"), std::numeric_limits<float>::max());
    EXPECT_EQ(q.GetText("missing"), "");
}

TEST_F(PreferencesTest, StoreOnDiskIsAlwaysAWholeOldOrNewOneWhenKilledDuringSaves) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        // Must stop the test here: with child at -1, the kill below would signal every process
        // this user is allowed to signal.
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences p(dir);
            // Carries on from the last count on disk, so the rounds build on each other's files.
            int n = p.GetInt("n", 0);
            // The child must never leave this loop, or it would go on running the test program as
            // a second copy; only the kill ends it.
            for (;;) {
                // The payload follows from n alone, so a reader can tell whether the two belong to
                // the same save: n = 27 gives 26000 letters b (27 % 7 = 6, 27 % 26 = 1).
                ++n;
                // A long value makes each save take a while, so kills land inside writes.
                p.SetString("payload", std::string(20000 + (n % 7) * 1000, static_cast<char>('a' + n % 26)));
                p.SetInt("n", n);
                p.Save();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        // Waiting for the child to end comes before opening the store, so nothing is still writing
        // to the folder while it is checked.
        int status = 0;
        ::waitpid(child, &status, 0);

        Preferences p(dir);
        // Fresh, Loaded and RecoveredFromBackup all pass: a kill may leave no store yet, or only
        // the backup usable.
        ASSERT_NE(p.opened(), Preferences::Opened::DamagedStartedEmpty) << "round " << round;
        if (!p.HasKey("n")) continue;  // killed before the first save
        const int n = p.GetInt("n");
        const std::string payload = p.GetString("payload");
        // Rebuilt from the n that was read; a payload from another save would differ in length or
        // letter.
        EXPECT_EQ(payload, std::string(20000 + (n % 7) * 1000, static_cast<char>('a' + n % 26))) << "round " << round;
    }
}

}  // namespace
}  // namespace sw
