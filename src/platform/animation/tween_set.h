#pragma once
// Tweens without a scene: moves and turns of targets (opaque ids) over a duration with an
// easing, stepped by the caller, each step returning the values to write. The Tweener
// component reads the start values from transforms and writes the results back.
// Rules (docs/architecture.md, "Tweens"): tweens run in scaled time unless told otherwise and
// ease out quad unless told; a new tween on the same target and channel (position or
// rotation, world or local alike) replaces the running one, which stops where it is and
// reports nothing more. "Rotate to" takes the shortest way; "rotate by" adds Euler angles and
// can exceed a half turn (a full turn looping is a "rotate by" of 360 deg with Restart).
// Called by the animation system each frame, after the animators.

#include <cstdint>
#include <vector>

#include "platform/animation/animation_types.h"
#include "platform/animation/easing.h"
#include "platform/scene/math.h"

namespace sw {

using TweenTarget = uint64_t;

enum class TweenKind : uint8_t {
    MoveWorld,       // world position from -> to
    MoveLocal,       // local position from -> to
    RotateToWorld,   // world rotation from -> to (shortest way)
    RotateToLocal,   // local rotation from -> to (shortest way)
    RotateByWorld,   // world rotation: from turned by byEuler about world axes
    RotateByLocal,   // local rotation: from turned by byEuler about its own axes
};

// Returns whether a kind moves the position (else it turns the rotation).
bool MovesPosition(TweenKind kind);

enum class TweenLoop : uint8_t {
    None,      // stops at the end
    Restart,   // starts again (a "rotate by" goes on from where it ended)
    PingPong,  // goes back and forth
};

struct TweenSpec {
    TweenTarget target = 0;
    TweenKind kind = TweenKind::MoveWorld;
    Vec3 fromPosition{0};
    Vec3 toPosition{0};
    Quat fromRotation = math::kIdentity;
    Quat toRotation = math::kIdentity;
    Vec3 byEuler{0};               // [deg] rotate-by kinds
    float duration = 1.0f;         // [s, > 0]
    float delay = 0.0f;            // [s] before it starts moving
    Easing easing = Easing::QuadOut;
    TweenLoop loop = TweenLoop::None;
    bool unscaled = false;         // run in real time (while paused)
};

// What a step gives for one tween.
struct TweenFrame {
    int id = 0;
    TweenTarget target = 0;
    TweenKind kind = TweenKind::MoveWorld;
    Vec3 position{0};              // move kinds
    Quat rotation = math::kIdentity;  // rotate kinds
    bool finished = false;         // the last frame of a tween that does not loop
};

class TweenSet {
public:
    // Starts a tween and returns its id (> 0); a running tween on the same target and channel ends.
    int Start(const TweenSpec& desc);
    // Stops a tween where it is; false when it was not running.
    bool Stop(int id);
    // Stops every tween of a target.
    void StopTarget(TweenTarget target);
    // Returns whether a tween is still running.
    bool IsRunning(int id) const;
    // Returns whether a target has a running tween on the channel of kind.
    bool IsTweening(TweenTarget target, TweenKind kind) const;
    size_t size() const { return tweens_.size(); }

    // Advances every tween; the frames are valid until the next step.
    const std::vector<TweenFrame>& Step(const AnimationTime& time);

private:
    struct Running {
        int id;
        TweenSpec desc;
        float elapsed = 0;  // [s] since start, delay included
        Quat base;          // rotate-by: rotation at the start of the current cycle
        int cycle = 0;
    };
    std::vector<Running> tweens_;
    std::vector<TweenFrame> frames_;
    int nextId_ = 1;
};

}  // namespace sw
