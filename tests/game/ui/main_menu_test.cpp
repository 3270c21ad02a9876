// The first main menu on the shipped Menu scene: it shows the saved progress, and play
// starts the saved level, or a random one once every level is passed. Its backdrop: the
// player's character on the podium, found by the menu; drawn, the title reads over its
// backing and the city behind leaves no void below the horizon.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/app_options.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "core/level_progression.h"
#include "platform/animation/animator.h"
#include "platform/render/camera.h"
#include "platform/ui/ui_rect.h"
#include "player/skin_change.h"
#include "support/picture.h"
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

// Drives the menu scene in a real game world and checks what it shows, which level play starts,
// how coins are kept and how the podium looks. The fixture tests set the saved data through g,
// load "Menu", run a few frames so the scene settles, then call the menu's own methods and read
// the results back from g, the scene or the stored preferences. The level draw is also tested
// alone with a fixed seed. The picture test builds its own world, because it has to draw pixels,
// and measures the captured image.
class MainMenuTest : public testing::GameWorldFixture<> {
protected:
    MainMenuTest() : GameWorldFixture("sw-menu") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        // Comes after the base SetUp because it dereferences the world, which has to exist by
        // then.
        g = GlobalVars::FindOrCreate(*world);
    }
    GlobalVars* g = nullptr;
};

TEST_F(MainMenuTest, TheMenuShowsTheSavedLevelAndPlayStartsIt) {
    ASSERT_NE(g, nullptr);
    // Set before the scene loads, so the menu finds level 2 when it starts up.
    g->gameData->levelInd = 2;
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 3);
    auto* menu = world->FindObjectOfType<MenuUI>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->levelId->text, "LEVEL 2");
    EXPECT_EQ(menu->versionNumer->text.rfind("V - ", 0), 0u);
    ASSERT_EQ(menu->levelProgressItems.size(), 5u);
    // Levels count from 1 and the items from 0, so level 2 animates item 1 and leaves item 0
    // still.
    EXPECT_TRUE(menu->levelProgressItems[1]->GetComponent<Animator>()->enabled());
    EXPECT_FALSE(menu->levelProgressItems[0]->GetComponent<Animator>()->enabled());
    EXPECT_TRUE(menu->playButton->activeSelf());

    menu->PlayBtn();
    menu->PlayBtn();  // a second tap while fading
    EXPECT_EQ(g->currentLevelInd, 2);
    // Gives the fade at most 240 steps; if the level never loads, the loop still ends and the next
    // check fails.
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
    // Only 5 below the top, so adding 100 with plain int arithmetic would overflow; the count has
    // to stop at 2147483647 instead.
    g->gameData->coinCount = INT32_MAX - 5;
    coins->CoinPlus(100);
    EXPECT_EQ(g->gameData->coinCount, INT32_MAX);
    EXPECT_EQ(coins->coinCountText->text, std::to_string(INT32_MAX));
    // Opens the preferences afresh from the data directory, so the value must have been stored and
    // not just held in memory.
    EXPECT_NE(Preferences(options.dataDir).GetString("GameDatas").find("\"coinCount\":2147483647,"), std::string::npos);
    // CoinUI's check also spends: asking for the whole balance succeeds and leaves 0.
    EXPECT_TRUE(coins->CheckWeHaveEnoughCoin(INT32_MAX));
    EXPECT_EQ(g->gameData->coinCount, 0);
}

TEST_F(MainMenuTest, TheShowcaseCharacterStandsOnThePodiumInView) {
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 3);
    auto* menu = world->FindObjectOfType<MenuUI>();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->skinChange) << "the menu did not find its showcase character";
    Transform& showcase = menu->skinChange->transform();
    Transform* podium = world->Find("MenuEnv")->transform().Find("Plinth");
    ASSERT_NE(podium, nullptr);
    EXPECT_EQ(showcase.parent(), podium) << "it turns with the podium";
    EXPECT_NEAR(showcase.position().y, 0.5f, 0.01f) << "it stands on the podium's top";
    Camera* camera = Camera::Main(*world);
    ASSERT_NE(camera, nullptr);
    for (const char* part : {"Hips", "Hips/Spine/Chest/Head"}) {
        Transform* t = showcase.Find(part);
        ASSERT_NE(t, nullptr) << part;
        const Vec3 v = camera->WorldToViewportPoint(t->position());
        // Viewport coordinates run from 0 to 1 across the view, so this keeps a tenth free at each
        // border; z > 0 means the part is in front of the camera and not mirrored from behind it.
        EXPECT_TRUE(v.x > 0.1f && v.x < 0.9f && v.y > 0.1f && v.y < 0.9f && v.z > 0) << part << " is out of view";
    }
}

