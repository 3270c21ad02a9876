// The executable's contract with its callers: help, a headless run, a picture of the size
// asked for, and a broken asset reported in one line with exit code 2; standard output
// carries only results, the log goes to standard error; usage errors are one line with
// exit code 64.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <string>

#include "support/shipped_level_order.h"

namespace {

// Runs the built game and the asset checker as child processes through the shell and judges them
// only by exit code and printed text. RunGame returns both output streams merged in one Result,
// for tests that don't care which stream a line came from; RunApart returns them separately in a
// Streams, for tests that do. In both, code -1 means the child did not exit normally, so it can't
// match an expected exit code. Game runs other than help and version add kData, so they share one
// data folder under the test temp directory.
struct Result {
    int code;
    std::string output;
};

Result RunGame(const std::string& args) {
    // popen reads standard output only; 2>&1 sends the log into the same pipe, so lines such as
    // "ran 120 frames" are found too.
    std::string cmd = std::string(STORMWALK_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    Result r{-1, ""};
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // The pipe is read to its end first: closing it earlier could cut the child off in mid-write.
    // pclose then waits for the child and returns its wait status.
    int status = ::pclose(p);
    // The wait status is a packed value, not the exit code, so it is tested and unpacked with the
    // macros.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The leading space lets this be appended directly after a path or another argument.
const std::string kData = " --data-dir " + ::testing::TempDir() + "/sw-exe";

// Runs a program with its two output streams kept apart.
struct Streams {
    int code = -1;
    std::string out, err;
};

// Returns the whole file, or an empty string when it can't be opened, so a missing file looks the
// same as a silent program.
std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Streams RunApart(const std::string& program, const std::string& args) {
    // The process id keeps test processes running at the same time off each other's files. Calls
    // within one process reuse the same pair, which works because both are read before the
    // function returns.
    const std::string base = ::testing::TempDir() + "/sw-streams-" + std::to_string(::getpid());
    const std::string cmd = program + " " + args + " >" + base + ".out 2>" + base + ".err";
    const int status = std::system(cmd.c_str());
    Streams s;
    s.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    s.out = Slurp(base + ".out");
    s.err = Slurp(base + ".err");
    return s;
}

// Counts newline characters, so a last line without one is not counted: "a\nb" gives 1.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

TEST(ExecutableTest, StandardOutputCarriesOnlyResultsAndTheLogGoesToStandardError) {
    Streams s = RunApart(STORMWALK_EXE, "--headless --frames 30 --assets " STORMWALK_ASSETS_DIR + kData);
    EXPECT_EQ(s.code, 0) << s.err;
    EXPECT_EQ(s.out, "");
    EXPECT_NE(s.err.find("ran 30 frames"), std::string::npos) << s.err;
    EXPECT_NE(s.err.find("progress is saved in " + ::testing::TempDir() + "/sw-exe"), std::string::npos) << s.err;
    // At warn the informational lines go too; at debug the diagnostic lines come in.
    s = RunApart(STORMWALK_EXE, "--headless --frames 30 --log-level warn --assets " STORMWALK_ASSETS_DIR + kData);
    EXPECT_EQ(s.err.find("ran 30 frames"), std::string::npos) << s.err;
}

TEST(ExecutableTest, UsageErrorsAreOneClearLineAndExitSixtyFour) {
    // Each row: the arguments, the line on standard error.
    const std::string range = "stormwalk: --level must be between 1 and " +
                              std::to_string(sw::testing::ShippedLevelOrder(STORMWALK_ASSETS_DIR).size()) + "\n";
    // A row ending in a newline also fixes where the message ends; the "--level x" row has none
    // and fixes only how it begins.
    const std::pair<const char*, std::string> rows[] = {
        {"--level 0", range},
        {"--level 99", range},
        {"--level -3", range},
        {"--level x", "stormwalk: Could not convert: --level = x"},
        {"--bogus", "stormwalk: The following argument was not expected: --bogus (see --help)\n"},
        {"--log-level loud", "stormwalk: --log-level must be one of debug, info, warn, error, off (not \"loud\")\n"},
        {"--max-seconds 0", "stormwalk: --max-seconds must be more than 0\n"},
        {"--assets /nonexistent", "stormwalk: --assets: no folder \"/nonexistent\"\n"},
    };
    for (const auto& [args, line] : rows) {
        // The row that passes its own --assets must not get a second one. The others get the real
        // folder, so that the argument under test is the only thing wrong.
        const bool ownAssets = std::string(args).find("--assets") != std::string::npos;
        Streams s = RunApart(STORMWALK_EXE, std::string("--headless ") + args +
                                                (ownAssets ? "" : " --assets " STORMWALK_ASSETS_DIR) + kData);
        EXPECT_EQ(s.code, 64) << args << ": " << s.err;
        // rfind with position 0 can match only at the start, which makes this a "starts with"
        // test.
        EXPECT_EQ(s.err.rfind(line, 0), 0u) << args << ": " << s.err;
        EXPECT_EQ(Lines(s.err), 1) << args << ": " << s.err;
        EXPECT_EQ(s.out, "") << args;
    }
}

TEST(ExecutableTest, HelpNamesEveryShippedSceneTheLevelRuleAndTheExitCodes) {
    Streams s = RunApart(STORMWALK_EXE, "--help");
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.err, "");
    // The stem drops folder and extension: Scenes/Demo.json must appear in the help as Demo. A new
    // file in Scenes fails this test until the help names it.
    for (const auto& e : std::filesystem::directory_iterator(STORMWALK_ASSETS_DIR "/Scenes"))
        EXPECT_NE(s.out.find(e.path().stem().string()), std::string::npos) << e.path();
    // These match the help's exact spacing and line breaks; rewrapping the text after "a win"
    // breaks the first one.
    for (const char* text : {"a win\nmoves it on", "0   every level", "1   a level was lost", "2   a broken asset",
                             "3   a level ran out of time", "4   a result could not be saved", "64  a usage error",
                             "--log-level", "--version"})
        EXPECT_NE(s.out.find(text), std::string::npos) << text;
    s = RunApart(STORMWALK_EXE, "--version");
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.out.rfind("stormwalk ", 0), 0u) << s.out;
}

TEST(AssetCheckTest, AMissingFolderAndHelpAreNotAClean) {
    Streams s = RunApart(STORMWALK_ASSETCHECK, "/nonexistent");
    EXPECT_EQ(s.code, 64);
    EXPECT_EQ(s.err, "assetcheck: no assets folder \"/nonexistent\"\n");
    EXPECT_EQ(s.out.find("0 broken"), std::string::npos) << s.out;
    s = RunApart(STORMWALK_ASSETCHECK, "--help");
    EXPECT_EQ(s.code, 0);
    EXPECT_NE(s.out.find("Usage: assetcheck"), std::string::npos) << s.out;
    // Help exits with 0, like a successful check, so its text must not contain the summary of one
    // either.
    EXPECT_EQ(s.out.find("0 broken"), std::string::npos) << s.out;
}

TEST(ExecutableTest, HelpListsTheFlags) {
    Result r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--headless", "--autoplay", "--level", "--seed", "--frames", "--data-dir", "--assets",
                             "--screenshot", "--width", "--height"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(ExecutableTest, HeadlessRunStopsAfterTheFramesAsked) {
    Result r = RunGame("--headless --frames 120 --assets " STORMWALK_ASSETS_DIR + kData);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
}

TEST(ExecutableTest, ScreenshotTakesTheWindowSizeAsked) {
    const std::string file = ::testing::TempDir() + "/sw-exe-size.png";
    // A picture left by an earlier run must not be measured in place of this one.
    std::remove(file.c_str());
    Result r = RunGame("--headless --frames 2 --width 432 --height 960 --screenshot " + file +
                       " --assets " STORMWALK_ASSETS_DIR + kData);
    if (r.output.find("screenshot written") == std::string::npos) GTEST_SKIP() << "no offscreen context: " << r.output;
    // The PNG header holds the width and height, big-endian, at bytes 16 and 20.
    FILE* f = std::fopen(file.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::array<unsigned char, 24> head{};
    ASSERT_EQ(std::fread(head.data(), 1, head.size(), f), head.size());
    std::fclose(f);
    // Joins four bytes, highest first. A width of 432 is stored as 0, 0, 1, 176, and 1 << 8 | 176
    // gives 432; a height of 960 is 0, 0, 3, 192.
    auto be = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be(16), 432);
    EXPECT_EQ(be(20), 960);
    std::remove(file.c_str());
}

TEST(ExecutableTest, BrokenAssetExitsWithCodeTwoAndOneLine) {
    Result r = RunGame("--headless --frames 1 --scene Demo --assets " STORMWALK_FIXTURES_DIR "/badscene" + kData);
    EXPECT_EQ(r.code, 2) << r.output;
    // The message must lead to the exact value: the file, then the path inside it to a field of
    // the first component of the first object, counting from 0.
    EXPECT_NE(r.output.find("Demo.json at /objects/0/components/0/degreesPerSecond"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("broken asset"), std::string::npos);
}

TEST(AssetCheckTest, MissingSoundsAndSpritesAreBrokenAssets) {
    std::string cmd = std::string(STORMWALK_ASSETCHECK) + " " STORMWALK_FIXTURES_DIR "/missingfiles 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = ::pclose(p);
    // The checker reports broken assets with 1, whereas the game exits with 2 for one; 64 means a
    // usage error in both.
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("Noisy plays a missing sound \"Sounds/Nope\""), std::string::npos) << out;
    EXPECT_NE(out.find("Pic shows a missing sprite \"Textures/None\""), std::string::npos) << out;
    // Guards against false alarms: a checker that complained about every sound would still pass
    // the two expectations above.
    EXPECT_EQ(out.find("Good plays"), std::string::npos) << out;
}

}  // namespace
