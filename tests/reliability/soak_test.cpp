// The soak: every level of the order played by the autopilot over twenty seeds, each run
// in a world of its own. Every run must end with its level won and its result saved; a
// seed that loses, hangs or crashes is a fault of the game (or the autopilot) to look at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_run.h"

namespace sw::e2e {
namespace {

constexpr int kSeeds = 20;

TEST(SoakTest, EveryLevelIsWonOverTwentySeeds) {
    const std::vector<int> order = LevelOrder();
    ASSERT_FALSE(order.empty());
    for (size_t i = 0; i < order.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
            GameRun run("soak", OneLevel(level, 200), static_cast<uint64_t>(1000 + seed));
            run.RunUntilDone(230 * 60);
            EXPECT_EQ(run.session().exitCode(), 0) << run.lines();
            EXPECT_EQ(run.lines().rfind("level " + std::to_string(level) + " won in ", 0), 0u) << run.lines();
        }
    }
}

}  // namespace
}  // namespace sw::e2e
