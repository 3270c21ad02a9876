// The command-line contract, through the real executable: `--headless --autoplay --level N`
// prints one result line and exits 0 on a win, 3 when the level's time runs out, 4 when
// the result could not be saved; the saved
// record on disk holds a win even when the process is killed right after its panel shows.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_run.h"

extern char** environ;

namespace sw::e2e {
namespace {

struct Child {
    pid_t pid = -1;
    std::FILE* out = nullptr;  // the child's standard output
};

Child Spawn(const std::vector<std::string>& args) {
    int fds[2];
    Child c;
    if (::pipe(fds) != 0) return c;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    std::string exe = STORMWALK_EXE;
    argv.push_back(exe.data());
    std::vector<std::string> copy = args;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&c.pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    c.out = ::fdopen(fds[0], "r");
    return c;
}

// Reads the child's lines until one starts with prefix (returned) or the output ends ("").
std::string ReadUntil(Child& c, const std::string& prefix, std::string& all) {
    char line[4096];
    while (std::fgets(line, sizeof line, c.out)) {
        all += line;
        if (std::string(line).rfind(prefix, 0) == 0) return line;
    }
    return "";
}

int Wait(Child& c) {
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    if (c.out) std::fclose(c.out);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string FreshDir(const std::string& name) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("sw-e2e-exe-" + name);
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(ExecutableRunsTest, AWonLevelPrintsOneResultLineAndExitsZero) {
    const std::string dir = FreshDir("won");
    Child c = Spawn({"--headless", "--autoplay", "--level", "1", "--seed", "4", "--assets", STORMWALK_ASSETS_DIR,
                     "--data-dir", dir});
    ASSERT_GT(c.pid, 0);
    std::string all;
    const std::string line = ReadUntil(c, "level ", all);
    ReadUntil(c, "\x01", all);  // the rest
    EXPECT_EQ(Wait(c), 0) << all;
    EXPECT_TRUE(std::regex_match(line, std::regex(R"(level 1 won in [0-9]+\.[0-9] s: \+[0-9]+ coins, \+[0-9]+ gems\n)")))
        << line;
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(dir) / "preferences.json"));
}

TEST(ExecutableRunsTest, AResultThatCannotBeSavedSaysSoAndExitsFour) {
    const std::string dir = FreshDir("unsaved");
    // The save's temporary file is a folder that cannot be removed: every save fails.
    std::filesystem::create_directories(std::filesystem::path(dir) / "preferences.json.tmp" / "x");
    Child c = Spawn({"--headless", "--autoplay", "--level", "1", "--seed", "4", "--assets", STORMWALK_ASSETS_DIR,
                     "--data-dir", dir});
    ASSERT_GT(c.pid, 0);
    std::string all;
    const std::string line = ReadUntil(c, "level ", all);
    ReadUntil(c, "\x01", all);
    EXPECT_EQ(Wait(c), 4) << all;
    EXPECT_TRUE(std::regex_match(
        line, std::regex(R"(level 1 won in [0-9]+\.[0-9] s: \+[0-9]+ coins, \+[0-9]+ gems \(not saved\)\n)")))
        << line;
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir) / "preferences.json"));
}

TEST(ExecutableRunsTest, ALevelOutOfTimeExitsThreeAndKeepsTheSavedProgress) {
    const std::string dir = FreshDir("late");
    Child c = Spawn({"--headless", "--autoplay", "--level", "2", "--max-seconds", "1", "--assets",
                     STORMWALK_ASSETS_DIR, "--data-dir", dir});
    ASSERT_GT(c.pid, 0);
    std::string all;
    const std::string line = ReadUntil(c, "level ", all);
    EXPECT_EQ(Wait(c), 3) << all;
    EXPECT_EQ(line.rfind("level 2 not finished in 1.0 s", 0), 0u) << line;
    // --level chose this run's level; the saved progress is a first run's.
    EXPECT_NE(ReadFile(std::filesystem::path(dir) / "preferences.json").find(R"(\"levelInd\":1,)"), std::string::npos);
}

TEST(ExecutableRunsTest, TheSavedRecordHoldsAWinWhenTheProcessIsKilledRightAfterItsPanel) {
    const std::string dir = FreshDir("killed");
    // The progression goes on after level 1, so only the save after the payout can have written it.
    Child c = Spawn({"--headless", "--autoplay", "--levels", "3", "--seed", "2", "--assets", STORMWALK_ASSETS_DIR,
                     "--data-dir", dir});
    ASSERT_GT(c.pid, 0);
    std::string all;
    const std::string line = ReadUntil(c, "level 1 ", all);
    ::kill(c.pid, SIGKILL);
    Wait(c);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(level 1 won in .* s: \+([0-9]+) coins, \+([0-9]+) gems)")))
        << all;
    const std::string prefs = ReadFile(std::filesystem::path(dir) / "preferences.json");
    EXPECT_NE(prefs.find(R"(\"levelInd\":2,)"), std::string::npos) << prefs;
    // A first run starts with 100 coins and 5 gems.
    EXPECT_NE(prefs.find(R"(\"coinCount\":)" + std::to_string(100 + std::stoi(m[1])) + ","), std::string::npos) << prefs;
    EXPECT_NE(prefs.find(R"(\"gemCount\":)" + std::to_string(5 + std::stoi(m[2])) + ","), std::string::npos) << prefs;
}

}  // namespace
}  // namespace sw::e2e
