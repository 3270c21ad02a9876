#pragma once
// One run of the game as the command line asks for it: the level it plays (`--level N`
// sets this run's level only, never the saved progress), the autopilot at the joystick
// (`--autoplay`), one result line per level once its end panel shows and the record is
// saved, the next-level (or retry) button taken when the run goes on, and the exit code:
//   0 every level played was won, 1 one was lost, 3 a level's time (`--max-seconds`, game
//   time) ran out, 4 a result could not be saved (its line ends in "(not saved)"; 4 wins
//   over 1 and 3).
// It is polled once a frame through the autopilot's input hook, so it sees each frame as
// the player does, before the game's updates.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/autopilot/autopilot.h"
#include "platform/input/input_types.h"

namespace sw {

class World;

struct PlaySessionOptions {
    bool autoplay = false;
    int level = 0;             // > 0: play this level of the order once and stop; < 0: out of range
    int levels = 0;            // > 0: stop after this many level results
    double maxSeconds = 300;   // [s, game time] per level
    AutopilotSettings pilot;
};

class PlaySession {
public:
    explicit PlaySession(PlaySessionOptions options, std::FILE* out = stdout);

    // Before the first scene: makes the run play options.level, keeping the saved progress.
    // Returns 0, or the level order's length when options.level lies outside it (a usage
    // error: nothing is changed).
    int Prepare(World& world);
    // Once a frame: follows the level, reports results, taps the end panels; returns the
    // joystick (centred unless the autopilot plays).
    AxisPair Poll(World& world);
    // After the last frame: puts back the saved progress if the level never started.
    void Finish(World& world);

    // True once the run has what it came for (it has asked the world to quit).
    bool done() const { return done_; }
    // The process exit code for the results so far.
    int exitCode() const;
    // The number of result lines printed.
    int results() const { return results_; }

    Autopilot& autopilot() { return pilot_; }
    // Replaces the autopilot at the joystick (scripted runs in tests); empty: the autopilot.
    void SetSteering(std::function<AxisPair(World&)> steering) { steering_ = std::move(steering); }

private:
    void RestoreProgress(World& world);
    void OnLevelStart(World& world);
    void Report(World& world, bool won);
    void Stop(World& world, int code);

    PlaySessionOptions options_;
    std::FILE* out_;
    Autopilot pilot_;
    std::function<AxisPair(World&)> steering_;

    // The saved progress while --level stands in for it.
    std::optional<int> savedLevelInd_;
    bool savedRandomize_ = false;

    uint64_t levelObject_ = 0;     // the level's gameplay manager object, 0 before a level
    int levelNumber_ = 0;
    double levelStart_ = 0;        // [s, game time]
    int coinsAtStart_ = 0;
    int gemsAtStart_ = 0;
    bool reported_ = false;
    double reportedAt_ = 0;        // [s, unscaled]
    bool tapped_ = false;
    int results_ = 0;
    bool anyLost_ = false;
    bool timedOut_ = false;
    bool notSaved_ = false;
    bool done_ = false;
    Autopilot::Activity lastActivity_ = Autopilot::Activity::Idle;
};

}  // namespace sw
