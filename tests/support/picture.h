#pragma once
// Tests that draw the game offscreen and keep the picture in the working folder: their
// options, the save that skips the test where no offscreen context opens, and the reading of
// the drawn frame at the pixel where a camera puts a world point.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "support/game_world.h"

namespace sw::testing {

// Returns the game's headless options (data folder named by prefix) drawing offscreen for file.
inline AppOptions PictureOptions(const std::string& prefix, const std::string& file) {
    AppOptions options = GameOptions(prefix);
    options.screenshot = file;
    return options;
}

// Saves what the render system drew to file; skips the test where no offscreen context opens.
inline void SavePicture(RenderSystem& render, const std::string& file) {
    const RenderStatus saved = render.SaveScreenshot(file);
    if (saved == RenderStatus::Unsupported) GTEST_SKIP() << "no offscreen context";
    ASSERT_EQ(saved, RenderStatus::Ok);
    EXPECT_TRUE(std::filesystem::exists(file));
}

// Reads back the frame drawn last into img; fails the test when it cannot (a picture test
// has already skipped where no offscreen context opens).
inline void Frame(RenderSystem& render, Image& img) { ASSERT_EQ(render.renderer().Capture(img), RenderStatus::Ok); }

// Returns the image pixel where camera puts world (screen y runs up, image rows down), or
// false when it falls outside the image or behind the camera.
inline bool PixelOf(const Image& img, const Camera& camera, Vec3 world, int& x, int& y) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    x = static_cast<int>(s.x);
    y = img.height - 1 - static_cast<int>(s.y);
    return s.z > 0 && x >= 0 && y >= 0 && x < img.width && y < img.height;
}

// Returns the largest channel difference between two pixels [0..1].
inline float ColourChange(Color a, Color b) {
    return std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
}

// Returns the largest change between two frames within radius pixels of (x, y).
inline float ChangeNear(const Image& before, const Image& after, int x, int y, int radius) {
    float most = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = std::clamp(x + dx, 0, after.width - 1), py = std::clamp(y + dy, 0, after.height - 1);
            most = std::max(most, ColourChange(before.Pixel(px, py), after.Pixel(px, py)));
        }
    return most;
}

}  // namespace sw::testing
