// Level 12, Sky Run, as shipped: the launch pad's event starts the UFO game and hands the
// camera to the UFOs' holder, the stage's finish trigger behind it is switched off, and the
// column left to fly straight on ends at the catch wall with the level won once.

#include <gtest/gtest.h>

#include <algorithm>

#include "camera/cam_follow.h"
#include "core/game_config.h"
#include "core/global_vars.h"
#include "minigame/smooth_ufo_follower.h"
#include "minigame/x1x2_game_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

class SkyRunTest : public testing::GameWorldFixture<> {
protected:
    SkyRunTest() : GameWorldFixture("sw-skyrun") {}

    // The place of template Level12 in the level order (1-based), 0 when it is not there.
    int SkyRunIndex() {
        const auto& order = GlobalVars::FindOrCreate(*world)->gameConfig->levelOrder;
        const auto at = std::find(order.begin(), order.end(), 12);
        return at == order.end() ? 0 : static_cast<int>(at - order.begin()) + 1;
    }
};

TEST_F(SkyRunTest, TheLaunchEventStartsTheGameHandsOverTheCameraAndTheLastUfoAtTheWallWinsOnce) {
    const int index = SkyRunIndex();
    ASSERT_GT(index, 0) << "level 12 is not in the level order";
    StartLevel(index);
    auto* game = world->FindObjectOfType<X1X2GameController>();
    ASSERT_NE(game, nullptr);
    testing::RunFrames(*world, 2);
    ASSERT_EQ(game->UFOS.size(), 5u);
    EXPECT_FALSE(game->run);

    // Past stage 1, at the launch pad: the finish trigger is open behind the launch event.
    Transform& level = gpm->_levelManager->transform();
    ASSERT_TRUE(level.Find("Stage2/Launch") && level.Find("Stage2/NextStage"));
    Object* launch = &level.Find("Stage2/Launch")->object();
    Object* finish = &level.Find("Stage2/NextStage")->object();
    gpm->_levelManager->stageIndex = 1;
    gpm->StageSetup(false);
    EXPECT_TRUE(finish->activeSelf());
    player->transform().SetPosition(launch->transform().position() - Vec3{0, 1, 0});
    testing::RunFrames(*world, 3);
    EXPECT_TRUE(game->run);
    EXPECT_FALSE(finish->activeSelf());
    EXPECT_TRUE(player->stopCharacter);

    // The follow camera rides on the holder, which trails the front UFO.
    auto* follower = world->FindObjectOfType<SmoothUFOFollower>();
    ASSERT_NE(follower, nullptr);
    ASSERT_NE(gpm->_camFollow.get(), nullptr);
    EXPECT_EQ(gpm->_camFollow->_stillCam.get(), &follower->transform());
    testing::RunSeconds(*world, 1.5);
    const Vec3 front = game->UFOS.back()->position();
    EXPECT_NEAR(follower->transform().position().z, front.z - 40, 0.01f);
    const Camera* camera = Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    EXPECT_LT(math::Distance(camera->transform().position(), follower->transform().position()), 8.0f);
    EXPECT_GT(camera->transform().position().y, follower->transform().position().y - 3.0f);

    // Flown straight on, the column meets the centre targets or the wall; the last drop wins once.
    auto* ui = dynamic_cast<GameUIManager*>(gpm->_gameUIManager.get());
    ASSERT_NE(ui, nullptr);
    for (int f = 0; f < 60 * 20 && !gpm->levelFinished; ++f) testing::RunFrames(*world, 1);
    EXPECT_TRUE(game->UFOS.empty());
    EXPECT_EQ(game->order, 6);
    EXPECT_TRUE(gpm->levelFinished);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
}

}  // namespace
}  // namespace sw
