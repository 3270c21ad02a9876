/*
 * Builds a clip's tracks, hooks and root motion, then answers time queries on them. Authoring
 * comes first and ends in Finalize, which sorts the hooks and groups the tracks; hook collection
 * relies on that order. Queries take unwrapped times in double and cut a looping interval into
 * cycles of length_, so a long frame neither skips nor repeats a loop's motion. Root motion of
 * each piece is expressed in the frame at the piece's start, and Then chains the pieces.
 */
#include "platform/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {

// Bounds the work of one step on a very short looping clip over a very long frame.
constexpr int kMaxCyclesPerQuery = 4096;
// Keeps length_ above zero, since the queries divide by it and take remainders of it.
constexpr float kMinLength = 1e-4f;

// Turns v about +y by yaw degrees (positive turns +z toward +x).
Vec3 Yawed(const Vec3& v, float yawDegrees) {
    float r = yawDegrees * math::kDeg2Rad;
    float c = std::cos(r), s = std::sin(r);
    return Vec3{v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

// Displacement of a body moving at local velocity v while turning at omega [rad/s] for t seconds.
Vec3 ArcDisplacement(const Vec3& v, float omega, float t) {
    // Near zero turn rate the arc formula would divide by almost nothing, so the path is taken as
    // straight. Otherwise v = (0, 0, 1) turning a quarter circle in 1 s (omega about 1.571) gives
    // x and z of about 0.637 each.
    if (std::fabs(omega) < 1e-6f) return v * t;
    float th = omega * t;
    float s = std::sin(th), c1 = 1.0f - std::cos(th);
    return Vec3{(v.x * s + v.z * c1) / omega, v.y * t, (-v.x * c1 + v.z * s) / omega};
}

}  // namespace

// Order matters: b's displacement is turned by the yaw a has built up. With a.yaw = 90, a step of
// 1 along +z in b adds 1 along +x.
RootDelta Then(const RootDelta& a, const RootDelta& b) {
    return RootDelta{a.displacement + Yawed(b.displacement, a.yaw), a.yaw + b.yaw};
}

Vec4 RotationValue(const Vec3& eulerDegrees) {
    Quat q = math::FromEuler(eulerDegrees);
    return Vec4{q.x, q.y, q.z, q.w};
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, kMinLength)), loop_(loop) {}

void AnimationClip::SetLength(float seconds) { length_ = std::max(seconds, kMinLength); }

// The returned reference points into tracks_, so key the curve before the next AddTrack, which may
// move the storage.
Curve& AnimationClip::AddTrack(const PropertyBinding& binding) {
    bool rotation = binding.kind == PropertyKind::LocalRotation;
    tracks_.push_back(AnimationTrack{binding, Curve(ComponentCount(binding.kind), rotation)});
    return tracks_.back().curve;
}

void AnimationClip::SetRootVelocity(const Vec3& velocity, float turnRateDegrees) {
    root_.velocity = velocity;
    root_.turnRate = turnRateDegrees;
}

void AnimationClip::AddHook(float time, std::string operation, HookArgument argument) {
    // Clamped against the length at this moment; a later SetLength leaves hook times as they are,
    // so set the length first.
    hooks_.push_back(EventHook{std::clamp(time, 0.0f, length_), std::move(operation), std::move(argument)});
}

void AnimationClip::Finalize() {
    std::stable_sort(hooks_.begin(), hooks_.end(),
                     [](const EventHook& a, const EventHook& b) { return a.time < b.time; });
    for (auto& t : tracks_) {
        // A curve counts as cyclic only if its keys span the whole loop, from time 0 to length_
        // within 1e-5 s.
        bool cyclic = loop_ && !t.curve.empty() && t.curve.keys().front().time <= 1e-5f &&
                      t.curve.endTime() >= length_ - 1e-5f;
        t.curve.Finalize(cyclic);
    }
    // Root curves hold offsets that grow from the clip start, so their ends need not meet; Then
    // joins the loops instead.
    root_.position.Finalize(false);
    root_.yaw.Finalize(false);
    // Tracks with the same key times share one located segment: a clip's tracks come in a few
    // such groups (a zombie's walk: 120 tracks, 2 groups).
    keyGroupOfTrack_.assign(tracks_.size(), 0);
    keyGroupLeaders_.clear();
    auto sameTimes = [](const Curve& a, const Curve& b) {
        if (a.keys().size() != b.keys().size()) return false;
        for (size_t i = 0; i < a.keys().size(); ++i)
            if (a.keys()[i].time != b.keys()[i].time) return false;
        return true;
    };
    for (size_t k = 0; k < tracks_.size(); ++k) {
        size_t g = 0;
        while (g < keyGroupLeaders_.size() && !sameTimes(tracks_[keyGroupLeaders_[g]].curve, tracks_[k].curve)) ++g;
        if (g == keyGroupLeaders_.size()) keyGroupLeaders_.push_back(static_cast<uint32_t>(k));
        keyGroupOfTrack_[k] = static_cast<uint32_t>(g);
    }
    sharedKeyTimes_ = keyGroupLeaders_.size() == 1;
}

