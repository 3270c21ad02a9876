// Every shipped level stands in a city that reaches the horizon. Each level of the order is
// played by the autopilot with the OpenGL renderer offscreen, drawing only the frames looked
// at: the level's own camera at three moments of the run, and at the start a level look at
// the horizon all around from the camera's place. In none of them is a pixel below the
// horizon left to the clear colour. For the pictures the cameras clear to a marker no
// material uses (pure magenta); the horizon is where the camera's ray through a pixel turns
// level, from the camera's projection. Skipped where no offscreen context opens.
// The city's props are scenery only: no collider, no body, no navigation surface (so they
// never stop a character or change a bake) and no shadow.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "level/game_play_manager.h"
#include "platform/navigation/nav_surface.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/picture.h"

namespace sw::e2e {
namespace {

class CityView {
public:
    CityView(GameRun& run, RenderSystem& render, std::string level)
        : run_(run), render_(render), level_(std::move(level)) {}

    // Draws the next frame with camera cleared to the marker; returns its picture.
    Image Draw(Camera& camera) { return testing::DrawWithVoidMarker(run_.world(), render_, camera); }

    // Checks a picture for void below the horizon; keeps a failing one in the working folder.
    testing::HorizonCount Check(const Image& image, const CameraProjection& view, const std::string& moment) {
        const testing::HorizonCount count = testing::CountVoid(image, view);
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
            const testing::HorizonCount count = city.Check(image, eye->projection(), "around" + std::to_string(yaw));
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

TEST(CityProps, AreSceneryOnly) {
    GameRun run("city-props", PlaySessionOptions{});
    World& world = run.world();
    int props = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(STORMWALK_ASSETS_DIR) / "Props" / "City")) {
        const std::string path = "Props/City/" + file.path().stem().string();
        SCOPED_TRACE(path);
        Object* prop = world.Instantiate(path);
        ASSERT_NE(prop, nullptr);
        ++props;
        EXPECT_TRUE(prop->GetComponentsInChildren<Collider>(true).empty()) << "a collider stops characters";
        EXPECT_TRUE(prop->GetComponentsInChildren<Rigidbody>(true).empty());
        EXPECT_TRUE(prop->GetComponentsInChildren<NavSurface>(true).empty()) << "a navigation surface changes the bakes";
        for (MeshRenderer* r : prop->GetComponentsInChildren<MeshRenderer>(true))
            EXPECT_FALSE(r->castShadows) << r->object().name() << " casts shadows";
        world.Destroy(prop);
    }
    EXPECT_GE(props, 10);
}

}  // namespace
}  // namespace sw::e2e
