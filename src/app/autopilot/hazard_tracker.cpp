#include "app/autopilot/hazard_tracker.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

constexpr double kMemory = 8.0;           // [s] of positions kept per hazard
constexpr float kMoveThreshold = 0.05f;   // [m] drift that counts as moving
constexpr double kMinPeriod = 0.3;        // [s]
constexpr double kMaxPeriod = 3.5;        // [s]
constexpr double kRecheckEvery = 0.5;     // [s] between period estimates

Vec2 Center(const GroundBox& b) { return b.center(); }

GroundBox Union(const GroundBox& a, const GroundBox& b) {
    GroundBox u;
    u.min = glm::min(a.min, b.min);
    u.max = glm::max(a.max, b.max);
    u.bottom = std::min(a.bottom, b.bottom);
    u.top = std::max(a.top, b.top);
    return u;
}

// The sample nearest time t (samples sorted by time, not empty).
template <class S>
const GroundBox& At(const std::deque<S>& samples, double t) {
    auto it = std::lower_bound(samples.begin(), samples.end(), t, [](const auto& s, double v) { return s.time < v; });
    if (it == samples.end()) return samples.back().box;
    if (it != samples.begin() && t - std::prev(it)->time < it->time - t) --it;
    return it->box;
}

}  // namespace

void HazardTracker::Observe(const std::vector<SeenHazard>& hazards, double now) {
    for (const SeenHazard& h : hazards) {
        auto [it, fresh] = tracks_.try_emplace(h.id);
        Track& t = it->second;
        if (fresh || (!t.samples.empty() && now - t.lastSeen > 0.5)) {
            t = Track{};
            t.sweep = h.box;
        }
        t.lastSeen = now;
        if (!t.samples.empty() && glm::length(Center(h.box) - Center(t.samples.front().box)) > kMoveThreshold)
            t.moved = true;
        t.samples.push_back(Sample{now, h.box});
        t.sweep = Union(t.sweep, h.box);
        while (!t.samples.empty() && now - t.samples.front().time > kMemory) t.samples.pop_front();
        if (t.moved && now - t.periodCheckedAt >= kRecheckEvery) {
            t.periodCheckedAt = now;
            LearnPeriod(t);
        }
    }
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        if (now - it->second.lastSeen > 1.0) it = tracks_.erase(it);
        else ++it;
    }
}

// The smallest lag at which the recent motion repeats itself: the first clear dip of the
// mismatch between the path and the path shifted by the lag.
void HazardTracker::LearnPeriod(Track& t) {
    const auto& s = t.samples;
    if (s.size() < 20) return;
    const double span = s.back().time - s.front().time;
    const double window = std::min(2.0, span - kMinPeriod);
    if (window <= 0.2) return;
    const double end = s.back().time;
    const int probes = 40;
    // The spread of the motion, to judge a mismatch against.
    Vec2 mean{0, 0};
    for (int i = 0; i < probes; ++i) mean += Center(At(s, end - window * i / probes));
    mean /= float(probes);
    float spread = 0;
    for (int i = 0; i < probes; ++i) {
        const Vec2 d = Center(At(s, end - window * i / probes)) - mean;
        spread += glm::dot(d, d);
    }
    spread /= probes;
    if (spread < 1e-4f) return;
    const auto mismatch = [&](double lag) {
        float err = 0;
        for (int i = 0; i < probes; ++i) {
            const double at = end - window * i / probes;
            const Vec2 d = Center(At(s, at)) - Center(At(s, at - lag));
            err += glm::dot(d, d);
        }
        return err / probes;
    };
    // Lags in steps of the sampling interval; the dip's bottom is then placed between its
    // neighbours by a parabola.
    const double step = std::max(1.0 / 240.0, span / double(s.size() - 1));
    std::optional<double> best;
    float bestErr = 0;
    for (double lag = kMinPeriod; lag <= std::min(kMaxPeriod, span - window); lag += step) {
        const float err = mismatch(lag);
        if (err < 0.02f * spread) {
            if (!best || err <= bestErr) {
                best = lag;
                bestErr = err;
                continue;
            }
            break;  // past the bottom of the first dip: later dips are multiples
        }
        if (best) break;
    }
    if (!best) return;
    const float before = mismatch(*best - step), after = mismatch(*best + step);
    const float curve = before - 2 * bestErr + after;
    double period = *best;
    if (curve > 1e-9f) period += step * std::clamp(0.5 * (before - after) / curve, -0.5, 0.5);
    t.period = period;
}

bool HazardTracker::IsMoving(uint64_t id) const {
    auto it = tracks_.find(id);
    return it != tracks_.end() && it->second.moved;
}

std::optional<double> HazardTracker::Period(uint64_t id) const {
    auto it = tracks_.find(id);
    if (it == tracks_.end()) return std::nullopt;
    return it->second.period;
}

std::optional<GroundBox> HazardTracker::Sweep(uint64_t id) const {
    auto it = tracks_.find(id);
    if (it == tracks_.end()) return std::nullopt;
    return it->second.sweep;
}

std::optional<GroundBox> HazardTracker::Predict(uint64_t id, double ahead) const {
    auto it = tracks_.find(id);
    if (it == tracks_.end() || it->second.samples.empty()) return std::nullopt;
    const Track& t = it->second;
    if (!t.moved) return t.samples.back().box;
    if (!t.period) return std::nullopt;
    const double p = *t.period;
    double when = t.samples.back().time + ahead;
    while (when > t.samples.back().time) when -= p;
    if (when < t.samples.front().time) return std::nullopt;
    return At(t.samples, when);
}

}  // namespace sw
