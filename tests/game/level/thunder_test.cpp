// The lightning storm of a rain-and-thunder level: the sun flashes to 100 one to three times
// per storm (the count is drawn anew at each test of the loop, so three flashes come up about
// two storms in nine), then rests at 1.5 until the next storm 15 to 22 s later.

#include <gtest/gtest.h>

#include <map>

#include "level/game_play_manager.h"
#include "platform/render/light.h"
#include "support/game_world.h"

namespace sw {
namespace {

TEST(ThunderTest, EachStormFlashesTheSunOneToThreeTimesAndThreeComeUp) {
    testing::GameWorld game("sw-thunder");
    GamePlayManager* gpm = game.LoadLevel(1);
    ASSERT_NE(gpm, nullptr);
    ASSERT_NE(gpm->sun.get(), nullptr);
    Light& sun = *gpm->sun;

    // Storms are told apart by the long rest between them: flashes less than a second apart
    // belong to one storm.
    std::map<int, int> stormsByFlashes;
    int flashes = 0;
    double lastFlash = -100, now = 0;
    bool lit = false;
    const double kRun = 40 * 18.5;  // about forty storms
    for (; now < kRun; now += testing::kFrame60) {
        game->Step(testing::kFrame60);
        const bool flash = sun.intensity > 50;
        if (flash && !lit) {
            if (now - lastFlash > 1.0 && flashes > 0) {
                ++stormsByFlashes[flashes];
                flashes = 0;
            }
            ++flashes;
            lastFlash = now;
        }
        if (!flash) {
            EXPECT_FLOAT_EQ(sun.intensity, 1.5f) << "at " << now << " s";
        }
        lit = flash;
    }
    int storms = 0;
    for (auto [count, n] : stormsByFlashes) {
        EXPECT_GE(count, 1);
        EXPECT_LE(count, 3);
        storms += n;
    }
    EXPECT_GE(storms, 30);
    EXPECT_GT(stormsByFlashes[3], 0) << "three flashes never came up in " << storms << " storms";
    EXPECT_GT(stormsByFlashes[1], stormsByFlashes[3]) << "one flash is the likeliest count";
}

}  // namespace
}  // namespace sw
