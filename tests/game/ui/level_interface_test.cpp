// The level interface on the shipped Level scene: a level's first result moves the
// progress and pays once, the offer and the claims pay at most once, every payout is on
// disk at once, the panels open late and animate in unscaled time, and the markers,
// destroy rate and pause settings show what the record holds.

#include <gtest/gtest.h>

#include <set>

#include "app/app_options.h"
#include "app/game_app.h"
#include "core/global_vars.h"
#include "core/level_progression.h"
#include "level/game_play_manager.h"
#include "level/level_manager.h"
#include "platform/animation/animator.h"
#include "platform/device/haptics.h"
#include "platform/device/recording_analytics.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/world.h"
#include "platform/services/preferences.h"
#include "platform/services/record_serializer.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/game_world_fixture.h"
#include "support/world_runner.h"
#include "ui/game_ui_manager.h"
#include "world/breakable_on_the_way_controller.h"

namespace sw {
namespace {

// Gives the tests a started level, the record as the disk holds it, and counts of the analytics
// events. g and ui are null until StartLevel has run, so dc() and anything else that goes through
// them must come after it. Configuration changes belong after it too, since they are made through
// g.
class LevelInterfaceTest : public testing::GameWorldFixture<> {
protected:
    LevelInterfaceTest() : GameWorldFixture("sw-ui") {}
    // Loads the Level scene at level (the saved progress) and lets it start.
    void StartLevel(int level) {
        // The level is loaded before the two lookups, so a test that calls StartLevel again gets
        // pointers that fit the reloaded world. References a test took earlier, such as the one to
        // the record, are not renewed here.
        GameWorldFixture::StartLevel(level, 3);
        g = GlobalVars::FindOrCreate(*world);
        ui = world->FindObjectOfType<GameUIManager>();
        ASSERT_NE(ui, nullptr);
    }
    // The record as saved on disk now.
    GameDatas Saved() {
        // The record is read through a second Preferences opened on the same data directory, not
        // taken from the running game. A payout that changed memory but was not written therefore
        // shows up as a difference. The read status is checked as well, so a missing or unreadable
        // record fails by itself.
        GameDatas d;
        Preferences store(options.dataDir);
        EXPECT_EQ(RecordSerializer(world->types()).Read(d, store.GetString("GameDatas")), ReadStatus::Read);
        return d;
    }
    // Returns the live configuration, so an expected value computed with it follows a change the
    // test has made, such as LevelFailedGC = 2.
    const DynamicConfig& dc() { return g->gameConfig->dynamicConfig; }
    // An empty reference counts as not shown. Activity is asked for the whole hierarchy, so a
    // button that is active itself but sits in a closed panel is not shown either.
    static bool Shown(const Ref<Object>& o) { return o && o->activeInHierarchy(); }
    // The same question for a reference to a component, answered by the object that carries it.
    template <class C>
    static bool Shown(const Ref<C>& c) {
        return c && c->object().activeInHierarchy();
    }
    // Returns -1 when the analytics service is not the recording one. Expecting 0 events then
    // fails too, instead of passing because nothing was recorded.
    int Events(LevelEvent e) {
        auto* rec = dynamic_cast<RecordingAnalytics*>(world->GetService<AnalyticsService>());
        if (!rec) return -1;
        int n = 0;
        for (const auto& r : rec->records()) n += r.event == e;
        return n;
    }

