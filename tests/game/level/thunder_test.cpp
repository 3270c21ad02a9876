// The weather of a level: a rain or rain-and-thunder level is placed under an overcast sky
// with rain carried by the follow camera, and its lightning storm flashes the sun to 100 one
// to three times per storm (the count is drawn anew at each test of the loop, so three
// flashes come up about two storms in nine), then rests at 1.5 until the next storm 15 to
// 22 s later; the cloud deck brightens with each flash. A fine-weather level keeps its sky.

#include <gtest/gtest.h>

#include <map>

#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "level/storm_weather.h"
#include "platform/render/light.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_lighting.h"
#include "platform/scene/object.h"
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

struct WeatherCase {
    const char* level;
    int number;  // the level template's
    Weather weather;
    bool storm;
};

class LevelWeatherTest : public ::testing::TestWithParam<WeatherCase> {};

TEST_P(LevelWeatherTest, RainLevelsTurnOvercastWithRainAndFineOnesKeepTheirSky) {
    const WeatherCase c = GetParam();
    testing::GameWorld game("sw-weather");
    RenderSystem* render = RenderSystem::Of(game.world());
    ASSERT_NE(render, nullptr);
    GamePlayManager* gpm = game.LoadLevel(testing::PlaceOf(game.world(), c.number));
    ASSERT_NE(gpm, nullptr);
    ASSERT_EQ(gpm->_levelManager->weather, c.weather) << c.level;
    auto* storm = game->FindObjectOfType<StormWeather>();
    if (!c.storm) {
        EXPECT_EQ(storm, nullptr);
        EXPECT_EQ(gpm->rain.get(), nullptr);
        // The sky is whichever authored lighting (the scene's or the level's city sky) applies:
        // the storm leaves it as authored.
        bool authored = false;
        for (SceneLighting* lighting : game->FindObjectsOfType<SceneLighting>())
            authored = authored || render->renderer().sky().top == lighting->sky.top;
        EXPECT_TRUE(authored) << "a fine level keeps its authored sky";
        return;
    }
    ASSERT_NE(storm, nullptr);
    EXPECT_EQ(gpm->rain.get(), &storm->transform()) << "the follow camera carries the weather";
    testing::RunSeconds(game.world(), 3.0);  // past the storm the level start begins with
    ASSERT_FLOAT_EQ(gpm->sun->intensity, 1.5f);
    ASSERT_EQ(storm->flash(), 0.0f);
    const SkySettings rest = render->renderer().sky();
    auto* lighting = game->FindObjectOfType<SceneLighting>();
    ASSERT_NE(lighting, nullptr);
    EXPECT_LT(rest.top.b, lighting->sky.top.b - 0.2f) << "an overcast sky, not the scene's blue one";
    EXPECT_EQ(gpm->sun->color, storm->sunColor);

    // A flash lifts the cloud deck and the ambient light; the afterglow fades back to the rest.
    gpm->sun->SetIntensity(100);
    game->Step(testing::kFrame60);
    EXPECT_EQ(storm->flash(), 1.0f);
    EXPECT_GT(render->renderer().sky().ambient.r, rest.ambient.r + 0.1f);
    gpm->sun->SetIntensity(1.5f);
    testing::RunSeconds(game.world(), 0.5);
    EXPECT_EQ(storm->flash(), 0.0f);
    EXPECT_EQ(render->renderer().sky().ambient, rest.ambient);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWeatherTest,
                         ::testing::Values(WeatherCase{"Level1", 1, Weather::RainAndThunder, true},
                                           WeatherCase{"Level2", 2, Weather::Beauty, false},
                                           WeatherCase{"Level6", 6, Weather::RainAndThunder, true}),
                         [](const auto& info) { return std::string(info.param.level); });

}  // namespace
}  // namespace sw
