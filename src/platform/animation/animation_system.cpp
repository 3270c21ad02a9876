/*
 * Drives one frame by walking lists of raw component pointers in a fixed order. A component that
 * unregisters mid-pass turns into a null entry, so the loops test the pointer and each list is
 * compacted after its loop.
 */
#include "platform/animation/animation_system.h"

#include "platform/animation/animator.h"
#include "platform/animation/ik_solver.h"
#include "platform/animation/timeline_player.h"
#include "platform/animation/tweener.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"

namespace sw {

AnimationSystem* AnimationSystem::Of(World& world) { return world.GetSystem<AnimationSystem>(); }

void AnimationSystem::AnimationStep(float dt, float unscaledDt) {
    const AnimationTime time{dt, unscaledDt};
    // Indexes, not iterators: components may register while a pass runs (they join at its end).
    for (size_t i = 0; i < solvers_.size(); ++i)
        if (solvers_[i]) solvers_[i]->Restore();
    for (size_t i = 0; i < timelines_.size(); ++i)
        if (timelines_[i]) timelines_[i]->StepTimeline(time);
    Compact(timelines_);
    for (size_t i = 0; i < animators_.size(); ++i)
        if (animators_[i]) animators_[i]->StepAnimation(time);
    Compact(animators_);
    for (size_t i = 0; i < tweeners_.size(); ++i)
        if (tweeners_[i]) tweeners_[i]->StepTweens(time);
    Compact(tweeners_);
    for (size_t i = 0; i < solvers_.size(); ++i)
        if (solvers_[i]) solvers_[i]->Solve();
    // This also drops solver holes left since the Restore loop, which has no compaction of its
    // own.
    Compact(solvers_);
}

void AnimationSystem::WarnUnreceivedHook(const std::string& clip, const std::string& operation, const Object& on) {
    // insert returns false for a pair already stored, so a hook that fires repeatedly logs just
    // once.
    if (!warnedHooks_.insert({clip, operation}).second) return;
    log::Warn("animation hook \"" + operation + "\" of clip \"" + clip + "\" has no receiver on " + on.name());
}

}  // namespace sw
