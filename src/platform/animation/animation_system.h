#pragma once
// The animation service's hook into the frame (stage 6, AnimationStep). Each frame, in order:
//  1. IK solvers put back the bones they turned last frame (offsets never accumulate);
//  2. timeline players advance and call their signals;
//  3. animators step in the order they were enabled: pose, hooks and state callbacks, then
//     the after-animation-step callbacks or root motion (animator.h);
//  4. tweens advance and write their targets;
//  5. aim and look-at solvers turn their bones toward their targets by their weights.
// Components register themselves while active and enabled; the system holds no ownership.
// Install it with InstallAnimation (animation_install.h).

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/world_system.h"

namespace sw {

class World;
class Object;
class Animator;
class TimelinePlayer;
class Tweener;
class IkSolver;

class AnimationSystem final : public WorldSystem {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    void AnimationStep(float dt, float unscaledDt) override;

    // Returns the world's animation system, or nullptr when none was installed.
    static AnimationSystem* Of(World& world);

    // Registration by the components (while active and enabled).
    void Add(Animator* a) { Insert(animators_, a); }
    void Remove(Animator* a) { Erase(animators_, a); }
    void Add(TimelinePlayer* t) { Insert(timelines_, t); }
    void Remove(TimelinePlayer* t) { Erase(timelines_, t); }
    void Add(Tweener* t) { Insert(tweeners_, t); }
    void Remove(Tweener* t) { Erase(tweeners_, t); }
    void Add(IkSolver* s) { Insert(solvers_, s); }
    void Remove(IkSolver* s) { Erase(solvers_, s); }

    // Logs that a hook found no receiver, once per clip and operation name.
    void WarnUnreceivedHook(const std::string& clip, const std::string& operation, const Object& on);

    World& world() const { return world_; }

private:
    template <class T>
    static void Insert(std::vector<T*>& list, T* item) {
        for (T* x : list)
            if (x == item) return;
        list.push_back(item);
    }
    // Leaves a hole while a pass runs over the list; holes are dropped after the pass.
    template <class T>
    static void Erase(std::vector<T*>& list, T* item) {
        for (T*& x : list)
            if (x == item) x = nullptr;
    }
    template <class T>
    static void Compact(std::vector<T*>& list) {
        std::erase(list, nullptr);
    }

    World& world_;
    std::vector<Animator*> animators_;
    std::vector<TimelinePlayer*> timelines_;
    std::vector<Tweener*> tweeners_;
    std::vector<IkSolver*> solvers_;
    std::set<std::pair<std::string, std::string>> warnedHooks_;
};

}  // namespace sw
