/*
 * Connects a TweenSet to one object's transform. The move and rotate calls read the start value
 * from the transform at the time of the call, and StepTweens writes each resulting value back in
 * the space its kind names. Stepping happens only while the component is registered with the
 * animation system; unregistering keeps the tweens and their elapsed time, so they continue after
 * enabling again.
 */
#include "platform/animation/tweener.h"

#include "platform/animation/animation_system.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

void Tweener::Describe(TypeBuilder<Tweener>& t) { t.Op("StopAll", &Tweener::StopAll); }

Tweener& Tweener::Of(Object& object) {
    if (Tweener* t = object.GetComponent<Tweener>()) return *t;
    return *object.AddComponent<Tweener>();
}

// Fills what all kinds share; the caller adds the start and end values. The target is this
// object's id, which StopAll relies on to match every tween in the set.
TweenSpec Tweener::MakeTween(TweenKind kind, const Options& o) const {
    TweenSpec s;
    s.target = object().id();
    s.kind = kind;
    s.duration = o.duration;
    s.delay = o.delay;
    s.easing = o.easing;
    s.loop = o.loop;
    s.unscaled = o.unscaled;
    return s;
}

int Tweener::MoveTo(const Vec3& position, const Options& options) {
    TweenSpec s = MakeTween(TweenKind::MoveWorld, options);
    // Read now, not when the delay ends: if something else moves the object during the delay, the
    // tween still begins from this position. Replacing a tween halfway starts from where the
    // object is at that moment.
    s.fromPosition = transform().position();
    s.toPosition = position;
    return tweens_.Start(s);
}

int Tweener::MoveToLocal(const Vec3& localPosition, const Options& options) {
    TweenSpec s = MakeTween(TweenKind::MoveLocal, options);
    s.fromPosition = transform().localPosition();
    s.toPosition = localPosition;
    return tweens_.Start(s);
}

int Tweener::RotateTo(const Vec3& eulerDegrees, const Options& options) {
    TweenSpec s = MakeTween(TweenKind::RotateToWorld, options);
    s.fromRotation = transform().rotation();
    s.toRotation = math::FromEuler(eulerDegrees);
    return tweens_.Start(s);
}

int Tweener::RotateToLocal(const Vec3& localEulerDegrees, const Options& options) {
    TweenSpec s = MakeTween(TweenKind::RotateToLocal, options);
    s.fromRotation = transform().localRotation();
    s.toRotation = math::FromEuler(localEulerDegrees);
    return tweens_.Start(s);
}

int Tweener::RotateBy(const Vec3& eulerDegrees, const Options& options, bool world) {
    TweenSpec s = MakeTween(world ? TweenKind::RotateByWorld : TweenKind::RotateByLocal, options);
    // The start must come from the same space as the kind, since StepTweens writes the result back
    // in that space.
    s.fromRotation = world ? transform().rotation() : transform().localRotation();
    s.byEuler = eulerDegrees;
    return tweens_.Start(s);
}

void Tweener::Stop(int id) { tweens_.Stop(id); }
void Tweener::StopAll() { tweens_.StopTarget(object().id()); }

void Tweener::StepTweens(const AnimationTime& time) {
    if (tweens_.size() == 0) return;
    Transform& t = transform();
    // The set holds at most one position and one rotation tween per target, so no two frames here
    // write the same property.
    for (const TweenFrame& f : tweens_.Step(time)) {
        switch (f.kind) {
            case TweenKind::MoveWorld: t.SetPosition(f.position); break;
            case TweenKind::MoveLocal: t.SetLocalPosition(f.position); break;
            case TweenKind::RotateToWorld:
            case TweenKind::RotateByWorld: t.SetRotation(f.rotation); break;
            case TweenKind::RotateToLocal:
            case TweenKind::RotateByLocal: t.SetLocalRotation(f.rotation); break;
        }
    }
}

void Tweener::OnEnabled() { Register(true); }
void Tweener::OnDisabled() { Register(false); }
void Tweener::OnDestroyed() { Register(false); }

void Tweener::Register(bool on) {
    // Keeps Add and Remove paired when disabling is followed by destruction.
    if (on == registered_) return;
    AnimationSystem* sys = AnimationSystem::Of(world());
    if (!sys) {
        if (on) log::Warn("Tweener on " + object().name() + ": no animation system is installed; nothing tweens");
        return;
    }
    if (on) sys->Add(this);
    else sys->Remove(this);
    registered_ = on;
}

}  // namespace sw
