/*
 * Decides which level is played and how hard it is, from the player record and the state of the
 * run in GlobalVars. ChooseLevel sets currentLevelInd, which LevelTemplate and
 * DifficultyAtLevelStart then read, so it has to run before them. Success, failure and leaving for
 * the menu adjust the difficulty for later starts. Level numbers count from 1, difficulty indices
 * from 0.
 */
#include "core/level_progression.h"

#include <algorithm>

#include "core/currency.h"
#include "core/global_vars.h"
#include "platform/scene/random.h"

namespace sw {

namespace {
int LevelCount(const GlobalVars& g) { return static_cast<int>(g.gameConfig->levelOrder.size()); }
// Signed, so an empty list makes StepCount - 1 equal -1 instead of a huge unsigned value.
int StepCount(const GlobalVars& g) { return static_cast<int>(g.gameConfig->difficultySetups.size()); }
int MinimumDifficulty(const GlobalVars& g) { return g.gameConfig->dynamicConfig.minimumDifficulty; }
}  // namespace

// Defined even when lo exceeds hi, where std::clamp is not: lo 2 and hi -1 give 2 for v = 0 and -1
// for v = 5.
int LevelProgression::ClampLowFirst(int v, int lo, int hi) {
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

void LevelProgression::SanitiseRecord(GameDatas& data, const GameConfig& config) {
    const int levels = static_cast<int>(config.levelOrder.size());
    if (levels > 0) data.levelInd = std::clamp(data.levelInd, 1, levels);
    const size_t skins = config.dynamicConfig.characterInfos.size();
    if (data.characterSkinId < 0 || static_cast<size_t>(data.characterSkinId) >= std::max<size_t>(skins, 1))
        data.characterSkinId = 0;
    // Grows the list with locked skins and never shrinks it, so existing unlocks stay.
    if (data.characterUnlocks.size() < skins) data.characterUnlocks.resize(skins);
    // Currencies and counters saturate at their bounds; progress values stay as stored.
    data.coinCount = Currency::Clamp(data.coinCount);
    data.gemCount = Currency::Clamp(data.gemCount);
    data.grenadeCount = Currency::Clamp(data.grenadeCount);
    data.checkinDay = Currency::Clamp(data.checkinDay);
}

void LevelProgression::ChooseLevel(GlobalVars& g, Random& random) {
    GameDatas& d = *g.gameData;
    const int levels = LevelCount(g);
    // The stored flag is dropped while levels remain ahead, for example when the order has grown
    // from 30 to 40 and levelInd is 30.
    if (d.levelInd < levels) d.randomizeLevel = false;
    if (!d.randomizeLevel) {
        g.currentLevelInd = d.levelInd;
    } else if (!(g.restartLevel && g.currentLevelInd >= 1 && g.currentLevelInd <= levels)) {
        // What the last level start played: the end panel or the menu may have drawn a
        // level since, and avoiding that one instead could repeat the level just finished.
        const int last = d.lastPlayedLevelInd >= 1 && d.lastPlayedLevelInd <= levels ? d.lastPlayedLevelInd
                                                                                       : g.currentLevelInd;
        g.currentLevelInd = DrawRandomLevel(g.gameConfig->minRandomLevelStart, levels, last, random);
    }
    g.currentLevelInd = std::clamp(g.currentLevelInd, 1, std::max(levels, 1));
}

int LevelProgression::DrawRandomLevel(int lo, int levels, int avoid, Random& random) {
    if (levels < 1) return 1;
    lo = std::clamp(lo, 1, levels);
    if (levels - lo >= 1 && avoid >= lo && avoid <= levels) {
        // Uniform over the range without the avoided level.
        const int pick = random.Range(lo, levels);  // one fewer candidate
        // With lo 3, levels 6 and avoid 4 the draw is 3, 4 or 5, which maps to 3, 5 or 6.
        return pick >= avoid ? pick + 1 : pick;
    }
    return random.Range(lo, levels + 1);
}

std::string LevelProgression::LevelTemplate(const GlobalVars& g) {
    const auto& order = g.gameConfig->levelOrder;
    if (order.empty()) return "";
    // With the order 4, 7, 2, level 2 gives Levels/Level7, while level 9 is held to 3 and gives
    // Levels/Level2.
    const int i = std::clamp(g.currentLevelInd, 1, static_cast<int>(order.size())) - 1;
    return "Levels/Level" + std::to_string(order.at(static_cast<size_t>(i)));
}

void LevelProgression::DifficultyAtLevelStart(GlobalVars& g) {
    GameDatas& d = *g.gameData;
    if (g.currentLevelInd <= 19) d.dynamicDifficulty = 1;
    // A restart keeps the index that OnLevelFailure lowered and the count that OnLeaveToMenu uses.
    if (!g.restartLevel) {
        g.difficultyIndex = g.currentLevelInd >= 10 ? d.dynamicDifficulty : 1;
        if (d.randomizeLevel)
            g.difficultyIndex = ClampLowFirst(2 * d.dynamicDifficulty, MinimumDifficulty(g), StepCount(g) - 1);
        g.levelRestartCount = 0;
    }
    // The index must name a step of the list, whatever the stored difficulty says.
    g.difficultyIndex = std::clamp(g.difficultyIndex, 0, std::max(StepCount(g) - 1, 0));
}

void LevelProgression::OnLevelSuccess(GlobalVars& g) {
    GameDatas& d = *g.gameData;
    d.dynamicDifficulty = ClampLowFirst(d.dynamicDifficulty + 1, MinimumDifficulty(g), StepCount(g) - 1);
    // Replaying an earlier level moves nothing. Finishing level 30 of 30 would give 31, so
    // levelInd stays at 30 and random levels begin.
    if (d.levelInd < g.currentLevelInd + 1) {
        d.levelInd = g.currentLevelInd + 1;
        if (d.levelInd > LevelCount(g)) {
            d.levelInd = LevelCount(g);
            d.randomizeLevel = true;
        }
    }
}

void LevelProgression::OnLevelFailure(GlobalVars& g) {
    g.levelRestartCount += 1;
    // Three steps easier per failure, no lower than 0: 5 becomes 2, and 1 becomes 0.
    g.difficultyIndex = ClampLowFirst(g.difficultyIndex - 3, 0, StepCount(g) - 1);
}

void LevelProgression::OnLeaveToMenu(GlobalVars& g) {
    GameDatas& d = *g.gameData;
    // The drop is capped at 3: difficulty 6 after 5 failures becomes 3, if the minimum allows it.
    d.dynamicDifficulty = ClampLowFirst(d.dynamicDifficulty - std::min(g.levelRestartCount, 3), MinimumDifficulty(g),
                                        StepCount(g) - 1);
    // Lets the next DifficultyAtLevelStart pick a fresh index and zero levelRestartCount.
    g.restartLevel = false;
}

}  // namespace sw
