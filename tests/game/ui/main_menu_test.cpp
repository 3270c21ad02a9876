// The first main menu on the shipped Menu scene: it shows the saved progress, and play
// starts the saved level, or a random one once every level is passed.

#include <gtest/gtest.h>

#include <set>

#include "app/app_options.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "core/level_progression.h"
#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/world.h"
#include "platform/ui/text_label.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"
#include "platform/services/preferences.h"
#include "ui/coin_ui.h"
#include "ui/menu_ui.h"

namespace sw {
namespace {

class MainMenuTest : public testing::GameWorldFixture<> {
protected:
    MainMenuTest() : GameWorldFixture("sw-menu") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        g = GlobalVars::FindOrCreate(*world);
    }
    GlobalVars* g = nullptr;
};

TEST_F(MainMenuTest, TheMenuShowsTheSavedLevelAndPlayStartsIt) {
    ASSERT_NE(g, nullptr);
    g->gameData->levelInd = 2;
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 3);
    auto* menu = world->FindObjectOfType<MenuUI>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->levelId->text, "LEVEL 2");
    EXPECT_EQ(menu->versionNumer->text.rfind("V - ", 0), 0u);
    ASSERT_EQ(menu->levelProgressItems.size(), 5u);
    EXPECT_TRUE(menu->levelProgressItems[1]->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(menu->levelProgressItems[0]->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(menu->playButton->activeSelf());

    menu->PlayBtn();
    menu->PlayBtn();  // a second tap while fading
    EXPECT_EQ(g->currentLevelInd, 2);
    for (int i = 0; i < 240 && world->sceneName() != "Level"; ++i) world->Step(testing::kFrame60);
    EXPECT_EQ(world->sceneName(), "Level");
    testing::RunFrames(*world, 3);
    EXPECT_TRUE(g->gameUI->activeSelf());
    EXPECT_FALSE(g->menuUI->activeSelf());
}

TEST_F(MainMenuTest, CoinsEarnedInTheMenuSaturateAtTheTopAndAreSaved) {
    ASSERT_NE(g, nullptr);
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 3);
    auto* coins = world->FindObjectOfType<CoinUI>();
    ASSERT_NE(coins, nullptr);
    g->gameData->coinCount = INT32_MAX - 5;
    coins->CoinPlus(100);
    EXPECT_EQ(g->gameData->coinCount, INT32_MAX);
    EXPECT_EQ(coins->coinCountText->text, std::to_string(INT32_MAX));
    EXPECT_NE(Preferences(options.dataDir).GetString("GameDatas").find("\"coinCount\":2147483647,"), std::string::npos);
    EXPECT_TRUE(coins->CheckWeHaveEnoughCoin(INT32_MAX));
    EXPECT_EQ(g->gameData->coinCount, 0);
}

TEST_F(MainMenuTest, PlayInRandomModeDrawsFromTheRandomRangeBothEndsIncluded) {
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 2);
    auto* menu = world->FindObjectOfType<MenuUI>();
    ASSERT_NE(menu, nullptr);
    GameDatas& d = *g->gameData;
    const int levels = static_cast<int>(g->gameConfig->levelOrder.size());
    d.levelInd = levels;
    d.randomizeLevel = true;
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        menu->OnEnabled();  // lets play be pressed again
        menu->PlayBtn();
        seen.insert(g->currentLevelInd);
    }
    std::set<int> want;
    for (int l = std::clamp(g->gameConfig->minRandomLevelStart, 1, levels); l <= levels; ++l) want.insert(l);
    EXPECT_EQ(seen, want);
}

TEST(RandomLevelDraw, NeverRepeatsTheLevelJustPlayedAndTakesASingleCandidate) {
    Random random(5);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) seen.insert(LevelProgression::DrawRandomLevel(2, 5, 3, random));
    EXPECT_EQ(seen, (std::set<int>{2, 4, 5}));
    // One candidate: taken even when it is the level just played, and the draw ends.
    EXPECT_EQ(LevelProgression::DrawRandomLevel(2, 2, 2, random), 2);
    EXPECT_EQ(LevelProgression::DrawRandomLevel(9, 2, 1, random), 2);  // a start past the end
}

}  // namespace
}  // namespace sw
