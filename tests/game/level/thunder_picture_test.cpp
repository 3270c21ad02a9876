// A thunder flash drawn offscreen in each rain-and-thunder level: the frame the sun flashes to
// 100 is clearly brighter than the frame before it, and still readable — not white, hardly any
// clipped pixels. Writes thunder_before_<level>.png and thunder_flash_<level>.png to the
// working folder. Skipped where no offscreen context opens.

#include <gtest/gtest.h>

#include <string>

#include "level/game_play_manager.h"
#include "level/storm_weather.h"
#include "platform/render/light.h"
#include "platform/render/png_file.h"
#include "platform/render/render.h"
#include "support/picture.h"

namespace sw {
namespace {

struct FrameLight {
    double meanLuminance = 0;  // [0..1], of the displayed values
    double clipped = 0;        // share of pixels with a channel at 250 of 255 or more
};

FrameLight Measure(const Image& img) {
    FrameLight f;
    const size_t n = static_cast<size_t>(img.width) * img.height;
    size_t clipped = 0;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = &img.rgba[i * 4];
        f.meanLuminance += (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / 255.0;
        if (p[0] >= 250 || p[1] >= 250 || p[2] >= 250) ++clipped;
    }
    f.meanLuminance /= static_cast<double>(n);
    f.clipped = static_cast<double>(clipped) / static_cast<double>(n);
    return f;
}

struct StormLevel {
    const char* name;
    int number;  // the level template's
};

class ThunderFlashPicture : public ::testing::TestWithParam<StormLevel> {};

TEST_P(ThunderFlashPicture, IsBrighterThanTheFrameBeforeWithoutWashingOut) {
    const StormLevel level = GetParam();
    const std::string tag = level.name;
    const AppOptions options = testing::PictureOptions("sw-thunder-picture", "thunder_flash_" + tag + ".png");
    testing::GameWorld game(options);
    auto* render = game->GetSystem<RenderSystem>();
    if (!render || !render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
    GamePlayManager* gpm = game.LoadLevel(testing::PlaceOf(game.world(), level.number));
    ASSERT_NE(gpm, nullptr);
    ASSERT_NE(gpm->sun.get(), nullptr);
    auto* weather = game->FindObjectOfType<StormWeather>();
    ASSERT_NE(weather, nullptr) << "a storm level places its weather";

    // Past the fade-in and the storm the level start begins with; the sky rests overcast.
    testing::RunSeconds(game.world(), 4.0);
    ASSERT_FLOAT_EQ(gpm->sun->intensity, 1.5f);
    ASSERT_EQ(weather->flash(), 0.0f);
    Image before;
    if (render->renderer().Capture(before) == RenderStatus::Unsupported) GTEST_SKIP() << "no offscreen context";

    // A storm of its own: its first flash is drawn in the next frame.
    gpm->StartRoutine(gpm->Thunder());
    game->Step(testing::kFrame60);
    ASSERT_GT(gpm->sun->intensity, 50.0f);
    Image flash;
    ASSERT_EQ(render->renderer().Capture(flash), RenderStatus::Ok);
    SavePng("thunder_before_" + tag + ".png", before);
    SavePng(options.screenshot, flash);

    const FrameLight b = Measure(before), f = Measure(flash);
    EXPECT_GE(f.meanLuminance, 1.3 * b.meanLuminance) << "before " << b.meanLuminance << ", flash " << f.meanLuminance;
    EXPECT_LE(f.meanLuminance, 0.8) << "the flash washes the frame out";
    EXPECT_LT(f.clipped, 0.05) << "clipped pixels in the flash";
}

INSTANTIATE_TEST_SUITE_P(StormLevels, ThunderFlashPicture,
                         ::testing::Values(StormLevel{"Level1", 1}, StormLevel{"Level6", 6}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw
