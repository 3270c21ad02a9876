/*
 * Drives one run as a state machine that Poll advances by one step per call. A new level manager
 * object starts a level, an end panel triggers Report, and a delayed tap on that panel leads to
 * the next level. Prepare may lend the game's record another level number, which Poll or Finish
 * gives back. Ending the run goes through Stop, after which Poll returns a centred stick, while
 * exitCode is worked out from the flags gathered on the way.
 */
#include "app/autopilot/play_session.h"

#include <algorithm>

#include "app/autopilot/end_panels.h"
#include "core/global_vars.h"
#include "core/start_operations.h"
#include "play/level_services.h"
#include "level/level_manager.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

namespace {

constexpr double kTapAfter = 0.5;          // [s, unscaled] a player reads the panel before tapping
constexpr double kSplashAllowance = 30.0;  // [s, game time] for the splash before a level starts

GameDatas* Record(World& world) {
    GlobalVars* g = GlobalVars::FindOrCreate(world);
    return g && g->gameData ? &*g->gameData : nullptr;
}

}  // namespace

PlaySession::PlaySession(PlaySessionOptions options, std::FILE* out)
    : options_(std::move(options)), out_(out), pilot_(options_.pilot) {}

int PlaySession::Prepare(World& world) {
    if (options_.level == 0) return 0;
    GlobalVars* g = GlobalVars::FindOrCreate(world);
    if (!g || !g->gameData || !g->gameConfig) return 0;
    GameDatas& d = *g->gameData;
    const int levels = static_cast<int>(g->gameConfig->levelOrder.size());
    // With 12 levels in the order, 13 or -1 returns 12. An empty order returns 1, so the error
    // cannot be mistaken for the 0 of success.
    if (options_.level < 1 || options_.level > levels) return std::max(levels, 1);
    // The level start picks the saved level: let it see this run's level until it has
    // chosen, then put the saved progress back.
    savedLevelInd_ = d.levelInd;
    savedRandomize_ = d.randomizeLevel;
    d.levelInd = options_.level;
    d.randomizeLevel = false;
    return 0;
}

// A filled savedLevelInd_ marks the progress as lent out. Clearing it makes later calls do
// nothing, so Poll and Finish may both call this.
void PlaySession::RestoreProgress(World& world) {
    if (!savedLevelInd_) return;
    if (GameDatas* d = Record(world)) {
        d->levelInd = *savedLevelInd_;
        d->randomizeLevel = savedRandomize_;
    }
    savedLevelInd_.reset();
}

void PlaySession::Finish(World& world) { RestoreProgress(world); }

void PlaySession::OnLevelStart(World& world) {
    GlobalVars* g = GlobalVars::FindOrCreate(world);
    // These values are the baselines that Report subtracts from, so they must be taken before the
    // level pays anything out.
    levelNumber_ = g ? g->currentLevelInd : 0;
    levelStart_ = world.clock().time();
    const GameDatas* d = Record(world);
    coinsAtStart_ = d ? d->coinCount : 0;
    gemsAtStart_ = d ? d->gemCount : 0;
    reported_ = false;
    tapped_ = false;
    pilot_.Reset();
}

void PlaySession::Report(World& world, bool won) {
    reported_ = true;
    reportedAt_ = world.clock().realtimeSinceStartup();
    // The line promises the result is on disk, or says that it is not.
    bool saved = false;
    // Saving comes before printing because its outcome decides the line's ending and, through
    // notSaved_, the exit code.
    if (GlobalVars* g = GlobalVars::FindOrCreate(world))
        if (auto* start = g->object().GetComponent<StartOperations>()) {
            start->SaveData();
            saved = !start->lastSaveFailed();
        }
    if (!saved) notSaved_ = true;
    const GameDatas* d = Record(world);
    const int64_t coins = d ? int64_t{d->coinCount} - coinsAtStart_ : 0;
    const int64_t gems = d ? int64_t{d->gemCount} - gemsAtStart_ : 0;
    std::fprintf(out_, "level %d %s in %.1f s: +%lld coins, +%lld gems%s\n", levelNumber_, won ? "won" : "lost",
                 world.clock().time() - levelStart_, static_cast<long long>(coins), static_cast<long long>(gems),
                 saved ? "" : " (not saved)");
    std::fflush(out_);
    ++results_;
    if (!won) anyLost_ = true;
    // A run of a single level stops at its first result; with levels = 3 it stops at the third,
    // and with both at 0 it goes on.
    if (options_.level > 0 || (options_.levels > 0 && results_ >= options_.levels)) Stop(world, exitCode());
}