bool AnimationClip::hasRootMotion() const {
    return !root_.position.empty() || !root_.yaw.empty() || root_.velocity != Vec3{0} || root_.turnRate != 0;
}

// With length 2, an unwrapped 5 gives 1 when looping and 2 when held; an unwrapped 4 loops back to
// 0.
float AnimationClip::WrapTime(double unwrapped, bool loop) const {
    if (unwrapped <= 0) return 0.0f;
    if (!loop) return static_cast<float>(std::min<double>(unwrapped, length_));
    double t = std::fmod(unwrapped, static_cast<double>(length_));
    return static_cast<float>(t);
}

RootDelta AnimationClip::RootSegment(float a, float b) const {
    RootDelta d;
    if (b <= a) return d;
    float yawA = root_.yaw.empty() ? 0.0f : root_.yaw.SampleScalar(a);
    if (!root_.yaw.empty()) {
        d.yaw = root_.yaw.SampleScalar(b) - yawA;
    } else {
        d.yaw = root_.turnRate * (b - a);
    }
    if (!root_.position.empty()) {
        Vec4 pa = root_.position.Sample(a), pb = root_.position.Sample(b);
        // Curve offsets are in the clip-start frame; turning by -yawA brings them into the frame
        // at a. With yawA = 90, a move of 2 along +x becomes 2 along +z, straight ahead.
        d.displacement = Yawed(Vec3{pb - pa}, -yawA);
    } else {
        d.displacement = ArcDisplacement(root_.velocity, root_.turnRate * math::kDeg2Rad, b - a);
    }
    return d;
}

RootDelta AnimationClip::RootMotionBetween(double from, double to, bool loop) const {
    RootDelta total;
    if (to <= from || !hasRootMotion()) return total;
    double L = length_;
    if (!loop) {
        // Once playback is held past the end, both times clamp to L and RootSegment returns no
        // motion.
        double a = std::clamp(from, 0.0, L), b = std::clamp(to, 0.0, L);
        return RootSegment(static_cast<float>(a), static_cast<float>(b));
    }
    from = std::max(from, 0.0);
    long long cycle = static_cast<long long>(std::floor(from / L));
    int guard = 0;
    // One pass per cycle touched: with L = 1, 0.75 to 2.25 becomes the segments 0.75..1, 0..1 and
    // 0..0.25.
    while (from < to && guard++ < kMaxCyclesPerQuery) {
        double cycleEnd = static_cast<double>(cycle + 1) * L;
        double segEnd = std::min(to, cycleEnd);
        float a = static_cast<float>(from - static_cast<double>(cycle) * L);
        float b = static_cast<float>(segEnd - static_cast<double>(cycle) * L);
        total = Then(total, RootSegment(a, b));
        from = segEnd;
        ++cycle;
    }
    return total;
}

void AnimationClip::CollectHooks(double from, double to, bool loop, std::vector<HookHit>& out) const {
    if (hooks_.empty() || to <= from) return;
    double L = length_;
    if (!loop) {
        for (const auto& h : hooks_) {
            double t = h.time;
            bool atEnd = t >= L;
            bool hit = atEnd ? (from < L && to >= L) : (t >= from && t < to);
            if (hit) out.push_back(HookHit{&h, atEnd ? L : t});
        }
        return;
    }
    from = std::max(from, 0.0);
    long long cycle = static_cast<long long>(std::floor(from / L));
    for (int guard = 0; guard < kMaxCyclesPerQuery; ++guard, ++cycle) {
        double base = static_cast<double>(cycle) * L;
        if (base >= to) break;
        for (const auto& h : hooks_) {
            double t = base + h.time;
            // Hooks are sorted by time, so the rest of this cycle lies past the interval too.
            if (t >= to) break;
            if (t >= from) out.push_back(HookHit{&h, t});
        }
    }
}

}  // namespace sw
