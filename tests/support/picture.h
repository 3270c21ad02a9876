#pragma once
// Tests that draw the game offscreen and keep the picture in the working folder: their
// options, the save that skips the test where no offscreen context opens, and pictures
// checked for void: drawn with the camera clearing to a marker, pixels counted against the
// horizon of the camera's projection.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/app_options.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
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

// The clear colour of pictures checked for void: pure magenta, which no material uses.
inline constexpr Color kVoidMarker{1, 0, 1, 1};

// Tells whether pixel (x, y) (rows top first) shows the marker.
inline bool IsVoidMarker(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return p[0] > 235 && p[1] < 20 && p[2] > 235;
}

struct HorizonCount {
    int below = 0;        // pixels below the horizon
    int voidBelow = 0;    // of them, left to the clear colour
    int markerAbove = 0;  // pixels above the horizon left to the clear colour (open sky)
};

// Counts the pixels below and above the horizon of view that show the marker. The horizon is
// where the ray through a pixel turns level; rays within 0.005 of level (the horizon's own
// row, whatever its rounding) count as neither.
inline HorizonCount CountVoid(const Image& image, const CameraProjection& view) {
    constexpr float kMargin = 0.005f;
    // The world point at depth 1 m is linear in the viewport point, and so is the ray's direction.
    const Vec3 origin = view.ViewportToWorldPoint({0, 0, 1}) - view.position;
    const Vec3 alongU = view.ViewportToWorldPoint({1, 0, 1}) - view.position - origin;
    const Vec3 alongV = view.ViewportToWorldPoint({0, 1, 1}) - view.position - origin;
    HorizonCount count;
    for (int y = 0; y < image.height; ++y) {
        const float v = 1.0f - (y + 0.5f) / image.height;  // rows top first, viewport bottom up
        for (int x = 0; x < image.width; ++x) {
            const Vec3 dir = origin + alongU * ((x + 0.5f) / image.width) + alongV * v;
            const float slope = dir.y / glm::length(dir);
            if (slope < -kMargin) {
                ++count.below;
                if (IsVoidMarker(image, x, y)) ++count.voidBelow;
            } else if (slope > kMargin && IsVoidMarker(image, x, y)) {
                ++count.markerAbove;
            }
        }
    }
    return count;
}

// Steps world one frame, drawn, with camera clearing to the marker (the render system draws
// again if it was off, and is left as it was); returns the picture.
inline Image DrawWithVoidMarker(World& world, RenderSystem& render, Camera& camera) {
    const CameraClear clear = camera.clear;
    const Color background = camera.background;
    const bool drawing = render.drawing();
    camera.clear = CameraClear::SolidColor;
    camera.background = kVoidMarker;
    render.SetDrawing(true);
    world.Step(1.0 / 60.0);
    render.SetDrawing(drawing);
    camera.clear = clear;
    camera.background = background;
    Image image;
    EXPECT_EQ(render.renderer().Capture(image), RenderStatus::Ok);
    return image;
}

}  // namespace sw::testing