void PlaySession::Stop(World& world, int) {
    done_ = true;
    world.RequestQuit();
}

int PlaySession::exitCode() const {
    if (notSaved_) return 4;  // the results are not on disk: the most important thing to tell
    if (timedOut_) return 3;
    if (anyLost_) return 1;
    const int wanted = options_.level > 0 ? 1 : options_.levels;
    // An autoplay run that ended early also counts as out of time: 2 results where 3 were wanted
    // give 3, even if both were won.
    if (options_.autoplay && wanted > 0 && results_ < wanted) return 3;
    return 0;
}

AxisPair PlaySession::Poll(World& world) {
    if (done_) return AxisPair{};
    // The presence of a LevelManager is the sign that the level has been chosen. Restoring here,
    // ahead of Report further down, keeps the borrowed level number out of what gets saved.
    if (savedLevelInd_ && world.FindObjectOfType<LevelManager>()) RestoreProgress(world);

    LevelServices* gpm = LevelServices::Of(world);
    // Comparing object ids makes this run once per manager object, and only after its
    // _levelManager is set.
    if (gpm && gpm->_levelManager && gpm->object().id() != levelObject_) {
        levelObject_ = gpm->object().id();
        OnLevelStart(world);
    }
    if (!options_.autoplay) return AxisPair{};
    // With the default limit of 300 s, the wait for a first level ends after 330 s.
    if (levelObject_ == 0) {
        // The splash and the fade come before the level's own time.
        if (world.clock().time() > options_.maxSeconds + kSplashAllowance) {
            std::fprintf(out_, "no level started in %.1f s\n", world.clock().time());
            std::fflush(out_);
            timedOut_ = true;
            Stop(world, 3);
        }
        return AxisPair{};
    }

    const EndPanels::Shown shown = EndPanels::Look(world);
    if (!reported_ && shown != EndPanels::Shown::None) Report(world, shown == EndPanels::Shown::Success);
    // Report may just have stopped the run, in which case no button must be tapped.
    if (done_) return AxisPair{};
    if (reported_) {
        if (!tapped_ && world.clock().realtimeSinceStartup() - reportedAt_ >= kTapAfter) {
            // Set before the tap, so that each result gets one attempt, whether or not it
            // succeeds.
            tapped_ = true;
            const char* button = shown == EndPanels::Shown::Failure ? "RestartBtn" : "NextLevelBtn";
            if (!EndPanels::Tap(world, button)) {
                log::Error(std::string("the end panel offers no ") + button + " button: the run stops here");
                Stop(world, exitCode());
            }
        }
        return AxisPair{};
    }
    // Checked after the end panel, so a level that finishes on the very frame its time runs out
    // still counts as played.
    const double played = world.clock().time() - levelStart_;
    if (played > options_.maxSeconds) {
        std::fprintf(out_, "level %d not finished in %.1f s\n", levelNumber_, played);
        std::fflush(out_);
        timedOut_ = true;
        Stop(world, 3);
        return AxisPair{};
    }
    // Replaces only the stick: the reports, taps and time limit above apply to scripted runs too.
    if (steering_) return steering_(world);
    const AxisPair stick = pilot_.Steer(world);
    if (pilot_.activity() != lastActivity_) {
        lastActivity_ = pilot_.activity();
        // The time is cut to five characters, so 12.345678 is logged as 12.34.
        log::Info(std::string("autopilot: ") + Autopilot::Describe(lastActivity_) + " at " +
                  std::to_string(played).substr(0, 5) + " s");
    }
    return stick;
}

}  // namespace sw
