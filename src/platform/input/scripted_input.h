#pragma once
// A timeline of axis values and key presses for tests and headless runs.
// Each entry fires on the first poll whose frame (or unscaled time) reaches its
// moment; entries that fire on the same poll apply in the order they were added.
// Axis values hold until the next SetAxes; a Tap is down for exactly the poll it
// fires on (went down and is down then, up on the next poll); Hold and Release
// keep a key down between them.

#include <bitset>
#include <vector>

#include "platform/input/input_source.h"

namespace sw {

// When a timeline entry fires: at a frame index or at a time.
struct ScriptMoment {
    enum class Unit : uint8_t { Frame, Seconds };
    Unit unit = Unit::Frame;
    int64_t frame = 0;
    double seconds = 0.0;  // [s, unscaled world time]

    static ScriptMoment AtFrame(int64_t frame) { return {Unit::Frame, frame, 0.0}; }
    static ScriptMoment AtSeconds(double seconds) { return {Unit::Seconds, 0, seconds}; }
    // Returns true when the poll is at or past this moment.
    bool Reached(const PollContext& context) const;
};

class ScriptedInput : public InputSource {
public:
    // Sets both axes from that moment on.
    ScriptedInput& SetAxes(ScriptMoment at, float horizontal, float vertical);
    // Presses and releases the key within one poll.
    ScriptedInput& Tap(ScriptMoment at, Key key);
    // Holds the key down from that moment until a Release.
    ScriptedInput& Hold(ScriptMoment at, Key key);
    // Releases a held key.
    ScriptedInput& Release(ScriptMoment at, Key key);

    // Returns true once every entry has fired.
    bool finished() const;
    // Returns the axes currently held by the timeline.
    const AxisPair& axes() const { return axes_; }

    void Poll(const PollContext& context, InputSample& sample) override;

private:
    enum class Action : uint8_t { SetAxes, Tap, Hold, Release };
    struct Entry {
        ScriptMoment at;
        Action action;
        Key key = Key::None;
        AxisPair axes;
        bool fired = false;
    };

    std::vector<Entry> entries_;
    AxisPair axes_;
    std::bitset<kKeyCount> held_;
};

}  // namespace sw
