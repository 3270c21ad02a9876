// Every shipped level stands in a city that reaches the horizon. Each level of the order is
// played by the autopilot with the OpenGL renderer offscreen, drawing only the frames looked
// at: the level's own camera at three moments of the run, and at the start a level look at
// the horizon all around from the camera's place. In none of them is a pixel below the
// horizon left to the clear colour. For the pictures the cameras clear to a marker no
// material uses (pure magenta); the horizon is where the camera's ray through a pixel turns
// level, from the camera's projection. Skipped where no offscreen context opens.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "level/game_play_manager.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"

namespace sw::e2e {
namespace {

const Color kMarker{1, 0, 1, 1};
// Rays within this slope of level are left out: the horizon's own row, whatever its rounding.
constexpr float kHorizonMargin = 0.005f;

struct VoidCount {
    int below = 0;        // pixels below the horizon
    int voidBelow = 0;    // of them, left to the clear colour
    int markerAbove = 0;  // pixels above the horizon left to the clear colour (open sky)
};

bool IsMarker(const Image& image, int x, int y) {
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return p[0] > 235 && p[1] < 20 && p[2] > 235;
}

// Counts, from the camera's projection, the pixels below and above the horizon that show the marker.
VoidCount CountVoid(const Image& image, const CameraProjection& view) {
    // The world point at depth 1 m is linear in the viewport point, and so is the ray's direction.
    const Vec3 origin = view.ViewportToWorldPoint({0, 0, 1}) - view.position;
    const Vec3 alongU = view.ViewportToWorldPoint({1, 0, 1}) - view.position - origin;
    const Vec3 alongV = view.ViewportToWorldPoint({0, 1, 1}) - view.position - origin;
    VoidCount count;
    for (int y = 0; y < image.height; ++y) {
        const float v = 1.0f - (y + 0.5f) / image.height;  // rows top first, viewport bottom up
        for (int x = 0; x < image.width; ++x) {
            const float u = (x + 0.5f) / image.width;
            const Vec3 dir = origin + alongU * u + alongV * v;
            const float slope = dir.y / glm::length(dir);
            if (slope < -kHorizonMargin) {
                ++count.below;
                if (IsMarker(image, x, y)) ++count.voidBelow;
            } else if (slope > kHorizonMargin && IsMarker(image, x, y)) {
                ++count.markerAbove;
            }
        }
    }
    return count;
}

class CityView {
public:
    CityView(GameRun& run, RenderSystem& render, std::string level)
        : run_(run), render_(render), level_(std::move(level)) {}

    // Draws the next frame with camera cleared to the marker; returns its picture.
    Image Draw(Camera& camera) {
        const CameraClear clear = camera.clear;
        const Color background = camera.background;
        camera.clear = CameraClear::SolidColor;
        camera.background = kMarker;
        render_.SetDrawing(true);
        run_.world().Step(1.0 / 60.0);
        render_.SetDrawing(false);
        camera.clear = clear;
        camera.background = background;
        Image image;
        EXPECT_EQ(render_.renderer().Capture(image), RenderStatus::Ok);
        return image;
    }

    // Checks a picture for void below the horizon; keeps a failing one in the working folder.
    VoidCount Check(const Image& image, const CameraProjection& view, const std::string& moment) {
        const VoidCount count = CountVoid(image, view);
        EXPECT_EQ(count.voidBelow, 0) << level_ << ", " << moment << ": " << count.voidBelow << " of "
                                      << count.below << " pixels below the horizon show the clear colour";
        if (count.voidBelow > 0) SavePng("city_void_" + level_ + "_" + moment + ".png", image);
        return count;
    }

private:
    GameRun& run_;
    RenderSystem& render_;
    std::string level_;
};

Camera* LevelCamera(World& world) {
    if (!world.FindObjectOfType<GamePlayManager>() || !world.FindObjectOfType<PlayerController>()) return nullptr;
    return Camera::Main(world);
}

TEST(CityView, NoLevelShowsVoidBelowTheHorizon) {
    const std::vector<int> order = LevelOrder();
    ASSERT_FALSE(order.empty());
    for (size_t i = 0; i < order.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        const std::string level = "level" + std::to_string(index);
        SCOPED_TRACE(level + " (template Level" + std::to_string(order[i]) + ")");
        GameRun run("city-" + level, OneLevel(index), 11 + index, {}, true);
        RenderSystem* render = RenderSystem::Of(run.world());
        ASSERT_NE(render, nullptr);
        if (!render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
        render->SetDrawing(false);
        ASSERT_TRUE(run.RunUntil([](World& w) { return LevelCamera(w) != nullptr; }, 30 * 60));
        CityView city(run, *render, level);
        // The level opens behind the fader's black: look once it has lifted.
        constexpr int kFadeFrames = 60;
        for (int f = 0; f < kFadeFrames; ++f) run.world().Step(1.0 / 60.0);
        int64_t frame = kFadeFrames;

        // All around the start, level with the horizon, from the level camera's place.
        Camera* main = LevelCamera(run.world());
        ASSERT_NE(main, nullptr);
        Object* look = run.world().CreateObject("HorizonLook");
        look->transform().SetPosition(main->transform().position());
        Camera* eye = look->AddComponent<Camera>();
        eye->fieldOfView = main->fieldOfView;
        eye->depth = main->depth + 100;  // drawn over the level camera's picture
        for (int yaw = 0; yaw < 360; yaw += 90) {
            look->transform().SetEulerAngles({0, static_cast<float>(yaw), 0});
            const Image image = city.Draw(*eye);
            const VoidCount count = city.Check(image, eye->projection(), "around" + std::to_string(yaw));
            EXPECT_GT(count.markerAbove, 0) << "the marker is not found where the sky is open: the test sees nothing";
        }
        run.world().Destroy(look);
        frame += 4;

        // The level's own camera at three moments of the run.
        for (const int at : {90, 260, 430}) {
            for (; frame < at && !run.session().done(); ++frame) run.world().Step(1.0 / 60.0);
            Camera* camera = LevelCamera(run.world());
            if (run.session().done() || !camera) break;
            const Image image = city.Draw(*camera);
            city.Check(image, camera->projection(), "frame" + std::to_string(at));
        }
        run.RunUntilDone(200 * 60);
        EXPECT_EQ(run.lines().rfind("level " + std::to_string(index) + " won in ", 0), 0u) << run.lines();
    }
}

}  // namespace
}  // namespace sw::e2e
