// The shipped levels played headless with a scripted joystick: the player walks level 1
// from stage to stage through the next-stage triggers to the end, the camera following by
// each stage's set-up and the camera volume; in level 2 a swinging beam smashes it, and so
// does the pit beside the bridge when the stick walks it there.

#include <gtest/gtest.h>

#include <cmath>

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
#include "support/camera_stick.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

class LevelWalkTest : public testing::GameWorldFixture<> {
protected:
    LevelWalkTest() : GameWorldFixture("sw-walk") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        AddScript();
    }
    void Load(int levelInd) {
        StartLevel(levelInd);
        ASSERT_TRUE(player->run);
    }
};

TEST_F(LevelWalkTest, LevelOneIsWalkedStageByStageToItsEnd) {
    Load(1);
    LevelManager& lm = *gpm->_levelManager;
    ASSERT_EQ(lm.stages.size(), 3u);
    int maxStage = 0;
    bool angrySeen = false, camVolumeSeen = false, cameraBehind = true;
    for (int i = 0; i < 60 * 20 && !gpm->levelFinished; ++i) {
        // Up the middle of the track, as a thumb on the joystick would: camera-relative.
        if (i >= 10)
            testing::SteerAlong(*script, ScriptMoment::AtFrame(i), *player, testing::UpTheTrack(player->transform().position()));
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

// Level 2's second stage: the pit (z 39..49 in the world) with its bridge up the middle.
struct PitWalk {
    const char* what;
    float x;       // the line walked up the stage [m]
    bool smashed;
};

class LevelTwoPitTest : public LevelWalkTest, public ::testing::WithParamInterface<PitWalk> {};

TEST_P(LevelTwoPitTest, WalkingOverThePitSmashesThePlayerOnceAndTheBridgeCarriesIt) {
    const PitWalk c = GetParam();
    Load(2);
    // The stage of the pit, the player at its start (the stage keeps the player where it is).
    gpm->StageSetup(false);
    Object* stage = world->Find("Stage2");
    ASSERT_NE(stage, nullptr);
    player->transform().SetPosition(stage->transform().position() + Vec3{0, 0, 2});
    testing::RunFrames(*world, 2);
    log::LogCapture capture;
    float deathZ = 0;
    for (int i = 0; i < 60 * 8 && !player->_death; ++i) {
        const Vec3 p = player->transform().position();
        testing::SteerAlong(*script, ScriptMoment::AtFrame(i), *player, math::Normalized(Vec3{(c.x - p.x) * 0.8f, 0, 1}));
        world->Step(testing::kFrame60);
        deathZ = player->transform().position().z;
    }
    EXPECT_EQ(player->_death, c.smashed) << c.what;
    if (c.smashed) {
        EXPECT_GT(deathZ, 38.5f) << "smashed at the pit's edge, not before it";
        EXPECT_LT(deathZ, 40.0f) << "smashed as it stepped over the edge";
        EXPECT_EQ(capture.Count("PlayerController: game over"), 1);
    } else {
        EXPECT_GT(player->transform().position().z, 50.0f) << "across the bridge";
    }
}

INSTANTIATE_TEST_SUITE_P(Pit, LevelTwoPitTest,
                         ::testing::Values(PitWalk{"beside the bridge, left", -3, true},
                                           PitWalk{"beside the bridge, right", 3, true},
                                           PitWalk{"over the bridge", 0, false}),
                         [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace sw
