#pragma once
// The Tweener component moves and turns its object over a time with an easing (tweeny's
// curves): move to a world or local position, rotate to world or local Euler angles, rotate by
// Euler angles (a full turn looping, say). Tweens run in scaled time and ease out quad unless
// told otherwise; a new tween on the same property (position, or rotation) replaces the
// running one, which stops where it is (decision 23). Stepped by the AnimationSystem after the
// animators, so a tween wins over root motion on the same frame; paused while the object is
// inactive. Tweener::Of(object) finds or adds the object's tweener.

#include "platform/animation/easing.h"
#include "platform/animation/tween_set.h"
#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class Object;

class Tweener : public Component {
public:
    struct Options {
        float duration = 1.0f;  // [s, > 0]
        float delay = 0.0f;     // [s]
        Easing easing = Easing::QuadOut;
        TweenLoop loop = TweenLoop::None;
        bool unscaled = false;  // run in real time (through a pause)
    };

    static void Describe(TypeBuilder<Tweener>& t);
    // Returns the tweener of an object, adding one when it has none.
    static Tweener& Of(Object& object);

    // Moves to a world position [m]; returns the tween's id.
    int MoveTo(const Vec3& position, const Options& options);
    // Moves to a position relative to the parent [m].
    int MoveToLocal(const Vec3& localPosition, const Options& options);
    // Turns to world Euler angles [deg] the shortest way.
    int RotateTo(const Vec3& eulerDegrees, const Options& options);
    // Turns to local Euler angles [deg] the shortest way.
    int RotateToLocal(const Vec3& localEulerDegrees, const Options& options);
    // Turns by Euler angles [deg] about the world axes (or its own with world false).
    int RotateBy(const Vec3& eulerDegrees, const Options& options, bool world = true);
    // Stops one tween, or all of this object's.
    void Stop(int id);
    void StopAll();
    // Tells whether a tween still runs.
    bool IsRunning(int id) const { return tweens_.IsRunning(id); }
    // Tells whether any tween runs on this object.
    bool IsTweening() const { return tweens_.size() > 0; }

    // Advances the tweens and writes the transform (the AnimationSystem calls it).
    void StepTweens(const AnimationTime& time);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

private:
    TweenSpec MakeTween(TweenKind kind, const Options& o) const;
    void Register(bool on);

    TweenSet tweens_;
    bool registered_ = false;
};

}  // namespace sw
