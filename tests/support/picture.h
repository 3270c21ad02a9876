#pragma once
// Tests that draw the game offscreen and keep the picture in the working folder: their
// options, and the save that skips the test where no offscreen context opens.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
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

}  // namespace sw::testing
