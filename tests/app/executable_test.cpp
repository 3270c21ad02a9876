// The executable's contract with its callers: help, a headless run, and a broken asset
// reported in one line with exit code 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
    // The exit status, or -1 when the process could not be started or did not exit normally.
    int code;
    std::string output;
};

// Runs the executable through the shell and waits for it. popen captures standard output only, so
// 2>&1 folds the error stream in and the tests can search both in one string. Since the shell
// splits args, a path with a space in it would arrive as two arguments.
Result RunGame(const std::string& args) {
    std::string cmd = std::string(STORMWALK_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    Result r{-1, ""};
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    // The output is read to its end before this, so the child is not cut off while still writing;
    // pclose then yields its wait status.
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Starts with a space because it is appended straight after a path.
const std::string kData = " --data-dir " + ::testing::TempDir() + "/sw-exe";

TEST(ExecutableTest, HelpListsTheFlags) {
    Result r = RunGame("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* flag : {"--headless", "--autoplay", "--level", "--seed", "--frames", "--data-dir", "--assets", "--screenshot"})
        EXPECT_NE(r.output.find(flag), std::string::npos) << flag;
}

TEST(ExecutableTest, HeadlessRunStopsAfterTheFramesAsked) {
    Result r = RunGame("--headless --frames 120 --assets " STORMWALK_ASSETS_DIR + kData);
    EXPECT_EQ(r.code, 0) << r.output;
    EXPECT_NE(r.output.find("ran 120 frames"), std::string::npos) << r.output;
}

TEST(ExecutableTest, BrokenAssetExitsWithCodeTwoAndOneLine) {
    // The scene comes from the fixtures, and its fault must be named by file and by the place
    // inside it.
    Result r = RunGame("--headless --frames 1 --scene Demo --assets " STORMWALK_FIXTURES_DIR "/badscene" + kData);
    EXPECT_EQ(r.code, 2) << r.output;
    EXPECT_NE(r.output.find("Demo.json at /objects/0/components/0/degreesPerSecond"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("broken asset"), std::string::npos);
}

// Runs the separate asset checker, which answers broken assets with 1, where the game answers with
// 2.
TEST(AssetCheckTest, MissingSoundsAndSpritesAreBrokenAssets) {
    std::string cmd = std::string(STORMWALK_ASSETCHECK) + " " STORMWALK_FIXTURES_DIR "/missingfiles 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) out.append(buf.data(), n);
    const int status = ::pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("Noisy plays a missing sound \"Sounds/Nope\""), std::string::npos) << out;
    EXPECT_NE(out.find("Pic shows a missing sprite \"Textures/None\""), std::string::npos) << out;
    // The sound that does exist must not be reported.
    EXPECT_EQ(out.find("Good plays"), std::string::npos) << out;
}

}  // namespace
