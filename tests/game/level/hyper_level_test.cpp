// The reduced Hyper runner: in its sandbox scene it starts without a player or characters,
// is the level the props and the interface talk to, opens every stage's trigger as it sets
// the stage up, switches the stages' content on in turn when the scene's clock asks, and
// wins the level past the last stage, once. On a level placed in code: a Color level with
// no colourable is won at once, and the delayed win ends only a Break level.

#include <gtest/gtest.h>

#include <algorithm>

#include "core/game_config.h"
#include "core/global_vars.h"
#include "feedback/make_noise.h"
#include "level/game_play_manager.h"
#include "level/game_play_manager_hyper.h"
#include "level/level_manager_hyper.h"
#include "level/stage_hyper.h"
#include "painting/colorable_controller.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/game_world_fixture.h"
#include "support/placed_level.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

class HyperLevelTest : public testing::GameWorldFixture<> {
protected:
    HyperLevelTest() : GameWorldFixture("sw-hyper") {}
};

TEST_F(HyperLevelTest, TheSandboxRunsItsStagesInTurnWithoutAPlayerAndIsWonOncePastTheLast) {
    GlobalVars* g = GlobalVars::FindOrCreate(*world);
    const int coins = g->gameData->coinCount;
    world->LoadSceneNow("HyperSandbox");
    testing::RunFrames(*world, 3);
    auto* hyper = world->FindObjectOfType<GamePlayManagerHyper>();
    ASSERT_NE(hyper, nullptr);
    ASSERT_NE(hyper->_levelManager.get(), nullptr);
    EXPECT_EQ(world->FindObjectOfType<PlayerController>(), nullptr);
    EXPECT_EQ(LevelServices::Of(*world), hyper);
    auto* ui = dynamic_cast<GameUIManager*>(hyper->_gameUIManager.get());
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gamePlayManager.get(), hyper);

    LevelManagerHyper& lm = *hyper->_levelManager;
    ASSERT_EQ(lm.stages.size(), 2u);
    Object* first = lm.stages[0].stageObjects.get();
    Object* second = lm.stages[1].stageObjects.get();
    ASSERT_TRUE(first && second);
    // The first stage is set up and has opened its trigger at once.
    EXPECT_TRUE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    EXPECT_TRUE(lm.stages[0].nextStageTrigger->activeSelf());
    EXPECT_FALSE(lm.stages[1].nextStageTrigger->activeSelf());
    EXPECT_EQ(lm.stageIndex, 1);
    EXPECT_FALSE(hyper->levelFinished);

    // The clock sets up the next stage: the first one's content goes, with its sound.
    const size_t sounds = hyper->_makeNoise ? hyper->_makeNoise->played().size() : 0;
    testing::RunSeconds(*world, 4.2);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_TRUE(second->activeSelf());
    EXPECT_TRUE(lm.stages[1].nextStageTrigger->activeSelf());
    ASSERT_NE(hyper->_makeNoise.get(), nullptr);
    const auto& played = hyper->_makeNoise->played();
    EXPECT_NE(std::find(played.begin() + static_cast<std::ptrdiff_t>(sounds), played.end(), 35), played.end());
    EXPECT_FALSE(hyper->levelFinished);

    // Past the last stage the level is won, and paid once.
    testing::RunSeconds(*world, 4.2);
    EXPECT_TRUE(hyper->levelFinished);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
    const int paid = g->gameData->coinCount - coins;
    EXPECT_GT(paid, 0);
    hyper->StageSetup(false);
    hyper->StageEndNew();
    testing::RunSeconds(*world, 2);
    EXPECT_EQ(g->gameData->coinCount - coins, paid);
}

TEST_F(HyperLevelTest, TheSandboxYardsDoorLeadsToTheHyperSandbox) {
    StartScene("Sandbox");
    Transform* door = gpm->_levelManager->transform().Find("HyperDoor");
    ASSERT_NE(door, nullptr);
    player->transform().SetPosition(door->position() - Vec3{0, 1, 0});
    for (int f = 0; f < 10 * 60 && !world->FindObjectOfType<GamePlayManagerHyper>(); ++f) testing::RunFrames(*world, 1);
    auto* hyper = world->FindObjectOfType<GamePlayManagerHyper>();
    ASSERT_NE(hyper, nullptr);
    testing::RunFrames(*world, 3);
    EXPECT_EQ(world->FindObjectOfType<GamePlayManager>(), nullptr);
    EXPECT_NE(hyper->_levelManager.get(), nullptr);
}

// A Hyper level placed in code, started in test mode.
struct HyperCase {
    const char* name;
    LevelType type;
    bool colourable;      // the first stage holds a colourable prop
    bool wonAtStart;      // no colourable in the stage: a Color level ends at once
    bool wonByDelayedEnd;  // the delayed win ends only a Break level
};

class HyperPlacedTest : public HyperLevelTest, public ::testing::WithParamInterface<HyperCase> {};

TEST_P(HyperPlacedTest, AColorLevelWithoutColourablesEndsAtOnceAndTheDelayedWinEndsOnlyABreakLevel) {
    const HyperCase& c = GetParam();
    Object* level = world->CreateObject("HyperLevel");
    auto* lm = level->AddComponent<LevelManagerHyper>();
    lm->_levelType = c.type;
    Object* stage = testing::MakeStage(*world, *level, "Stage0");
    lm->levelStages.emplace_back(stage);
    ColorableController* prop = nullptr;
    if (c.colourable) prop = world->CreateObject("Wall", &stage->transform())->AddComponent<ColorableController>();
    lm->levelStages.emplace_back(testing::MakeStage(*world, *level, "Stage1"));
    auto* hyper = world->CreateObject("GamePlayManagerHyper")->AddComponent<GamePlayManagerHyper>();
    hyper->test = true;
    testing::RunFrames(*world, 2);
    ASSERT_EQ(hyper->_levelManager.get(), lm);
    if (prop) {
        // It registers with the Hyper runner, which targets it.
        ASSERT_EQ(hyper->_allColorableObjects.size(), 1u);
        EXPECT_EQ(hyper->paintingColorableController.get(), prop);
    }
    EXPECT_EQ(hyper->levelFinished, c.wonAtStart);
    hyper->StageEndNewAfterTime();
    testing::RunSeconds(*world, 1.4);
    EXPECT_EQ(hyper->levelFinished, c.wonAtStart);
    testing::RunSeconds(*world, 0.2);
    EXPECT_EQ(hyper->levelFinished, c.wonAtStart || c.wonByDelayedEnd);
}

INSTANTIATE_TEST_SUITE_P(Types, HyperPlacedTest,
                         ::testing::Values(HyperCase{"Break", LevelType::Break, false, false, true},
                                           HyperCase{"ColorWithoutColourables", LevelType::Color, false, true, false},
                                           HyperCase{"ColorWithAColourable", LevelType::Color, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sw
