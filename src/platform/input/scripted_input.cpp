/*
 * Plays a list of timed entries into the samples it is polled with. The builder methods append
 * entries and return the source, so calls can be chained. Poll fires each due entry once, updates
 * the lasting axes and held keys, then reports the resulting state.
 */
#include "platform/input/scripted_input.h"

#include <algorithm>

namespace sw {

bool ScriptMoment::Reached(const PollContext& context) const {
    // A small tolerance: frame times summed in floating point land just short of round seconds.
    return unit == Unit::Frame ? context.frame >= frame : context.time + 1e-9 >= seconds;
}

ScriptedInput& ScriptedInput::SetAxes(ScriptMoment at, float horizontal, float vertical) {
    entries_.push_back({at, Action::SetAxes, Key::None, {horizontal, vertical}});
    return *this;
}

ScriptedInput& ScriptedInput::Tap(ScriptMoment at, Key key) {
    entries_.push_back({at, Action::Tap, key, {}});
    return *this;
}

ScriptedInput& ScriptedInput::Hold(ScriptMoment at, Key key) {
    entries_.push_back({at, Action::Hold, key, {}});
    return *this;
}

ScriptedInput& ScriptedInput::Release(ScriptMoment at, Key key) {
    entries_.push_back({at, Action::Release, key, {}});
    return *this;
}

bool ScriptedInput::finished() const {
    // True for an empty timeline as well.
    return std::all_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.fired; });
}

void ScriptedInput::Poll(const PollContext& context, InputSample& sample) {
    std::bitset<kKeyCount> tapped;
    for (Entry& entry : entries_) {
        // Entries need not be sorted by time, since each poll scans the whole list. If polls skip
        // past several moments, all of those entries fire together in list order.
        if (entry.fired || !entry.at.Reached(context)) continue;
        entry.fired = true;
        const auto index = static_cast<size_t>(entry.key);
        switch (entry.action) {
            case Action::SetAxes: axes_ = entry.axes; break;
            case Action::Tap: tapped.set(index); break;
            case Action::Hold:
                // Press is sent here, not derived from held_ later, so a Hold and Release firing
                // on the same poll still count as a press. Holding a key already held reports no
                // new press.
                if (!held_.test(index)) sample.Press(entry.key);
                held_.set(index);
                break;
            case Action::Release: held_.reset(index); break;
        }
    }
    for (int i = 1; i < kKeyCount; ++i) {
        // Kept apart from held_, so tapping a held key reports a press without ending the hold.
        if (tapped.test(i)) {
            sample.Press(static_cast<Key>(i));
            sample.Hold(static_cast<Key>(i));
        }
        if (held_.test(i)) sample.Hold(static_cast<Key>(i));
    }
    sample.OfferAxes(axes_);
}

}  // namespace sw
