/*
 * Moves a clock along a timeline and collects the signals it passes. A step covers its old time up
 * to but not including the new one, so a border between steps is not counted twice. The returned
 * pointers aim into the timeline's own list and hold only while it lives.
 */
#include "platform/animation/timeline_playback.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
constexpr int kMaxLoopsPerStep = 4096;
}

void TimelinePlayback::SetTimeline(std::shared_ptr<const TimelineAsset> timeline) {
    timeline_ = std::move(timeline);
    Stop();
}

void TimelinePlayback::Play(float from) {
    if (!timeline_) return;
    time_ = std::clamp<double>(from, 0.0, timeline_->duration());
    playing_ = true;
}

void TimelinePlayback::Stop() {
    playing_ = false;
    time_ = 0;
}

float TimelinePlayback::time() const {
    if (!timeline_) return 0.0f;
    double d = timeline_->duration();
    if (timeline_->loop()) return static_cast<float>(std::fmod(time_, d));
    return static_cast<float>(std::min(time_, d));
}

const std::vector<const TimelineSignal*>& TimelinePlayback::Step(float dt) {
    fired_.clear();
    if (!playing_ || !timeline_ || dt <= 0) return fired_;
    const double d = timeline_->duration();
    const double from = time_, to = time_ + dt;
    const auto& signals = timeline_->signals();
    if (!timeline_->loop()) {
        for (const auto& s : signals) {
            // No later step would reach a signal at the very end, so it fires as the clock
            // arrives: with d = 8, a step from 7.5 to 8.5 includes one at 8.
            bool atEnd = s.time >= d;
            if (atEnd ? (from < d && to >= d) : (s.time >= from && s.time < to)) fired_.push_back(&s);
        }
        time_ = to;
        if (time_ >= d) {
            time_ = d;
            playing_ = false;
        }
        return fired_;
    }
    long long cycle = static_cast<long long>(std::floor(from / d));
    for (int guard = 0; guard < kMaxLoopsPerStep; ++guard, ++cycle) {
        // With d = 2, a step from 1.5 to 2.5 takes signals from 1.5 on in cycle 0, then those
        // below 0.5 in cycle 1.
        double base = static_cast<double>(cycle) * d;
        if (base >= to) break;
        for (const auto& s : signals) {
            double t = base + s.time;
            // Stopping here relies on the signals being sorted.
            if (t >= to) break;
            if (t >= from) fired_.push_back(&s);
        }
    }
    time_ = to;
    return fired_;
}

}  // namespace sw