    GlobalVars* g = nullptr;
    GameUIManager* ui = nullptr;
};

// Three results arrive for one level and the first one, the win, has to stand. The later calls
// must leave the purse, the progress, the result and the event counts alone.
TEST_F(LevelInterfaceTest, AWinPaysOnceAdvancesSavesAndOpensTheSuccessPanelLate) {
    StartLevel(1);
    GameDatas& d = *g->gameData;
    const int coinsBefore = d.coinCount;
    const int gemsBefore = d.gemCount;
    gpm->_collectedCoinCount = 7;
    gpm->UpdateCoinCount();

    gpm->StageEndNew();
    gpm->StageEndNew();  // two zombies dying in one frame
    ui->GameOver(1);     // the player smashed after the win
    // The level's total is what was collected plus the completion reward; a reward of 50, for
    // instance, would make it 57. The same number is expected in the purse, on disk and in the
    // panel's text.
    const int total = 7 + dc().LevelCompletedCC;
    EXPECT_EQ(d.coinCount, coinsBefore + total);
    EXPECT_EQ(d.gemCount, gemsBefore + dc().LevelCompletedGC);
    EXPECT_EQ(d.levelInd, 2);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
    EXPECT_FALSE(ui->gameOver);
    EXPECT_EQ(Events(LevelEvent::Completed), 1);
    EXPECT_EQ(Events(LevelEvent::Failed), 0);
    EXPECT_EQ(g->levelFinished, 1);
    // On disk at once, not only when the game is paused or quits.
    EXPECT_EQ(Saved().coinCount, coinsBefore + total);
    EXPECT_EQ(Saved().levelInd, 2);

    // The two waits bracket the opening: still closed 1.4 s after the win, open by 1.6 s. The
    // check further down does the same for the "No thanks" button, hidden at 1.6 s and shown by
    // 3.2 s.
    testing::RunSeconds(*world, 1.4);
    EXPECT_FALSE(Shown(ui->levelCompletedAnimator));
    testing::RunSeconds(*world, 0.2);
    ASSERT_TRUE(Shown(ui->levelCompletedAnimator));
    EXPECT_FALSE(Shown(ui->gameOverAnimator));
    // Which offer comes up is not fixed by this test, so it reads the kind that was chosen and
    // expects that offer to be shown and the other one hidden.
    const bool gem = gpm->_offerType == LevelEndOfferType::Gem;
    EXPECT_EQ(Shown(ui->coinOfferGO), !gem);
    EXPECT_EQ(Shown(ui->gemOfferGO), gem);
    EXPECT_TRUE(Shown(ui->afterRewardedContinueGO));
    EXPECT_FALSE(Shown(ui->noThanksGO));
    testing::RunSeconds(*world, 1.6);
    EXPECT_TRUE(Shown(ui->noThanksGO));
    EXPECT_EQ(ui->levelCompletedCoinCountText->text, std::to_string(total));
}

TEST_F(LevelInterfaceTest, FinishingTheLastLevelSwitchesToRandomAndReplayingDoesNotLowerTheProgress) {
    // The count is needed before StartLevel has filled g, hence the direct lookup.
    const int levels = static_cast<int>(GlobalVars::FindOrCreate(*world)->gameConfig->levelOrder.size());
    StartLevel(levels);  // the last level of the order
    GameDatas& d = *g->gameData;
    // There is no level after the last one, so the index stays at the level count and the random
    // flag is set in place of an advance.
    gpm->StageEndNew();
    EXPECT_EQ(d.levelInd, levels);
    EXPECT_TRUE(d.randomizeLevel);

    // Replaying level 1 with the progress at the last level.
    d.randomizeLevel = false;
    // The saved progress is the last level while the level being played is set to 1. A win that
    // simply stored the played level plus one would drop the progress to 2.
    StartLevel(levels);
    g->currentLevelInd = 1;
    gpm->StageEndNew();
    EXPECT_EQ(d.levelInd, levels);
}

TEST_F(LevelInterfaceTest, ACoinOfferTimesThreeOnFortyCoinsShowsPlus120AndPays80More) {
    StartLevel(1);
    GameDatas& d = *g->gameData;
    // With the completion reward at zero the total is exactly the 40 collected coins, which keeps
    // the numbers below independent of the shipped configuration.
    g->gameConfig->dynamicConfig.LevelCompletedCC = 0;  // the level's total is what was collected
    gpm->_collectedCoinCount = 40;
    gpm->UpdateCoinCount();
    const int before = d.coinCount;
    gpm->StageEndNew();
    EXPECT_EQ(d.coinCount, before + 40);

    // Replaces whatever offer the win produced with a fixed one: not gems, times three. The label
    // shows the whole 3 * 40 = 120, but 40 were already paid at the win, so the bonus adds 80.
    ui->ApplyOffer({false, 3});
    EXPECT_EQ(ui->doubleCoinText->text, "+120");
    // The button and the reward are two separate calls. The sum checked after both shows that
    // together they pay the bonus once.
    ui->DoubleOfferBtn();
    ui->DoubleOfferEarned();
    EXPECT_EQ(d.coinCount, before + 120);
    EXPECT_EQ(Saved().coinCount, before + 120);
    EXPECT_EQ(ui->levelCompletedCoinCountText->text, "120");
    EXPECT_FALSE(Shown(ui->coinOfferGO));
    // A second reward of the same level pays nothing.
    ui->DoubleOfferEarned();
    EXPECT_EQ(d.coinCount, before + 120);
}

TEST_F(LevelInterfaceTest, PayoutsOnAFullPurseSaturateInsteadOfOverflowing) {
    // Each row: the operation that pays, after a win or a loss on a record at the top.
    for (int paying = 0; paying < 4; ++paying) {
        // Names the row in a failure message, since the four rows share the same expectations.
        // Rows 0 and 1 are a win without and with the offer; rows 2 and 3 are a loss with the
        // single and the double claim.
        SCOPED_TRACE(paying);
        StartLevel(1);
        GameDatas& d = *g->gameData;
        d.coinCount = INT32_MAX;
        d.gemCount = INT32_MAX - 1;
        // With the total at the top as well, adding the reward, adding to the purse and
        // multiplying by the offer would each leave the int range unless clamped.
        gpm->_collectedCoinCount = INT32_MAX;  // a level total at the top too
        gpm->UpdateCoinCount();
        if (paying < 2) {
            gpm->StageEndNew();  // LevelCompleted pays the totals
            if (paying == 1) {
                // Four times INT32_MAX does not fit an int, so the label has to show the clamped
                // amount too, not a wrapped one.
                ui->ApplyOffer({false, 4});
                EXPECT_EQ(ui->doubleCoinText->text, "+" + std::to_string(INT32_MAX));
                ui->DoubleOfferEarned();
            }
        } else {
            ui->GameOver(1);
            if (paying == 2) ui->GameOverClaimEarned();
            else ui->GameOverClaimX2Earned();
        }
        EXPECT_EQ(d.coinCount, INT32_MAX);
        // The conditional binds more loosely than the || chain, so the whole chain is its
        // condition. Gems start one below the top: a payout of one or more ends exactly at the
        // top, while a loss configured to give no gems leaves them where they were.
        EXPECT_EQ(d.gemCount, paying == 0 || paying == 1 || dc().LevelFailedGC > 0 ? INT32_MAX : INT32_MAX - 1);
        EXPECT_EQ(Saved().coinCount, INT32_MAX);
    }
}

TEST_F(LevelInterfaceTest, TheOfferDrawKeepsItsOdds) {
    // The fixed seed makes the draws the same on each run, so the tolerances below cannot fail now
    // and then by chance.
    Random random(11);
    int gems = 0;
    // Indexed directly by the multiplier, so slots 0 and 1 stay unused. The two range assertions
    // in the loop come before the increment and keep the index inside the array.
    int counts[5] = {};
    const int n = 72000;
    for (int i = 0; i < n; ++i) {
        const GameUIManager::Offer o = GameUIManager::DrawOffer(random);
        gems += o.gem;
        ASSERT_GE(o.multiplier, 2);
        ASSERT_LE(o.multiplier, 4);
        ++counts[o.multiplier];
    }
    // Of 72000 draws about 24000 should be gems, 55000 times two, 11000 times three and 6000 times
    // four. The tolerance of 0.01 is 720 draws, more than five standard deviations for the gem
    // share.
    EXPECT_NEAR(gems / double(n), 1.0 / 3, 0.01);
    EXPECT_NEAR(counts[2] / double(n), 55.0 / 72, 0.01);
    EXPECT_NEAR(counts[3] / double(n), 11.0 / 72, 0.01);
    EXPECT_NEAR(counts[4] / double(n), 1.0 / 12, 0.01);
}

TEST_F(LevelInterfaceTest, ALossPaysNothingUntilAClaimAndTheDoubleClaimPaysTwiceOnlyOnce) {
    StartLevel(1);
    GameDatas& d = *g->gameData;
    // A known gem reward that is not zero makes the double claim visible as exactly 4 gems.
    g->gameConfig->dynamicConfig.LevelFailedGC = 2;
    const int coins = d.coinCount;
    const int gems = d.gemCount;
    const int difficulty = g->difficultyIndex;

    ui->GameOver(1);
    // The reverse of the win test: here the loss comes first, so the win that follows must neither
    // pay nor move the progress.
    gpm->StageEndNew();  // the last zombie dies with the painter that touched it
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Lost);
    EXPECT_TRUE(ui->gameOver);
    EXPECT_EQ(d.coinCount, coins);
    EXPECT_EQ(d.gemCount, gems);
    EXPECT_EQ(d.levelInd, 1);
    EXPECT_EQ(g->levelRestartCount, 1);
    // A failure lowers the running difficulty by three steps and stops at zero: 4 becomes 1, and 2
    // becomes 0.
    EXPECT_EQ(g->difficultyIndex, std::max(difficulty - 3, 0));
    EXPECT_EQ(ui->titleText->text, "Level Failed");
    EXPECT_EQ(ui->destroyRateGameOver->text, "0 %");
    EXPECT_EQ(Events(LevelEvent::Failed), 1);
    EXPECT_EQ(Events(LevelEvent::Completed), 0);

