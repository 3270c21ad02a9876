/*
 * Keeps a list of running tweens and computes their values from elapsed time, without touching a
 * scene. Start copies the description and drops the tween it replaces; Step then advances each
 * entry, maps its time to a progress, eases it and fills a frame. Tweens that do not loop leave
 * the list at the end of the step that reports their last frame.
 */
#include "platform/animation/tween_set.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Multiplying on the left turns about the world axes, on the right about the rotation's own axes.
Quat Turned(const Quat& base, const Vec3& euler, bool world) {
    Quat by = math::FromEuler(euler);
    return world ? by * base : base * by;
}

}  // namespace

bool MovesPosition(TweenKind kind) { return kind == TweenKind::MoveWorld || kind == TweenKind::MoveLocal; }

int TweenSet::Start(const TweenSpec& desc) {
    bool moves = MovesPosition(desc.kind);
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [&](const Running& r) {
                                     return r.desc.target == desc.target && MovesPosition(r.desc.kind) == moves;
                                 }),
                  tweens_.end());
    Running r{nextId_++, desc, 0.0f, desc.fromRotation, 0};
    // Step divides by the duration, so zero or negative values are raised to a tiny positive one.
    r.desc.duration = std::max(desc.duration, 1e-4f);
    r.desc.delay = std::max(desc.delay, 0.0f);
    tweens_.push_back(r);
    return r.id;
}

bool TweenSet::Stop(int id) {
    auto it = std::find_if(tweens_.begin(), tweens_.end(), [id](const Running& r) { return r.id == id; });
    if (it == tweens_.end()) return false;
    tweens_.erase(it);
    return true;
}

void TweenSet::StopTarget(TweenTarget target) {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [target](const Running& r) { return r.desc.target == target; }),
                  tweens_.end());
}

bool TweenSet::IsRunning(int id) const {
    return std::any_of(tweens_.begin(), tweens_.end(), [id](const Running& r) { return r.id == id; });
}

bool TweenSet::IsTweening(TweenTarget target, TweenKind kind) const {
    bool moves = MovesPosition(kind);
    return std::any_of(tweens_.begin(), tweens_.end(), [&](const Running& r) {
        return r.desc.target == target && MovesPosition(r.desc.kind) == moves;
    });
}

const std::vector<TweenFrame>& TweenSet::Step(const AnimationTime& time) {
    frames_.clear();
    for (auto& r : tweens_) {
        const TweenSpec& s = r.desc;
        r.elapsed += s.unscaled ? time.unscaled : time.scaled;
        float active = r.elapsed - s.delay;
        // A tween still in its delay gives no frame, so the caller leaves the target alone until
        // it starts.
        if (active < 0) continue;
        float u = active / s.duration;  // cycles done, fractional
        bool finished = false;
        float progress;
        if (s.loop == TweenLoop::None) {
            finished = u >= 1.0f;
            progress = std::min(u, 1.0f);
        } else {
            // With a duration of 2 s and no delay, 3.5 s gives u = 1.75, so cycle 1 and frac 0.75.
            // Restart uses 0.75; PingPong runs odd cycles backwards and uses 0.25.
            int cycle = static_cast<int>(std::floor(u));
            float frac = u - static_cast<float>(cycle);
            if (s.loop == TweenLoop::PingPong) {
                progress = (cycle % 2 == 0) ? frac : 1.0f - frac;
            } else {
                progress = frac;
                bool world = s.kind == TweenKind::RotateByWorld;
                // One long step can pass several cycles, so the base catches up one turn at a
                // time. For a 90 degree turn about one axis, u = 2.25 moves the base to 180
                // degrees before the current quarter cycle is added.
                while (r.cycle < cycle) {  // a rotate-by goes on from where the cycle ended
                    r.base = Turned(r.base, s.byEuler, world);
                    ++r.cycle;
                }
            }
        }
        float e = Ease(s.easing, progress);
        TweenFrame f;
        f.id = r.id;
        f.target = s.target;
        f.kind = s.kind;
        f.finished = finished;
        switch (s.kind) {
            case TweenKind::MoveWorld:
            case TweenKind::MoveLocal: f.position = s.fromPosition + (s.toPosition - s.fromPosition) * e; break;
            case TweenKind::RotateToWorld:
            case TweenKind::RotateToLocal: f.rotation = math::Slerp(s.fromRotation, s.toRotation, e); break;
            case TweenKind::RotateByWorld:
            case TweenKind::RotateByLocal:
                // Scaling the angles, rather than interpolating between two rotations, is what
                // allows turns beyond 180 degrees.
                f.rotation = glm::normalize(Turned(r.base, s.byEuler * e, s.kind == TweenKind::RotateByWorld));
                break;
        }
        frames_.push_back(f);
    }
    // Uses the same end condition as finished above, and runs after the loop so that the last
    // frame, with progress held at 1, is still reported.
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const Running& r) {
                                     return r.desc.loop == TweenLoop::None && r.elapsed - r.desc.delay >= r.desc.duration;
                                 }),
                  tweens_.end());
    return frames_;
}

}  // namespace sw
