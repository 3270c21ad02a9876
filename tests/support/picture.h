#pragma once
// Tests that draw the game offscreen and keep the picture in the working folder: their
// options, the save that skips the test where no offscreen context opens, the reading of the
// drawn frame at the pixel where a camera puts a world point, and pictures checked for void:
// drawn with the camera clearing to a marker, pixels counted against the horizon of the
// camera's projection.

#include <algorithm>
#include <cmath>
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
