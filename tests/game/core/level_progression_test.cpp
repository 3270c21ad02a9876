// Level progress and difficulty: which level a start plays, at which difficulty, and
// how success, failure and leaving for the menu move them.

#include <gtest/gtest.h>

#include <set>

#include "core/global_vars.h"
#include "core/level_progression.h"
#include "platform/scene/random.h"
#include "platform/scene/world.h"

namespace sw {
namespace {

class LevelProgressionTest : public ::testing::Test {
protected:
    LevelProgressionTest() {
        config->levelOrder = {1, 2, 4, 6, 7};
        config->minRandomLevelStart = 2;
        config->difficultySetups.resize(6);
        config->dynamicConfig.minimumDifficulty = 1;
        data->levelInd = 1;
        globals = world.CreateObject("GlobalVars")->AddComponent<GlobalVars>();
        globals->gameData = AssetRef<GameDatas>("GameDatas", data);
        globals->gameConfig = AssetRef<GameConfig>("Config/GameConfig", config);
    }
    World world;
    std::shared_ptr<GameDatas> data = std::make_shared<GameDatas>();
    std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
    GlobalVars* globals = nullptr;
    Random random{3};
};

TEST_F(LevelProgressionTest, ClampTestsTheLowerBoundFirst) {
    EXPECT_EQ(LevelProgression::ClampLowFirst(-2, 0, 5), 0);
    EXPECT_EQ(LevelProgression::ClampLowFirst(9, 0, 5), 5);
    EXPECT_EQ(LevelProgression::ClampLowFirst(3, 4, 2), 4);  // lower bound above the upper one wins
}

TEST_F(LevelProgressionTest, CompletingTheLastLevelSwitchesToRandomLevelsAvoidingTheOneJustPlayed) {
    data->levelInd = 5;
    globals->currentLevelInd = 5;
    LevelProgression::OnLevelSuccess(*globals);
    EXPECT_EQ(data->levelInd, 5);
    EXPECT_TRUE(data->randomizeLevel);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        globals->currentLevelInd = 3;  // the level just played
        LevelProgression::ChooseLevel(*globals, random);
        seen.insert(globals->currentLevelInd);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 4, 5}));
    EXPECT_EQ(LevelProgression::LevelTemplate(*globals).rfind("Levels/Level", 0), 0u);

    // A retry keeps the level it retries.
    globals->restartLevel = true;
    globals->currentLevelInd = 4;
    LevelProgression::ChooseLevel(*globals, random);
    EXPECT_EQ(globals->currentLevelInd, 4);
    EXPECT_EQ(LevelProgression::LevelTemplate(*globals), "Levels/Level6");
}

// The next random level differs from the one just played, drawn once among the others; a
// range of a single level takes that level, even when it is the one just played.
TEST_F(LevelProgressionTest, TheNextRandomLevelAvoidsTheLastOneUnlessItIsTheOnlyCandidate) {
    struct Case { int lo, levels, avoid; std::set<int> drawn; };
    for (const Case& c : {Case{2, 5, 3, {2, 4, 5}}, Case{4, 5, 5, {4}}, Case{5, 5, 5, {5}}, Case{1, 1, 1, {1}},
                          Case{2, 5, 1, {2, 3, 4, 5}}}) {
        SCOPED_TRACE(::testing::PrintToString(std::vector<int>{c.lo, c.levels, c.avoid}));
        std::set<int> seen;
        for (int i = 0; i < 200; ++i) seen.insert(LevelProgression::DrawRandomLevel(c.lo, c.levels, c.avoid, random));
        EXPECT_EQ(seen, c.drawn);
    }
}

TEST_F(LevelProgressionTest, AFreshRandomStartAvoidsTheLevelLastPlayedEvenWhenThePanelDrewAnother) {
    data->levelInd = 5;
    data->randomizeLevel = true;
    data->lastPlayedLevelInd = 3;  // the level just finished
    for (int i = 0; i < 200; ++i) {
        globals->currentLevelInd = 4;  // what the end panel's next-level draw picked
        LevelProgression::ChooseLevel(*globals, random);
        EXPECT_NE(globals->currentLevelInd, 3);
    }
}

TEST_F(LevelProgressionTest, RandomModeEndsWhenTheProgressIsBelowTheLastLevel) {
    data->randomizeLevel = true;
    data->levelInd = 2;
    LevelProgression::ChooseLevel(*globals, random);
    EXPECT_FALSE(data->randomizeLevel);
    EXPECT_EQ(globals->currentLevelInd, 2);
}

TEST_F(LevelProgressionTest, DifficultyAtLevelStart) {
    struct Case {
        int level;
        int stored;
        bool random;
        bool restart;
        int keptIndex;
        int expectStored;
        int expectIndex;
    } cases[] = {
        {1, 4, false, false, 0, 1, 1},    // levels 1–9: stored 1, index 1
        {9, 3, false, false, 0, 1, 1},
        {10, 4, false, false, 0, 1, 1},   // 10–19: index = stored, which is 1
        {19, 0, false, false, 0, 1, 1},
        {20, 4, false, false, 0, 4, 4},   // from 20 the stored difficulty counts
        {25, 9, false, false, 0, 9, 5},   // clamped into the list
        {20, 2, true, false, 0, 2, 4},    // random: 2 × stored
        {20, 4, true, false, 0, 4, 5},    // clamped to count − 1
        {5, 4, false, true, 0, 1, 0},     // a retry keeps its index
    };
    for (const auto& c : cases) {
        globals->currentLevelInd = c.level;
        data->dynamicDifficulty = c.stored;
        data->randomizeLevel = c.random;
        globals->restartLevel = c.restart;
        globals->difficultyIndex = c.keptIndex;
        globals->levelRestartCount = 2;
        LevelProgression::DifficultyAtLevelStart(*globals);
        EXPECT_EQ(data->dynamicDifficulty, c.expectStored) << "level " << c.level;
        EXPECT_EQ(globals->difficultyIndex, c.expectIndex) << "level " << c.level;
        EXPECT_EQ(globals->levelRestartCount, c.restart ? 2 : 0) << "level " << c.level;
    }
}

TEST_F(LevelProgressionTest, MinimumDifficultyAboveTheLastStepAndTheIndexStaysInTheList) {
    config->dynamicConfig.minimumDifficulty = 8;
    data->dynamicDifficulty = 2;
    LevelProgression::OnLevelSuccess(*globals);
    EXPECT_EQ(data->dynamicDifficulty, 8);  // below the lower bound: the lower bound
    LevelProgression::OnLeaveToMenu(*globals);
    EXPECT_EQ(data->dynamicDifficulty, 5);  // at the lower bound, so the upper bound applies
    data->randomizeLevel = true;
    globals->currentLevelInd = 30;
    LevelProgression::DifficultyAtLevelStart(*globals);
    EXPECT_EQ(globals->difficultyIndex, 5);  // indexes the list, not past it
}

TEST_F(LevelProgressionTest, FailureAndLeavingForTheMenu) {
    globals->difficultyIndex = 4;
    LevelProgression::OnLevelFailure(*globals);
    LevelProgression::OnLevelFailure(*globals);
    EXPECT_EQ(globals->levelRestartCount, 2);
    EXPECT_EQ(globals->difficultyIndex, 0);
    data->dynamicDifficulty = 5;
    globals->restartLevel = true;
    globals->levelRestartCount = 7;
    LevelProgression::OnLeaveToMenu(*globals);
    EXPECT_EQ(data->dynamicDifficulty, 2);  // at most three steps down
    EXPECT_FALSE(globals->restartLevel);
}

}  // namespace
}  // namespace sw
