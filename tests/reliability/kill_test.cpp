// The store survives being killed at any moment: a saver process is killed at random
// moments three hundred times, and after each kill the store opens as it was saved, its
// record reads whole, and it is the record of one save (never a mix, never older than
// the one before the kill).

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "core/game_datas.h"
#include "game/game_types.h"
#include "platform/log/log.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"

extern char** environ;

namespace sw {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 300;

std::string Payload(int n) { return std::string(20000 + (n % 7) * 1000, static_cast<char>('a' + n % 26)); }

TEST(KillTest, TheStoreIsAlwaysTheOldOrTheNewRecordWhenTheSaverIsKilledAtRandom) {
    const fs::path dir = fs::path(::testing::TempDir()) / ("sw-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    TypeRegistry types;
    RegisterGameTypes(types);
    const RecordSerializer serializer(types);
    std::mt19937 rng(20270102);
    int before = 0;
    int saves = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::string exe = STORMWALK_SAVER, folder = dir.string();
        char* argv[] = {exe.data(), folder.data(), nullptr};
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, ready[0]);
        pid_t child = -1;
        ASSERT_EQ(posix_spawn(&child, exe.c_str(), &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        char line[16];
        ASSERT_GT(::read(ready[0], line, sizeof line), 0) << "round " << round << ": the saver did not start";
        ::close(ready[0]);
        ::usleep(std::uniform_int_distribution<int>(0, 25000)(rng));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        log::LogCapture quiet;
        Preferences store(dir);
        if (!store.HasKey("GameDatas")) {
            ASSERT_EQ(before, 0) << "round " << round << ": a saved record went missing";
            continue;
        }
        ASSERT_EQ(store.opened(), Preferences::Opened::Loaded) << "round " << round;
        GameDatas d;
        const RecordReadReport r = serializer.Read(d, store.GetString("GameDatas"), nullptr);
        ASSERT_TRUE(r.clean()) << "round " << round;
        ASSERT_EQ(d.checkinActivationDate, Payload(d.coinCount)) << "round " << round << ": a mix of two saves";
        ASSERT_GE(d.coinCount, before) << "round " << round << ": older than before the kill";
        saves += d.coinCount - before;
        before = d.coinCount;
    }
    EXPECT_GT(saves, kRounds);  // the kills did land among saves
    fs::remove_all(dir);
}

}  // namespace
}  // namespace sw
