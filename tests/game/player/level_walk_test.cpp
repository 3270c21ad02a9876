// The shipped levels played headless with a scripted joystick: the player walks level 1
// from stage to stage through the next-stage triggers to the end, the camera following by
// each stage's set-up and the camera volume; in level 2 a swinging beam smashes it.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "app/game_app.h"
#include "camera/cam_follow.h"
#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

class LevelWalkTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppOptions options = testing::GameOptions("sw-walk");
        game.emplace(options);
        world = &game->world();
        script = &world->GetService<InputService>()->AddSource(std::make_unique<ScriptedInput>());
    }
    void Load(int levelInd) {
        GlobalVars::FindOrCreate(*world)->gameData->levelInd = levelInd;
        world->LoadSceneNow("Level");
        testing::RunFrames(*world, 2);
        gpm = world->FindObjectOfType<GamePlayManager>();
        ASSERT_NE(gpm, nullptr);
        player = dynamic_cast<PlayerController*>(gpm->_playerController.get());
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(player->run);
    }
    std::optional<testing::GameWorld> game;
    World* world = nullptr;
    ScriptedInput* script = nullptr;
    GamePlayManager* gpm = nullptr;
    PlayerController* player = nullptr;
};

TEST_F(LevelWalkTest, LevelOneIsWalkedStageByStageToItsEnd) {
    Load(1);
    LevelManager& lm = *gpm->_levelManager;
    ASSERT_EQ(lm.stages.size(), 3u);
    int maxStage = 0;
    bool angrySeen = false, camVolumeSeen = false, cameraBehind = true;
    for (int i = 0; i < 60 * 20 && !gpm->levelFinished; ++i) {
        // Up the middle of the track, as a thumb on the joystick would: camera-relative.
        if (i >= 10) {
            const Vec3 p = player->transform().position();
            const Vec3 want = math::Normalized(Vec3{-p.x * 0.5f, 0, 1});
            Vec3 f = player->_mainCameraTransform->forward();
            f.y = 0;
            f = math::Normalized(f);
            const Vec3 r{f.z, 0, -f.x};
            script->SetAxes(ScriptMoment::AtFrame(i), math::Dot(want, r), math::Dot(want, f));
        }
        world->Step(testing::kFrame60);
        maxStage = std::max(maxStage, lm.stageIndex);
        angrySeen = angrySeen || player->cloudAngry->activeInHierarchy();
        if (player->_camControllerTrigger && player->_camControllerTrigger->name() == "Overlook") camVolumeSeen = true;
        const Vec3 c = gpm->_camFollow->_camera->transform().position();
        if (i > 120 && c.z > player->transform().position().z) cameraBehind = false;
    }
    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_EQ(lm.stageIndex, 3);
    EXPECT_FALSE(player->_death);
    EXPECT_TRUE(angrySeen);
    EXPECT_TRUE(camVolumeSeen);
    EXPECT_TRUE(cameraBehind);
    EXPECT_GT(player->transform().position().z, 80.0f);
    EXPECT_LT(std::fabs(player->transform().position().x), 4.0f);  // through the trigger, inside the walls
}

TEST_F(LevelWalkTest, WalkingStraightIntoLevelTwoSmashesThePlayerOnce) {
    Load(2);
    log::LogCapture capture;
    script->SetAxes(ScriptMoment::AtFrame(10), 0, 1);
    testing::RunSeconds(*world, 12);
    EXPECT_TRUE(player->_death);
    EXPECT_TRUE(dynamic_cast<GameUIManager&>(*gpm->_gameUIManager).gameOver);
    EXPECT_EQ(capture.Count("PlayerController: game over"), 1);
    EXPECT_FALSE(gpm->_levelManager->stageIndex >= 3);
}

TEST_F(LevelWalkTest, SteppingIntoLevelTwosPitSmashesThePlayerOnce) {
    Load(2);
    log::LogCapture capture;
    Object* pit = world->Find("KillVolume");
    ASSERT_NE(pit, nullptr);
    player->transform().SetPosition(pit->transform().position() + Vec3{0, 1.0f, 0});
    testing::RunSeconds(*world, 1);
    EXPECT_TRUE(player->_death);
    EXPECT_EQ(capture.Count("PlayerController: game over"), 1);
}

}  // namespace
}  // namespace sw
