// ControllerInstance: the step. Per layer a small state machine walks the step in sub-steps
// (up to each transition start or end), advancing the playing states, collecting hooks and
// root motion; then the pose is blended layer by layer.
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/animation/controller_instance.h"

namespace sw {

namespace {

// A layer takes at most this many transitions in one step, so that instant transitions that
// lead back to each other cannot loop forever.
constexpr int kMaxTransitionsPerStep = 16;
// Weights at or below this count as nothing, so root motion and pose sampling skip clips that
// would not visibly contribute.
constexpr float kWeightEpsilon = 1e-5f;
// The time of a transition that cannot come. It fails the test against the remaining step, so it
// is never picked.
constexpr double kNever = std::numeric_limits<double>::infinity();

Vec4 QuatMul(const Vec4& a, const Vec4& b) {
    // (x, y, z, w) Hamilton product a * b.
    return Vec4{a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Equals the inverse only for unit quaternions, and the additive path uses it that way.
Vec4 QuatConj(const Vec4& q) { return Vec4{-q.x, -q.y, -q.z, q.w}; }

inline float Dot4(const Vec4& a, const Vec4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// A weighted sum of rotations can nearly cancel out. Identity is returned then, instead of
// dividing by a length close to zero.
inline Vec4 QuatNormalize(const Vec4& q) {
    float l2 = Dot4(q, q);
    return l2 > 1e-12f ? q * (1.0f / std::sqrt(l2)) : Vec4{0, 0, 0, 1};
}

// q and -q are the same rotation, but summing them with opposite signs cancels. Flipping q to the
// side of ref keeps weighted sums on the short arc.
inline Vec4 Aligned(const Vec4& q, const Vec4& ref) { return Dot4(q, ref) < 0.0f ? -q : q; }

// Gradient-band weights of a 2D blend at point p.
void GradientBand(const Vec2* pts, int n, Vec2 p, float* w) {
    // Each point starts at 1 and is lowered by how far p has moved from it towards each other
    // point; the smallest value wins. With points (0,0) and (1,0) and p at (0.25,0), the first
    // gets 1 - 0.25 = 0.75 and the second 1 - 0.75 = 0.25.
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        float wi = 1.0f;
        Vec2 pi = p - pts[i];
        for (int j = 0; j < n && wi > 0; ++j) {
            if (j == i) continue;
            Vec2 ij = pts[j] - pts[i];
            float l2 = glm::dot(ij, ij);
            // Coincident points give no direction and would divide by zero, so they do not limit
            // each other and end up with equal weights.
            if (l2 <= 1e-12f) continue;
            wi = std::min(wi, 1.0f - glm::dot(pi, ij) / l2);
        }
        w[i] = std::max(0.0f, wi);
        sum += w[i];
    }
    // The raw values need not add up to 1 with three or more points, so they are scaled to do so.
    if (sum > 0) {
        for (int i = 0; i < n; ++i) w[i] /= sum;
        return;
    }
    int best = 0;
    float bestD = std::numeric_limits<float>::max();
    for (int i = 0; i < n; ++i) {
        Vec2 d = p - pts[i];
        float d2 = glm::dot(d, d);
        if (d2 < bestD) bestD = d2, best = i;
    }
    for (int i = 0; i < n; ++i) w[i] = i == best ? 1.0f : 0.0f;
}

}  // namespace

// --- Motion weights and rates ---

const ControllerInstance::MotionWeights& ControllerInstance::WeightsOf(int layer, int state) {
    // The weights are worked out once per stamp, which Step raises, and then reused by rates,
    // hooks, root motion and the pose. So everything within a step sees the same blend.
    size_t ci = static_cast<size_t>(stateBase_[static_cast<size_t>(layer)] + state);
    MotionWeights& w = weightCache_[ci];
    if (weightStamp_[ci] == stamp_) return w;
    weightStamp_[ci] = stamp_;
    const StateSpec& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const MotionSpec& m = st.motion;
    w.count = 0;
    if (m.kind == MotionKind::Clip) {
        w.count = 1;
        w.slots[0] = m.slot;
        w.weights[0] = 1.0f;
    } else if (m.kind == MotionKind::Blend1D) {
        float x = params_[static_cast<size_t>(m.paramX)].f;
        int n = static_cast<int>(m.children.size());
        w.count = n;
        for (int i = 0; i < n; ++i) {
            w.slots[i] = m.children[static_cast<size_t>(i)].slot;
            w.weights[i] = 0.0f;
        }
        // Outside the threshold range the end child plays alone; there is no extrapolation. This
        // and the search below need at least one child and thresholds in ascending order.
        if (x <= m.children.front().threshold) {
            w.weights[0] = 1.0f;
        } else if (x >= m.children.back().threshold) {
            w.weights[n - 1] = 1.0f;
        } else {
            for (int i = 0; i + 1 < n; ++i) {
                float a = m.children[static_cast<size_t>(i)].threshold, b = m.children[static_cast<size_t>(i) + 1].threshold;
                if (x >= a && x < b) {
                    // With thresholds 0, 2, 6 and x = 3, the pair 2 and 6 matches and f = 1/4,
                    // giving weights 0, 0.75, 0.25.
                    float f = b > a ? (x - a) / (b - a) : 0.0f;
                    w.weights[i] = 1.0f - f;
                    w.weights[i + 1] = f;
                    break;
                }
            }
        }
    } else {
        Vec2 p{params_[static_cast<size_t>(m.paramX)].f, params_[static_cast<size_t>(m.paramY)].f};
        int n = static_cast<int>(m.children.size());
        // The fixed buffer avoids an allocation per evaluation and limits a 2D blend to 16
        // children.
        Vec2 pts[16];
        for (int i = 0; i < n; ++i) {
            w.slots[i] = m.children[static_cast<size_t>(i)].slot;
            pts[i] = m.children[static_cast<size_t>(i)].position;
        }
        w.count = n;
        GradientBand(pts, n, p, w.weights);
    }
    w.dominant = 0;
    float len = 0;
    for (int i = 0; i < w.count; ++i) {
        // The strict comparison leaves a tie with the lower index. AdvanceState takes hooks from
        // this clip alone.
        if (w.weights[i] > w.weights[w.dominant]) w.dominant = i;
        len += w.weights[i] * slots_[static_cast<size_t>(w.slots[i])]->clip->length();
    }
    // The blend's length is the weighted mean of its clips: weights 0.25 and 0.75 on clips of 2 s
    // and 1 s give 1.25 s. The floor keeps RateOf from dividing by zero.
    w.effectiveLength = std::max(len, 1e-4f);
    return w;
}

// State times are normalised: 1.0 is one full pass of the motion. The rate is passes per second,
// so state speed 1, instance speed 2 and an effective length of 4 s give 0.5.
double ControllerInstance::RateOf(int layer, int state) {
    const StateSpec& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    float s = st.speed * speed_;
    if (st.speedParam >= 0) s *= params_[static_cast<size_t>(st.speedParam)].f;
    // States do not run backwards: a zero or negative speed holds the state where it is.
    if (s <= 0) return 0.0;
    return static_cast<double>(s) / WeightsOf(layer, state).effectiveLength;
}

// --- Conditions ---

bool ControllerInstance::ConditionsHold(const TransitionSpec& t) const {
    // The conditions are joined by "and". An empty list holds, leaving only the exit time, if
    // there is one, to delay the transition.
    for (const auto& c : t.conditions) {
        const ParamValue& p = params_[static_cast<size_t>(c.parameterIndex)];
        bool isInt = controller_->parameters()[static_cast<size_t>(c.parameterIndex)].kind == ParameterKind::Int;
        float v = isInt ? static_cast<float>(p.i) : p.f;
        bool ok = true;
        switch (c.mode) {
            case ConditionMode::If: ok = p.b; break;
            case ConditionMode::IfNot: ok = !p.b; break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
            // The threshold is stored as a float, so it is rounded to the nearest integer before
            // the exact comparison.
            case ConditionMode::Equals: ok = p.i == static_cast<int>(std::lround(c.threshold)); break;
            case ConditionMode::NotEqual: ok = p.i != static_cast<int>(std::lround(c.threshold)); break;
        }
        if (!ok) return false;
    }
    return true;
}

// Clears only the triggers named in this transition's own conditions; other triggers stay set for
// other transitions.
void ControllerInstance::ConsumeTriggers(const TransitionSpec& t) {
    if (!t.consumesTriggers) return;
    for (const auto& c : t.conditions)
        if (controller_->parameters()[static_cast<size_t>(c.parameterIndex)].kind == ParameterKind::Trigger)
            params_[static_cast<size_t>(c.parameterIndex)].b = false;
}

// --- Events ---

void ControllerInstance::Emit(AnimationEventKind kind, int layer, int state, float offset) {
    AnimationEvent e;
    e.kind = kind;
    e.layer = layer;
    e.state = state;
    e.offset = offset;
    result_.events.push_back(e);
}

// --- Advancing one playing state ---

void ControllerInstance::AdvanceState(int layer, int state, double& time, float seconds, float offset, float weightMid) {
    // Moves one state on by a sub-step. offset is where the sub-step begins within the step, in
    // seconds, and weightMid is the state's weight halfway through it. time is changed last, since
    // hooks and root motion both need the span from the old time to the new.
    if (seconds <= 0) return;
    double rate = RateOf(layer, state);
    double dn = rate * seconds;
    if (dn <= 0) return;
    const MotionWeights& w = WeightsOf(layer, state);
    const StateSpec& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    // An upper layer with zero weight keeps its clock running but fires no hooks.
    bool layerActive = layer == 0 || layers_[static_cast<size_t>(layer)].weight > 0;

    if (layerActive) {
        // Only the dominant clip fires hooks; otherwise one pass through a blend would report the
        // matching hooks of every blended clip.
        const AnimationClip* clip = slots_[static_cast<size_t>(w.slots[w.dominant])]->clip.get();
        double L = clip->length();
        double from = time * L, to = (time + dn) * L;
        hookScratch_.clear();
        clip->CollectHooks(from, to, st.loops, hookScratch_);
        for (const auto& h : hookScratch_) {
            AnimationEvent e;
            e.kind = AnimationEventKind::Hook;
            e.layer = layer;
            e.state = state;
            e.hook = h.hook;
            e.clip = clip;
            // rate * L is clip seconds per real second, so dividing by it turns the distance from
            // the start into real time. At rate 0.5 and a 4 s clip that is 2, and a hook 0.2 clip
            // seconds in lands 0.1 s after offset.
            e.offset = offset + static_cast<float>((h.clipTime - from) / (rate * L));
            result_.events.push_back(e);
        }
    }
    // Only the base layer moves the root. Clips without root motion add nothing and their share is
    // not spread over the others, so blending with one slows the movement.
    if (layer == 0 && weightMid > kWeightEpsilon) {
        for (int i = 0; i < w.count; ++i) {
            float wi = w.weights[i] * weightMid;
            if (wi <= kWeightEpsilon) continue;
            const AnimationClip* clip = slots_[static_cast<size_t>(w.slots[i])]->clip.get();
            if (!clip->hasRootMotion()) continue;
            double L = clip->length();
            RootDelta d = clip->RootMotionBetween(time * L, (time + dn) * L, st.loops);
            subRoot_.displacement += d.displacement * wi;
            subRoot_.yaw += d.yaw * wi;
        }
    }
    time += dn;
}

// --- One layer's state machine over a step ---

void ControllerInstance::StepLayer(int li, float dt) {
    LayerRuntime& L = layers_[static_cast<size_t>(li)];
    const LayerSpec& desc = controller_->layers()[static_cast<size_t>(li)];

    // A requested play takes effect at the start of the step and cuts off a running transition.
    // The incoming state must be reported as exited too, because its entered event went out when
    // the transition began.
    if (L.pendingPlay >= 0) {
        if (L.started) {
            if (L.inTransition) Emit(AnimationEventKind::StateExited, li, L.next, 0);
            Emit(AnimationEventKind::StateExited, li, L.current, 0);
        }
        L.current = L.pendingPlay;
        L.currentTime = L.pendingPlayTime;
        L.inTransition = false;
        L.started = true;
        L.pendingPlay = -1;
        Emit(AnimationEventKind::StateEntered, li, L.current, 0);
    }
    // On the first step without a requested play the layer starts in its entry state. The entered
    // event is sent here, so listeners see one for the first state as well.
    if (!L.started) {
        L.started = true;
        L.current = desc.entry;
        L.currentTime = 0;
        Emit(AnimationEventKind::StateEntered, li, L.current, 0);
    }

    float elapsed = 0;
    float remaining = dt;
    // Deltas of states playing together are summed in subRoot_, while sub-steps follow one another
    // and are chained with Then. Clearing subRoot_ stops a sub-step from being counted twice.
    auto flushRoot = [&]() {
        if (li == 0) {
            result_.root = Then(result_.root, subRoot_);
            subRoot_ = RootDelta{};
        }
    };

    // Finishing a transition uses up a pass just as starting one does. On the last pass a layer
    // that is not in transition plays out the remaining time instead of switching again.
    for (int taken = 0; taken <= kMaxTransitionsPerStep; ++taken) {
        // While a transition runs no other one is considered, so it cannot be interrupted except
        // by a requested play.
        if (L.inTransition) {
            float s = std::min(remaining, std::max(0.0f, L.transitionDuration - L.transitionElapsed));
            // The weight changes linearly, so its value at the middle of the sub-step is its
            // average. With duration 0.25, elapsed 0.05 and s = 0.1, pMid is 0.1 / 0.25 = 0.4, and
            // the outgoing state gets 0.6.
            float pMid = L.transitionDuration > 0 ? (L.transitionElapsed + 0.5f * s) / L.transitionDuration : 1.0f;
            AdvanceState(li, L.current, L.currentTime, s, elapsed, 1.0f - pMid);
            AdvanceState(li, L.next, L.nextTime, s, elapsed, pMid);
            flushRoot();
            L.transitionElapsed += s;
            elapsed += s;
            remaining -= s;
            if (L.transitionElapsed < L.transitionDuration) break;
            // The outgoing state exits only now, while the incoming one was entered at the start,
            // so both count as active during the transition. nextTime carries over, so the motion
            // does not jump.
            Emit(AnimationEventKind::StateExited, li, L.current, elapsed);
            L.current = L.next;
            L.currentTime = L.nextTime;
            L.inTransition = false;
            L.next = -1;
            continue;
        }

        // Earliest transition allowed within the rest of the step: any-state ones first.
        const StateSpec& cur = desc.states[static_cast<size_t>(L.current)];
        const TransitionSpec* best = nullptr;
        double bestAt = kNever;
        double rate = RateOf(li, L.current);
        auto consider = [&](const TransitionSpec& t, bool anyState) {
            // Without this an any-state transition whose conditions stay true would restart its
            // own target again and again.
            if (anyState && !t.canTransitionToSelf && t.toIndex == L.current) return;
            if (!ConditionsHold(t)) return;
            double at = 0;
            if (t.hasExitTime) {
                double n = L.currentTime, e = t.exitTime;
                double target = e;
                // For a looping state an exit time below 1 recurs on every pass, so the next
                // occurrence is sought. With e = 0.9 and n = 2.3, ceil(1.4) = 2 gives 2.9. An exit
                // time of 1 or more, or a state that does not loop, has a single target, and once
                // that is passed the transition may start at once.
                if (cur.loops && e < 1.0) target = e + std::max(0.0, std::ceil(n - e));
                if (n >= target) at = 0;
                else at = rate > 0 ? (target - n) / rate : kNever;
            }
            // The strict comparison lets the first candidate win a tie, so any-state transitions
            // and then list order decide the priority. A transition due exactly at the end of the
            // step is still taken.
            if (at <= remaining && at < bestAt) best = &t, bestAt = at;
        };
        for (const auto& t : desc.anyState) consider(t, true);
        for (const auto& t : cur.transitions) consider(t, false);

        if (!best || taken == kMaxTransitionsPerStep) {
            AdvanceState(li, L.current, L.currentTime, remaining, elapsed, 1.0f);
            flushRoot();
            break;
        }
        float at = static_cast<float>(bestAt);
        // The current state plays up to the moment of the switch first, so its hooks and root
        // motion before that point are kept.
        AdvanceState(li, L.current, L.currentTime, at, elapsed, 1.0f);
        flushRoot();
        elapsed += at;
        remaining = std::max(0.0f, remaining - at);
        // Must happen before the next pass, or the same trigger could set off another transition
        // within this step.
        ConsumeTriggers(*best);
        if (best->duration <= 0) {
            Emit(AnimationEventKind::StateExited, li, L.current, elapsed);
            L.current = best->toIndex;
            // The offset is in passes, like the state's time: 0.5 starts the target halfway
            // through its motion.
            L.currentTime = best->offset;
            Emit(AnimationEventKind::StateEntered, li, L.current, elapsed);
        } else {
            L.inTransition = true;
            L.next = best->toIndex;
            L.nextTime = best->offset;
            L.transitionElapsed = 0;
            L.transitionDuration = best->duration;
            Emit(AnimationEventKind::StateEntered, li, L.next, elapsed);
        }
    }
}

// --- The step ---

const AnimationStepResult& ControllerInstance::Advance(const AnimationTime& time) {
    return Step(updateMode_ == AnimatorUpdateMode::Unscaled ? time.unscaled : time.scaled);
}

const AnimationStepResult& ControllerInstance::Step(float dt) {
    // A negative step would run the state times backwards, so it is treated as zero. Requested
    // plays and transitions that are already due still happen in a step of zero.
    dt = std::max(0.0f, dt);
    retired_.clear();
    // Makes all cached motion weights stale, so it must come before any layer is stepped.
    ++stamp_;
    result_.deltaTime = dt;
    result_.root = RootDelta{};
    result_.events.clear();
    subRoot_ = RootDelta{};
    // Layers share the parameters and run in index order, so a trigger consumed by a lower layer
    // is already cleared when a higher one checks its conditions.
    for (int l = 0; l < static_cast<int>(layers_.size()); ++l) StepLayer(l, dt);
    // Layers append in their own time order; merge them by time, keeping equal times in order.
    // Insertion sort: the lists are short and mostly sorted, and it needs no buffer.
    auto& ev = result_.events;
    // The order can also be off within one layer: in a transition the outgoing state's hooks for a
    // sub-step are added before the incoming state's.
    for (size_t i = 1; i < ev.size(); ++i) {
        AnimationEvent e = ev[i];
        size_t j = i;
        while (j > 0 && ev[j - 1].offset > e.offset) {
            ev[j] = ev[j - 1];
            --j;
        }
        ev[j] = e;
    }
    // Parameters may have changed weights' inputs only before the step; keep this step's cache.
    EvaluatePose();
    return result_;
}

// --- Pose ---

void ControllerInstance::AccumulateState(int layer, int state, double time, float weight, std::vector<Vec4>& acc,
                                         std::vector<float>& wsum, bool additive, const std::vector<Vec4>& below) {
    if (weight <= kWeightEpsilon) return;
    const MotionWeights& w = WeightsOf(layer, state);
    const StateSpec& st = controller_->layers()[static_cast<size_t>(layer)].states[static_cast<size_t>(state)];
    const auto& mask = layers_[static_cast<size_t>(layer)].mask;
    const uint8_t* idle = idle_ ? idle_->data() : nullptr;
    const size_t idleCount = idle_ ? idle_->size() : 0;
    for (int i = 0; i < w.count; ++i) {
        float wi = w.weights[i] * weight;
        if (wi <= kWeightEpsilon) continue;
        const ClipBinding& cb = *slots_[static_cast<size_t>(w.slots[i])];
        const AnimationClip& clip = *cb.clip;
        // All clips of a blend are sampled at the same fraction of their own length, which keeps
        // them in phase: at time 0.5 a 1 s clip is read at 0.5 s and a 0.6 s clip at 0.3 s.
        float t = clip.WrapTime(time * clip.length(), st.loops);
        const auto& tracks = clip.tracks();
        if (tracks.empty()) continue;
        // One located segment per group of tracks with the same key times.
        const bool shared = clip.sharedKeyTimes();
        const CurveSegment seg = tracks.front().curve.Locate(t);
        const auto& leaders = clip.keyGroupLeaders();
        const auto& groupOf = clip.keyGroupOfTrack();
        if (!shared) {
            segments_.resize(leaders.size());
            // Each group's segment is searched for once through its leader track, and the other
            // tracks of the group reuse it.
            for (size_t g = 0; g < leaders.size(); ++g) segments_[g] = tracks[leaders[g]].curve.Locate(t);
        }
        for (size_t k = 0; k < tracks.size(); ++k) {
            size_t b = static_cast<size_t>(cb.bindingOfTrack[k]);
            // A skipped binding gets no weight, so EvaluatePose leaves it as the layers below set
            // it.
            if (!mask[b] || (b < idleCount && idle[b])) continue;
            // Blended rotations are normalised after the sum.
            Vec4 v = tracks[k].curve.Evaluate(shared ? seg : segments_[groupOf[k]]);
            if (tracks[k].curve.rotation()) {
                // The additive value is the rotation from the clip's first frame to now, in the
                // first frame's own space. It is aligned with identity because EvaluatePose blends
                // it with identity.
                if (additive) v = Aligned(QuatMul(QuatConj(cb.firstFrame[k]), v), Vec4{0, 0, 0, 1});
                else v = Aligned(v, below[b]);
            } else if (additive) {
                v -= cb.firstFrame[k];
            }
            acc[b] += v * wi;
            // Clips need not animate the same bindings, so the weight that really reached each one
            // is recorded.
            wsum[b] += wi;
        }
    }
}

void ControllerInstance::EvaluatePose() {
    size_t n = static_cast<size_t>(bindings_.size());
    // The flags are rebuilt only when the number of bindings changes, so a binding must not change
    // its kind while the count stays the same.
    if (isRotation_.size() != n) {
        isRotation_.resize(n);
        for (size_t b = 0; b < n; ++b) isRotation_[b] = bindings_[static_cast<int>(b)].kind == PropertyKind::LocalRotation;
    }
    pose_.values = defaults_;
    acc_.resize(n);
    wsum_.resize(n);
    const auto& specs = controller_->layers();
    for (size_t li = 0; li < layers_.size(); ++li) {
        const LayerRuntime& L = layers_[li];
        // The base layer applies in full whatever its own weight says, and below it is never
        // treated as additive.
        float W = li == 0 ? 1.0f : L.weight;
        if (W <= kWeightEpsilon || L.current < 0) continue;
        bool additive = li > 0 && specs[li].blending == LayerBlending::Additive;
        std::fill(acc_.begin(), acc_.end(), Vec4{0});
        std::fill(wsum_.begin(), wsum_.end(), 0.0f);
        // The pose uses the weight at the end of the step, unlike root motion, which covers the
        // whole sub-step and uses its middle.
        float p = L.inTransition && L.transitionDuration > 0 ? L.transitionElapsed / L.transitionDuration : 0.0f;
        // The pose so far is only read while accumulating: it is the reference of sign alignment.
        AccumulateState(static_cast<int>(li), L.current, L.currentTime, L.inTransition ? 1.0f - p : 1.0f, acc_, wsum_,
                        additive, pose_.values);
        if (L.inTransition) AccumulateState(static_cast<int>(li), L.next, L.nextTime, p, acc_, wsum_, additive, pose_.values);
        for (size_t b = 0; b < n; ++b) {
            float ws = wsum_[b];
            if (ws <= 0) continue;
            bool rotation = isRotation_[b] != 0;
            // The share no clip covered comes from the pose below. A value of 10 at weight 0.6
            // over 5 gives 6 + 2 = 8, and a layer weight of 0.5 then moves the result from 5 to
            // 6.5.
            float rest = std::max(0.0f, 1.0f - ws);
            Vec4& out = pose_.values[b];
            if (!additive) {
                if (rotation) {
                    Vec4 layerValue = QuatNormalize(acc_[b] + out * rest);
                    out = W >= 1.0f ? layerValue : QuatNormalize(out + (Aligned(layerValue, out) - out) * W);
                } else {
                    Vec4 layerValue = acc_[b] + out * rest;
                    out += (layerValue - out) * W;
                }
            } else {
                if (rotation) {
                    // Uncovered weight is filled with identity, meaning no change, so a partly
                    // covered binding gets a weaker delta.
                    Vec4 delta = QuatNormalize(acc_[b] + Vec4{0, 0, 0, 1} * rest);
                    Vec4 scaled = QuatNormalize(Vec4{0, 0, 0, 1} + (delta - Vec4{0, 0, 0, 1}) * W);
                    // The delta goes on the right to match how it was taken: the first frame times
                    // its delta gives back the sampled rotation.
                    out = QuatNormalize(QuatMul(out, scaled));
                } else {
                    // Uncovered weight needs no filling here, since a missing offset is simply
                    // zero.
                    out += acc_[b] * W;
                }
            }
        }
    }
}

}  // namespace sw
