#pragma once
// The base of the aim and look-at solvers: components that turn bones of a rig toward a
// target transform by a weight, after the animation step (AnimationSystem stage 5), so that
// they bend the pose the animators wrote this frame. Before the next frame's animation the
// bones are put back, so the turns never accumulate on bones no clip writes. Disabling the
// component (or weight 0) leaves the animated pose alone.

#include <memory>
#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Transform;

class IkSolver : public Component {
public:
    Ref<Transform> target;  // what to turn toward; none: the solver does nothing
    float weight = 1.0f;    // how far to turn [0..1] (the "position weight")

    // Sets the weight [0..1].
    void SetWeight(float w);
    float GetWeight() const { return weight; }

    // Turns the bones (the AnimationSystem calls it after the animators and tweens).
    virtual void Solve() = 0;
    // Puts back the local rotations the last Solve changed.
    void Restore();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

protected:
    // Turns bones[i] in order so that aim's local axis points at the target point, each by its
    // fraction of the remaining turn (times the weight); total turn at most maxDegrees.
    void TurnChain(const std::vector<Transform*>& bones, const std::vector<float>& fractions, Transform& aim,
                   const Vec3& axis, const Vec3& targetPoint, float maxDegrees, int iterations);

private:
    struct Saved {
        Transform* bone;
        std::shared_ptr<bool> alive;
        Quat local;
    };
    void Remember(Transform* bone);
    void Register(bool on);

    std::vector<Saved> saved_;
    bool registered_ = false;
};

// Returns the shortest rotation that turns direction from onto direction to.
Quat FromToRotation(const Vec3& from, const Vec3& to);

}  // namespace sw
