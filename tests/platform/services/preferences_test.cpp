// The preferences store: values by key, an atomic save that survives being killed at
// any moment, and a damaged file kept aside rather than overwritten.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/log/log.h"
#include "platform/services/preferences.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("sw-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
        p.DeleteKey("volume");
        EXPECT_FALSE(p.HasKey("volume"));
    }
    Preferences q(dir);
    EXPECT_EQ(q.opened(), Preferences::Opened::Loaded);
    EXPECT_EQ(q.GetString("GameDatas"), "{\"a\":1}");
    EXPECT_EQ(q.GetInt("retDay1"), 42);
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
    std::ofstream(dir / Preferences::kFileName) << "{ not json";
    log::LogCapture capture;
    Preferences p(dir);
    EXPECT_EQ(p.opened(), Preferences::Opened::RecoveredFromBackup);
    EXPECT_EQ(p.GetString("k"), "first");
    ASSERT_FALSE(p.quarantined().empty());
    EXPECT_TRUE(fs::exists(p.quarantined()));
    EXPECT_EQ(capture.Count("damaged"), 1);

    // With no good backup either, the store starts empty and the bad file stays aside.
    fs::remove(dir / (std::string(Preferences::kFileName) + ".bak"));
    std::ofstream(dir / Preferences::kFileName) << "[1,2,3]";
    Preferences empty(dir);
    EXPECT_EQ(empty.opened(), Preferences::Opened::DamagedStartedEmpty);
    EXPECT_FALSE(empty.HasKey("k"));
}

TEST_F(PreferencesTest, StoreOnDiskIsAlwaysAWholeOldOrNewOneWhenKilledDuringSaves) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 25; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences p(dir);
            int n = p.GetInt("n", 0);
            for (;;) {
                ++n;
                // A long value makes each save take a while, so kills land inside writes.
                p.SetString("payload", std::string(20000 + (n % 7) * 1000, static_cast<char>('a' + n % 26)));
                p.SetInt("n", n);
                p.Save();
            }
        }
        ::usleep(std::uniform_int_distribution<int>(200, 20000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        Preferences p(dir);
        ASSERT_NE(p.opened(), Preferences::Opened::DamagedStartedEmpty) << "round " << round;
        if (!p.HasKey("n")) continue;  // killed before the first save
        const int n = p.GetInt("n");
        const std::string payload = p.GetString("payload");
        EXPECT_EQ(payload, std::string(20000 + (n % 7) * 1000, static_cast<char>('a' + n % 26))) << "round " << round;
    }
}

}  // namespace
}  // namespace sw