TEST_F(MainMenuTest, PlayInRandomModeDrawsFromTheRandomRangeBothEndsIncluded) {
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 2);
    auto* menu = world->FindObjectOfType<MenuUI>();
    ASSERT_NE(menu, nullptr);
    GameDatas& d = *g->gameData;
    const int levels = static_cast<int>(g->gameConfig->levelOrder.size());
    // The saved level is the last one and randomizeLevel is set, which puts play into random mode.
    d.levelInd = levels;
    d.randomizeLevel = true;
    std::set<int> seen;
    for (int i = 0; i < 100; ++i) {
        menu->OnEnabled();  // lets play be pressed again
        menu->PlayBtn();
        seen.insert(g->currentLevelInd);
    }
    std::set<int> want;
    // Builds the expected set with the same clamp on the start: with 5 levels and a start of 3 it
    // is {3, 4, 5}. Comparing whole sets catches both a level outside the range and one that is
    // never drawn.
    for (int l = std::clamp(g->gameConfig->minRandomLevelStart, 1, levels); l <= levels; ++l) want.insert(l);
    EXPECT_EQ(seen, want);
}

TEST(RandomLevelDraw, NeverRepeatsTheLevelJustPlayedAndTakesASingleCandidate) {
    Random random(5);
    std::set<int> seen;
    // The arguments are the first level, the last level, the level just played and the generator.
    // With 3 as the level just played, 2 to 5 leaves {2, 4, 5}.
    for (int i = 0; i < 300; ++i) seen.insert(LevelProgression::DrawRandomLevel(2, 5, 3, random));
    EXPECT_EQ(seen, (std::set<int>{2, 4, 5}));
    // One candidate: taken even when it is the level just played, and the draw ends.
    EXPECT_EQ(LevelProgression::DrawRandomLevel(2, 2, 2, random), 2);
    EXPECT_EQ(LevelProgression::DrawRandomLevel(9, 2, 1, random), 2);  // a start past the end
}

// Relative luminance of pixel (x, y) (rows top first) [0..1].
float Luminance(const Image& image, int x, int y) {
    // Rows are stored one after another with four bytes a pixel; the cast comes first so the index
    // is computed in size_t. The weights add up to 1, so white gives 1.0 and pure green about
    // 0.72.
    const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
    return (0.2126f * p[0] + 0.7152f * p[1] + 0.0722f * p[2]) / 255.0f;
}

TEST(MainMenuPicture, TheTitleReadsOverItsBackingAndTheCityHasNoEdge) {
    const AppOptions options = testing::PictureOptions("sw-menu-picture", "main_menu.png");
    testing::GameWorld game(options);
    World& world = game.world();
    auto* render = world.GetSystem<RenderSystem>();
    // Without a renderer that produces pixels there is nothing to measure, so the test is skipped
    // and not failed.
    if (!render || !render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
    world.LoadSceneNow("Menu");
    testing::RunFrames(world, 60);  // the fader lifts
    testing::SavePicture(*render, options.screenshot);
    Image shown;
    ASSERT_EQ(render->renderer().Capture(shown), RenderStatus::Ok);

    // The title's letters are white; behind them, within its rectangle, the backing is dark.
    Transform* name = game.globals().menuUI->transform().Find("Main/Title/Name");
    ASSERT_NE(name, nullptr);
    const auto corners = name->object().GetComponent<UiRect>()->screenCorners();
    int letters = 0, behind = 0;
    float behindSum = 0;
    // Screen corners measure y upwards while image rows run downwards, hence the subtraction from
    // the height: in a 720-row image, corners at y 500 and 600 give rows 120 to 220. The clamps
    // keep the loop inside the image if the title reaches past its edge.
    for (int y = std::max(0, int(shown.height - corners[2].y)); y < std::min(shown.height, int(shown.height - corners[0].y)); ++y)
        for (int x = std::max(0, int(corners[0].x)); x < std::min(shown.width, int(corners[2].x)); ++x) {
            const float l = Luminance(shown, x, y);
            // Only nearly white pixels count as letters; softer letter edges fall into the
            // backing's sum and raise its average a little.
            if (l > 0.85f) ++letters;
            else behindSum += l, ++behind;
        }
    // Guards the division by behind below.
    ASSERT_GT(behind, 0);
    EXPECT_GT(letters, behind / 50) << "the title's letters are not drawn";
    EXPECT_LT(behindSum / behind, 0.35f) << "the title's background is too light for white letters";

    // The menu camera sees the city to the horizon.
    Camera* camera = Camera::Main(world);
    ASSERT_NE(camera, nullptr);
    const testing::HorizonCount count = testing::CountVoid(testing::DrawWithVoidMarker(world, *render, *camera), camera->projection());
    // Makes sure there are pixels below the horizon at all; otherwise zero void pixels would prove
    // nothing.
    EXPECT_GT(count.below, 0);
    EXPECT_EQ(count.voidBelow, 0) << count.voidBelow << " pixels below the horizon show the clear colour";
}

}  // namespace
}  // namespace sw
