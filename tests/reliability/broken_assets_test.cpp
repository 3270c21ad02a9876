// Broken assets, one row each: a copy of the shipped assets with one thing broken. The
// game stops with exit code 2 and one line naming the file and the JSON pointer, and the
// asset checker reports the same file and pointer and exits 1.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/shipped_level_order.h"

namespace sw {
namespace {

namespace fs = std::filesystem;

// Runs the real game and asset checker as child processes on deliberately broken copies of the
// assets and compares exit codes and stderr text. BrokenRows pairs each breakage, a function that
// edits the copied folder, with the message it must cause. For each row the test makes a fresh
// copy, applies the breakage, then runs the game and the checker in turn on that same copy. Both
// children write their stderr to one scratch file, so each result is read back before the next
// child starts.
std::string SlurpFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// Only the first occurrence changes. Text that is not found fails the test, so a row whose search
// text no longer matches the shipped assets is reported here and not only as an unexpected child
// result.
void ReplaceText(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = SlurpFile(p);
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << p;
    text.replace(at, from.size(), to);
    WriteFile(p, text);
}

// The code stays outside the range of real exit codes, at -1, when the command did not exit
// normally, so it can match neither expected code.
struct ChildStreams {
    int code = -1;
    std::string err;
};

ChildStreams RunChild(const std::string& cmd, const fs::path& scratch) {
    const std::string errFile = (scratch / "stderr").string();
    // The shell opens the stderr file before the command runs, so the scratch folder must already
    // exist. Opening it with > empties it, which keeps the previous child's text out of this
    // result.
    const int status = std::system((cmd + " >/dev/null 2>" + errFile).c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, SlurpFile(errFile)};
}

struct BrokenRow {
    const char* what;
    std::function<void(const fs::path& assets)> breakIt;
    // Begins with a path relative to the assets folder and is matched as a substring, so it may
    // stop partway through the message.
    std::string said;  // what both the game and the checker say (after the assets folder)
};

std::vector<BrokenRow> BrokenRows() {
    const std::string order = sw::testing::ShippedLevelOrderText(STORMWALK_ASSETS_DIR);
    std::string missing = order;  // the first level replaced by one that does not exist
    // Swaps just the first number: in "[1, 2]" first is 1, the next comma or bracket is at 2, so
    // one character is replaced and "[99, 2]" results. Searching for the bracket as well covers a
    // list of one level.
    const size_t first = missing.find('[') + 1;
    missing.replace(first, missing.find_first_of(",]", first) - first, "99");
    return {
        {"a listed level is missing",
         [order, missing](const fs::path& a) { ReplaceText(a / "Config/GameConfig.json", order, missing); },
         "Config/GameConfig.json at /value/levelOrder/0: no level template \"Levels/Level99\""},
        {"a listed level has no navigation", [](const fs::path& a) { fs::remove(a / "Levels/Level1.nav"); },
         "Config/GameConfig.json at /value/levelOrder/0: no usable navigation for \"Levels/Level1\""},
        {"a listed level's navigation is garbage", [](const fs::path& a) { WriteFile(a / "Levels/Level1.nav", "garbage"); },
         "Config/GameConfig.json at /value/levelOrder/0: no usable navigation for \"Levels/Level1\""},
        {"the level order is empty",
         [order](const fs::path& a) { ReplaceText(a / "Config/GameConfig.json", order, R"("levelOrder": [])"); },
         "Config/GameConfig.json at /value/levelOrder: the level order lists no level"},
        {"a level nested 50,000 deep",
         [](const fs::path& a) {
             // Each opening nests one object in its parent's children array, so the pointer grows
             // by /children/0 per level. The expected text holds just the first seven steps,
             // leaving open the depth at which reading stops.
             std::string deep;
             for (int i = 0; i < 50000; ++i) deep += R"({"name":"x","children":[)";
             for (int i = 0; i < 50000; ++i) deep += "]}";
             WriteFile(a / "Levels/Level1.json", R"({"kind":"template","root":)" + deep + "}");
         },
         "Levels/Level1.json at /root/children/0/children/0/children/0/children/0/children/0/children/0/children/0/"},
        {"a record referred to is broken",
         [](const fs::path& a) { ReplaceText(a / "GameDatas.json", R"("coinCount": 100)", R"("coinCount": "lots")"); },
         "GlobalVars.json at /root/components/0/gameData: in "},
        {"a listed level links out of the folder",
         [](const fs::path& a) {
             // The level moves beside the assets folder and the link points at it there, so its
             // content is intact and the link does resolve; being outside the folder is the one
             // thing wrong.
             fs::rename(a / "Levels/Level1.json", a.parent_path() / "Level1.json");
             fs::create_symlink(a.parent_path() / "Level1.json", a / "Levels/Level1.json");
         },
         "Config/GameConfig.json at /value/levelOrder/0: no level template \"Levels/Level1\""},
    };
}

TEST(BrokenAssetsTest, TheGameAndTheCheckerNameTheFileAndThePointer) {
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path scratch = fs::path(::testing::TempDir()) / ("sw-broken-" + std::to_string(::getpid()));
    for (const BrokenRow& row : BrokenRows()) {
        SCOPED_TRACE(row.what);
        // Also clears the game's data folder, so neither a breakage nor a save from one row
        // reaches the next.
        fs::remove_all(scratch);
        const fs::path assets = scratch / "assets";  // absolute, as the pointers must survive
        fs::create_directories(scratch);
        fs::copy(STORMWALK_ASSETS_DIR, assets, fs::copy_options::recursive);
        row.breakIt(assets);
        // Gives the full text to look for, such as "<scratch>/assets/Config/GameConfig.json at
        // /value/levelOrder: ...".
        const std::string said = (assets / row.said).string();

        const ChildStreams game = RunChild(std::string(STORMWALK_EXE) + " --headless --autoplay --level 1 --max-seconds 5 --assets " +
                                     assets.string() + " --data-dir " + (scratch / "data").string() + " --log-level off",
                                 scratch);
        EXPECT_EQ(game.code, 2) << game.err;
        EXPECT_EQ(game.err.rfind("stormwalk: broken asset: ", 0), 0u) << game.err;
        EXPECT_NE(game.err.find(said), std::string::npos) << game.err;
        // Exactly one newline means the message is a single finished line with nothing else on
        // stderr.
        EXPECT_EQ(std::count(game.err.begin(), game.err.end(), '\n'), 1) << game.err;

        const ChildStreams check = RunChild(std::string(STORMWALK_ASSETCHECK) + " " + assets.string(), scratch);
        EXPECT_EQ(check.code, 1) << check.err;
        EXPECT_NE(check.err.find("assetcheck: " + said), std::string::npos) << check.err;
    }
    fs::remove_all(scratch);
}

}  // namespace
}  // namespace sw
