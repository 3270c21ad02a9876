// The start of the game and its scene changes, on the shipped scenes: the splash holds the
// level back until it has closed, the fader loads scenes and fades them in, the holder of
// the player record survives every change, and the record is saved on quit.

#include <gtest/gtest.h>

#include "app/game_app.h"
#include "core/black.h"
#include "core/global_vars.h"
#include "core/splash_manager.h"
#include "core/start_operations.h"
#include "platform/animation/animator.h"
#include "platform/scene/world.h"
#include "platform/services/preferences.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "core/exit_script.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"

namespace sw {
namespace {

class SceneFlowTest : public testing::GameWorldFixture<> {
protected:
    SceneFlowTest() : GameWorldFixture("sw-flow") {}
    // Steps until the scene is name or seconds have passed; returns whether it got there.
    bool RunUntilScene(const std::string& name, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && world->sceneName() != name; ++i)
            world->Step(testing::kFrame60);
        return world->sceneName() == name;
    }
};

TEST_F(SceneFlowTest, SplashShowsTheConfiguredLogoAndLetsTheLevelInOnlyAfterItHasClosed) {
    world->LoadSceneNow("Splash");
    auto* splash = world->FindObjectOfType<SplashManager>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->marrowgateLogo->object().activeSelf());  // the configuration's publisher
    EXPECT_FALSE(splash->quendelLogo->object().activeSelf());
    ASSERT_NE(world->FindObjectOfType<GlobalVars>(), nullptr);  // instantiated at the splash's start

    // The load reaches 0.9 within a few frames but stays held while the logo plays.
    testing::RunFrames(*world, 10);
    ASSERT_TRUE(splash->asyncOperation);
    EXPECT_FLOAT_EQ(splash->asyncOperation->progress(), 0.9f);
    EXPECT_EQ(splash->loadingText->text, SplashManager::kReadyText);
    testing::RunSeconds(*world, 1.5);
    EXPECT_EQ(world->sceneName(), "Splash");
    EXPECT_FALSE(splash->canActivateScene);

    // The logo's last hook closes the splash; the black-out's last hook lets the level in.
    ASSERT_TRUE(RunUntilScene("Level", 3.0));
    EXPECT_GT(world->clock().time(), 2.5);

    // The level's start fades in through the persistent fader.
    GlobalVars* g = world->FindObjectOfType<GlobalVars>();
    ASSERT_NE(g, nullptr);
    Black* black = g->black();
    ASSERT_NE(black, nullptr);
    testing::RunFrames(*world, 2);
    EXPECT_EQ(black->blackAnimator->CurrentStateName(0), "FadeOut");
    EXPECT_TRUE(g->gameUI->activeSelf());
    EXPECT_FALSE(g->menuUI->activeSelf());
}

TEST_F(SceneFlowTest, FaderLoadsTheMenuAndTheWeaponsSceneForwardsToTheLevel) {
    world->LoadSceneNow("Level");
    testing::RunFrames(*world, 5);
    GlobalVars* g = world->FindObjectOfType<GlobalVars>();
    ASSERT_NE(g, nullptr);
    g->black()->BlackIn("Menu");
    ASSERT_TRUE(RunUntilScene("Menu", 2.0));
    testing::RunFrames(*world, 2);
    EXPECT_EQ(world->FindObjectOfType<GlobalVars>(), g);  // the same holder
    EXPECT_TRUE(g->menuUI->activeSelf());
    EXPECT_FALSE(g->gameUI->activeSelf());
    EXPECT_NE(world->Find("MenuEnv"), nullptr);

    g->currentStage = 2;
    g->restartLevel = true;
    g->black()->BlackIn("Weapons");
    ASSERT_TRUE(RunUntilScene("Weapons", 2.0));
    ASSERT_TRUE(RunUntilScene("Level", 2.0));
    EXPECT_EQ(g->currentStage, 2);
    EXPECT_TRUE(g->restartLevel);
}

TEST_F(SceneFlowTest, BackKeyOpensTheExitPanelAndItsYesQuits) {
    auto& script = world->GetService<InputService>()->AddSource(std::make_unique<ScriptedInput>());
    world->LoadSceneNow("Splash");
    testing::RunFrames(*world, 5);
    ExitScript* exit = world->FindObjectOfType<ExitScript>();
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->exitPanel->activeSelf());
    script.Tap(ScriptMoment::AtFrame(world->clock().frameCount() + 1), Key::Escape);
    testing::RunFrames(*world, 3);
    ASSERT_TRUE(exit->exitPanel->activeSelf());

    // Click "Yes" where it is drawn.
    testing::RunFrames(*world, 1);  // laid out
    Transform* yes = exit->exitPanel->transform().Find("Box/Yes");
    ASSERT_NE(yes, nullptr);
    const Vec2 inside = yes->object().GetComponent<UiRect>()->screenPosition() + Vec2(0, 20);
    const float height = world->GetSystem<UiSystem>()->screenSize().y;
    const Vec2 at{inside.x, height - inside.y};  // window pixels are counted from the top
    InputService& input = *world->GetService<InputService>();
    input.OnPointer({PointerEvent::Kind::Down, kMousePointerId, at});
    testing::RunFrames(*world, 1);
    input.OnPointer({PointerEvent::Kind::Up, kMousePointerId, at});
    testing::RunFrames(*world, 2);
    EXPECT_TRUE(world->quitRequested());
}

TEST_F(SceneFlowTest, QuitSavesTheRecordAndASecondRunKeepsIt) {
    world->LoadSceneNow("Splash");
    testing::RunFrames(*world, 30);
    GlobalVars* g = world->FindObjectOfType<GlobalVars>();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->gameData->coinCount, g->gameConfig->dynamicConfig.startCoinCount);  // a first run
    g->gameData->coinCount = 321;
    world->SendApplicationQuit();
    world.reset();

    Preferences store(options.dataDir);
    EXPECT_NE(store.GetString(StartOperations::kRecordKey).find("\"coinCount\":321"), std::string::npos);
    EXPECT_EQ(store.GetString(StartOperations::kDownloadDateKey).size(), 8u);
}

}  // namespace
}  // namespace sw
