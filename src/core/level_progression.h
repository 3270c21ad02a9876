#pragma once
// How level progress and difficulty move: the level chosen at a level start, the
// difficulty it plays at, and what a success, a failure and leaving for the menu change.
// Every clamp tests the lower bound first.

#include <string>

namespace sw {

struct GameDatas;
struct GameConfig;
class GlobalVars;
class Random;

class LevelProgression {
public:
    // v below lo gives lo; otherwise v above hi gives hi.
    static int ClampLowFirst(int v, int lo, int hi);

    // Brings indices read from a stored record into range: levelInd into
    // [1, levels], the skin into the skin list, one unlock flag per skin; currencies and
    // counters into [0, 2^31 - 1]. Progress values are left as they are.
    static void SanitiseRecord(GameDatas& data, const GameConfig& config);

    // Chooses globals.currentLevelInd at a level start. A retry of a random level keeps
    // the level it retries; a fresh random start draws in [minRandomLevelStart, levels],
    // avoiding the level the last level start played (the record's lastPlayedLevelInd)
    // when there is a choice.
    static void ChooseLevel(GlobalVars& globals, Random& random);
    // Draws a level in [lo, levels] (lo brought into [1, levels]) other than avoid; with
    // one candidate, that one. One draw, uniform over the candidates.
    static int DrawRandomLevel(int lo, int levels, int avoid, Random& random);
    // The template of the chosen level: "Levels/Level" + levelOrder[currentLevelInd - 1]
    // ("" while the configuration lists no level).
    static std::string LevelTemplate(const GlobalVars& globals);

    // Sets the difficulty for the level start (difficultyIndex kept on a retry).
    static void DifficultyAtLevelStart(GlobalVars& globals);
    // Success: difficulty up, the next level unlocked (random play past the last one).
    static void OnLevelSuccess(GlobalVars& globals);
    // Failure: one more restart, the difficulty index three steps down.
    static void OnLevelFailure(GlobalVars& globals);
    // Leaving a level for the menu: the stored difficulty lowered by the restarts (at most 3).
    static void OnLeaveToMenu(GlobalVars& globals);
};

}  // namespace sw