    // Brackets the failure panel's opening between 0.7 s and 0.9 s after the loss, earlier than
    // the success panel's.
    testing::RunSeconds(*world, 0.7);
    EXPECT_FALSE(Shown(ui->gameOverAnimator));
    testing::RunSeconds(*world, 0.2);
    ASSERT_TRUE(Shown(ui->gameOverAnimator));
    EXPECT_TRUE(Shown(ui->claimOfferGOGameOver));
    EXPECT_TRUE(Shown(ui->x2OfferGOGameOver));
    EXPECT_TRUE(Shown(ui->afterRewardedContinueGOGameOver));

    ui->GameOverClaimX2();
    ui->GameOverClaimX2Earned();
    EXPECT_EQ(d.coinCount, coins + 2 * dc().LevelFailedCC);
    EXPECT_EQ(d.gemCount, gems + 4);
    EXPECT_EQ(Saved().coinCount, coins + 2 * dc().LevelFailedCC);
    EXPECT_FALSE(Shown(ui->claimOfferGOGameOver));
    EXPECT_FALSE(Shown(ui->x2OfferGOGameOver));
    // After the double claim each remaining way to pay is tried, and the purse must stay at the
    // doubled reward.
    ui->GameOverClaimEarned();  // one claim per level
    ui->GameOverClaimX2Earned();
    ui->DoubleOfferEarned();    // no success bonus on a lost level
    EXPECT_EQ(d.coinCount, coins + 2 * dc().LevelFailedCC);
    EXPECT_EQ(d.gemCount, gems + 4);
}

TEST_F(LevelInterfaceTest, TheSingleClaimPaysTheFailureRewardOnce) {
    StartLevel(1);
    GameDatas& d = *g->gameData;
    const int coins = d.coinCount;
    ui->GameOver(1);
    ui->GameOverClaimEarned();
    ui->GameOverClaimEarned();
    EXPECT_EQ(d.coinCount, coins + dc().LevelFailedCC);
    EXPECT_EQ(Saved().coinCount, coins + dc().LevelFailedCC);
}

TEST_F(LevelInterfaceTest, RetryReloadsTheLevelAtTheLoweredDifficultyWithThePanelsReset) {
    StartLevel(1);
    // High enough that the three steps down do not reach the floor. The value 1 expected after the
    // reload shows that the lowering survives it and is applied once, although retry is pressed
    // twice.
    g->difficultyIndex = 4;
    ui->GameOver(1);
    testing::RunSeconds(*world, 1.0);
    ASSERT_TRUE(Shown(ui->gameOverAnimator));
    ui->RestartBtn();
    ui->RestartBtn();  // a second tap while fading changes nothing
    EXPECT_TRUE(g->restartLevel);
    // The old manager goes with its scene (a new one may even reuse its address).
    Ref<GamePlayManager> old = gpm;
    // The reference turns empty when the old manager is destroyed, which marks the scene change.
    // The step limit makes a reload that never happens fail at the assertion below rather than
    // hang the test.
    for (int i = 0; i < 240 && old; ++i) world->Step(testing::kFrame60);
    testing::RunFrames(*world, 3);
    ASSERT_FALSE(old);
    // The fixture's pointer still refers to the destroyed manager and has to be looked up again
    // before use. The interface manager is used on through ui, as it outlives the level scene.
    gpm = world->FindObjectOfType<GamePlayManager>();
    ASSERT_NE(gpm, nullptr);
    EXPECT_EQ(g->difficultyIndex, 1);
    EXPECT_EQ(g->levelRestartCount, 1);
    EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::None);
    EXPECT_FALSE(Shown(ui->gameOverAnimator));
    EXPECT_FALSE(gpm->levelFinished);
    // The new try can be paid again.
    const int coins = g->gameData->coinCount;
    gpm->StageEndNew();
    EXPECT_GT(g->gameData->coinCount, coins);
}

