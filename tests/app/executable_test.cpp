// The executable's contract with its callers: help, a headless run, a picture of the size
// asked for, and a broken asset reported in one line with exit code 2.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {

struct Result {
    int code;
    std::string output;
};

Result RunGame(const std::string& args) {
    std::string cmd = std::string(STORMWALK_EXE) + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    Result r{-1, ""};
    if (!p) return r;
    std::array<char, 4096> buf;
    while (size_t n = std::fread(buf.data(), 1, buf.size(), p)) r.output.append(buf.data(), n);
    int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

const std::string kData = " --data-dir " + ::testing::TempDir() + "/sw-exe";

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
    auto be = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be(16), 432);
    EXPECT_EQ(be(20), 960);
    std::remove(file.c_str());
}

TEST(ExecutableTest, BrokenAssetExitsWithCodeTwoAndOneLine) {
    Result r = RunGame("--headless --frames 1 --scene Demo --assets " STORMWALK_FIXTURES_DIR "/badscene" + kData);
    EXPECT_EQ(r.code, 2) << r.output;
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
    EXPECT_EQ(WEXITSTATUS(status), 1) << out;
    EXPECT_NE(out.find("Noisy plays a missing sound \"Sounds/Nope\""), std::string::npos) << out;
    EXPECT_NE(out.find("Pic shows a missing sprite \"Textures/None\""), std::string::npos) << out;
    EXPECT_EQ(out.find("Good plays"), std::string::npos) << out;
}

}  // namespace