// Continuing a lost level reloads it at the stage it had reached (a stage without targets is
// passed at once). Once the last stage's trigger has opened, that index is the stage count,
// and the reloaded level is won at once.
class ContinueTest : public LevelInterfaceTest, public ::testing::WithParamInterface<int> {};

// The parameter is how many stages short of the count the level was lost. With three stages, 1
// gives index 2, the last stage, and 0 gives index 3, one past it.
TEST_P(ContinueTest, ResumesAtTheStageReachedAndAtTheStageCountWinsAtOnce) {
    StartLevel(1);
    LevelManager& lm = *gpm->_levelManager;
    const int count = static_cast<int>(lm.stages.size());
    // At least two stages keep the resumed index above zero, so resuming can be told apart from an
    // ordinary restart at the first stage.
    ASSERT_GE(count, 2);
    const int at = count - GetParam();
    // The stage is set directly instead of being played through; it has to happen before the loss
    // and the continue, which read it.
    lm.stageIndex = at;
    ui->GameOver(1);
    testing::RunSeconds(*world, 1.0);
    const int levelInd = g->gameData->levelInd;
    ui->ContinueBtnExecute();
    // currentStage carries the index across the reload. It must be back at zero once the new level
    // has taken it, or a later load would start at that stage again.
    EXPECT_EQ(g->currentStage, at);
    EXPECT_TRUE(g->restartLevel);
    Ref<GamePlayManager> old = gpm;
    for (int i = 0; i < 400 && old; ++i) world->Step(testing::kFrame60);
    testing::RunFrames(*world, 3);
    ASSERT_FALSE(old);
    gpm = world->FindObjectOfType<GamePlayManager>();
    ASSERT_NE(gpm, nullptr);
    EXPECT_EQ(g->currentStage, 0);
    if (at < count) {
        EXPECT_GE(gpm->_levelManager->stageIndex, at);
        EXPECT_FALSE(gpm->levelFinished);
    } else {
        EXPECT_TRUE(gpm->levelFinished);
        EXPECT_EQ(ui->levelResult(), GameUIManager::LevelResult::Won);
        EXPECT_EQ(g->gameData->levelInd, levelInd + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(StagesShortOfTheCount, ContinueTest, ::testing::Values(1, 0));

TEST_F(LevelInterfaceTest, LeavingForTheMenuLowersTheStoredDifficultyByTheFailedTriesAtMostThree) {
    StartLevel(1);
    const int steps = static_cast<int>(g->gameConfig->difficultySetups.size());
    const int lowest = dc().minimumDifficulty;
    struct Case {
        int stored, restarts, expected;
    };
    // With 10 steps and a low enough minimum, a stored 9 goes to 6 after three failed tries, to 6
    // again after five because the drop is capped at three, and to 8 after one. A value already at
    // the minimum stays there.
    for (const Case c : {Case{steps - 1, 3, std::max(steps - 4, lowest)}, Case{steps - 1, 5, std::max(steps - 4, lowest)},
                         Case{steps - 1, 1, std::max(steps - 2, lowest)}, Case{lowest, 3, lowest}}) {
        g->gameData->dynamicDifficulty = c.stored;
        g->levelRestartCount = c.restarts;
        LevelProgression::OnLeaveToMenu(*g);
        EXPECT_EQ(g->gameData->dynamicDifficulty, c.expected) << c.stored << " after " << c.restarts;
    }

    // Three failed tries, then the menu button: saved, and the menu scene comes.
    g->gameData->dynamicDifficulty = steps - 1;
    // Three failures are counted directly, without playing them. GameOver then adds its own, so
    // the expected drop of three also tests the cap.
    for (int i = 0; i < 3; ++i) LevelProgression::OnLevelFailure(*g);
    ui->GameOver(1);  // the fourth
    ui->MenuBtn();
    ui->MenuBtnExecute();
    EXPECT_EQ(g->gameData->dynamicDifficulty, std::max(steps - 4, lowest));
    EXPECT_EQ(Saved().dynamicDifficulty, std::max(steps - 4, lowest));
    EXPECT_FALSE(g->restartLevel);
    // The menu loads over a number of frames, so the world is stepped until the scene's name
    // changes, with a limit that turns a missing load into a failed expectation.
    for (int i = 0; i < 240 && world->sceneName() != "Menu"; ++i) world->Step(testing::kFrame60);
    EXPECT_EQ(world->sceneName(), "Menu");
    EXPECT_FALSE(g->gameUI->activeSelf());
    EXPECT_TRUE(g->menuUI->activeSelf());
}

TEST_F(LevelInterfaceTest, MarkersRunInACycleOfFiveAndNeverPastTheStrip) {
    StartLevel(1);
    const Color ahead = ui->levelProgressItemColors[0];
    const Color reached = ui->levelProgressItemColors[1];
    // Takes a level number and the marker index expected to be current. Markers up to and
    // including that one have the reached colour, and the animator runs on that one alone.
    auto check = [&](int level, int current) {
        ui->SetLevelId(level);
        EXPECT_EQ(ui->levelId->text, "LEVEL " + std::to_string(level));
        for (int i = 0; i < 5; ++i) {
            Object& m = *ui->levelProgressItems[static_cast<size_t>(i)];
            const Color c = m.GetComponent<UiImage>()->color;
            const Color want = i <= current ? reached : ahead;
            EXPECT_FLOAT_EQ(c.r, want.r) << "level " << level << " marker " << i;
            EXPECT_FLOAT_EQ(c.a, 1.0f);
            EXPECT_EQ(m.GetComponent<Animator>()->enabled(), i == current) << "level " << level << " marker " << i;
        }
    };
    ASSERT_EQ(ui->levelProgressItems.size(), 5u);
    // The current marker is (level - 1) modulo 5: level 5 gives the last marker, 6 starts again at
    // 0, and 13 gives 12 % 5 = 2. Level 0 would give -1, which is no marker, so the first one is
    // expected.
    check(3, 2);
    check(1, 0);
    check(5, 4);
    check(6, 0);
    check(13, 2);
    check(0, 0);  // a broken number stays on the strip
}

TEST_F(LevelInterfaceTest, DestroyRateCountsTheFinalBreakablesLeft) {
    StartLevel(1);
    // With no final objects in the level the rate has nothing to divide by and must still read as
    // zero.
    gpm->_breakableOnTheWayFinalObjectCount = 0;
    gpm->_allBreakableOnTheWayObjects.clear();
    ui->UpdateCoinStatTexts();
    EXPECT_EQ(ui->destroyRateSuccess->text, "0%");
    EXPECT_EQ(ui->destroyRateGameOver->text, "0 %");

    Object* left = world->CreateObject("FinalLeft");
    auto* b = left->AddComponent<BreakableOnTheWayController>();
    b->isFinalObject = true;
    Object* other = world->CreateObject("OnTheWay");
    other->AddComponent<BreakableOnTheWayController>()->isFinalObject = false;
    // One final object is left of three, so two are gone: 2 / 3 is 66.67 percent, cut down to 66.
    // The object not marked final is in the list to show that it does not count as left.
    gpm->_allBreakableOnTheWayObjects = {b, other->GetComponent<BreakableOnTheWayController>()};
    gpm->_breakableOnTheWayFinalObjectCount = 3;
    ui->UpdateCoinStatTexts();
    EXPECT_EQ(ui->destroyRateSuccess->text, "66%");
    EXPECT_EQ(ui->destroyRateGameOver->text, "0 %");
}

TEST_F(LevelInterfaceTest, PauseStopsTimeShowsTheSettingsAndItsPanelLeavesInUnscaledTime) {
    StartLevel(1);
    GameDatas& d = *g->gameData;
    // Set before pausing, because the panel takes its switches and slider from the record when it
    // opens.
    d.music = true;
    d.haptic = true;
    d.musicVolume = 0.3f;
    ui->Pause();
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 0.0f);
    ASSERT_TRUE(Shown(ui->pauseAnimator));
    EXPECT_TRUE(Shown(ui->pauseMusicOn));
    EXPECT_FALSE(Shown(ui->pauseMusicOff));
    EXPECT_FLOAT_EQ(ui->pauseMusicSlider->value(), 0.3f);

    // Moving the slider to zero also turns the music off in the record and swaps the icons, with
    // no separate press of the switch.
    ui->pauseMusicSlider->SetValue(0.0f);  // the slider's binding
    EXPECT_FALSE(d.music);
    EXPECT_TRUE(Shown(ui->pauseMusicOff));
    EXPECT_FALSE(Shown(ui->pauseMusicOn));

    ui->HapticToggle();
    EXPECT_FALSE(d.haptic);
    EXPECT_FALSE(world->GetService<HapticsService>()->enabled());
    EXPECT_TRUE(Shown(ui->pauseHapticOff));
    ui->HapticToggle();
    EXPECT_TRUE(world->GetService<HapticsService>()->enabled());

    testing::RunSeconds(*world, 0.5);  // frozen game time, the panel still animates
    // The same call closes the pause: time runs again at once, while the panel needs a moment to
    // animate out before it is hidden.
    ui->Pause();
    EXPECT_FLOAT_EQ(world->clock().timeScale(), 1.0f);
    testing::RunSeconds(*world, 0.4);
    EXPECT_FALSE(Shown(ui->pauseAnimator));
}

TEST_F(LevelInterfaceTest, TheSuccessPanelsNextButtonIsTheWidgetUnderThePointerAndGoesOn) {
    StartLevel(1);
    gpm->StageEndNew();
    testing::RunSeconds(*world, 1.8);
    ASSERT_TRUE(Shown(ui->afterRewardedContinueGO));
    UiSystem* uis = world->GetSystem<UiSystem>();
    ASSERT_NE(uis, nullptr);
    // The test presses at the button's own screen position and asks what is hit there, so another
    // widget lying over the button would be found instead and fail the test.
    const Vec2 at = ui->afterRewardedContinueGO->GetComponent<UiRect>()->screenPosition();
    UiHit hit = uis->HitTest(at);
    ASSERT_NE(hit.selectable, nullptr);
    EXPECT_EQ(&hit.selectable->object(), ui->afterRewardedContinueGO.get());

    // Read before the click, because the click itself advances the current level.
    const int next = g->currentLevelInd + 1;
    ASSERT_TRUE(dynamic_cast<Button*>(hit.selectable)->Click());
    EXPECT_EQ(g->currentLevelInd, next);
    EXPECT_FALSE(g->restartLevel);
}

TEST_F(LevelInterfaceTest, TheFailurePanelIsUsableWithTheKeyboard) {
    StartLevel(1);
    ui->GameOver(1);
    testing::RunSeconds(*world, 1.0);
    UiSystem* uis = world->GetSystem<UiSystem>();
    const int coins = g->gameData->coinCount;
    // Tab through the panel's buttons until the claim has focus, then Enter.
    for (int i = 0; i < 20 && !(uis->focused() && &uis->focused()->object() == ui->claimOfferGOGameOver.get()); ++i) {
        uis->Navigate(UiNav::Next);
        world->Step(testing::kFrame60);
    }
    ASSERT_TRUE(uis->focused());
    ASSERT_EQ(&uis->focused()->object(), ui->claimOfferGOGameOver.get());
    // Activating the focused button has to pay the same single reward as the claim called
    // directly.
    uis->Navigate(UiNav::Activate);
    world->Step(testing::kFrame60);
    EXPECT_EQ(g->gameData->coinCount, coins + dc().LevelFailedCC);
}

}  // namespace
}  // namespace sw
