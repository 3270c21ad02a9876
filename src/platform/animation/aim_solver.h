#pragma once
// The aim solver turns a chain of bones (the spine and chest, or the right upper and lower
// arm) so that an aim transform's local axis (a hand, a muzzle, the chest's forward) points at
// the target, by its weight. Runs after the animation step (ik_solver.h).

#include <initializer_list>
#include <vector>

#include "platform/animation/ik_solver.h"

namespace sw {

class AimSolver : public IkSolver {
public:
    std::vector<Ref<Transform>> bones;  // turned in order, root first (spine, chest; or upper and lower arm)
    std::vector<float> fractions;       // share of the remaining turn each bone takes (default: 1 / bones left)
    Ref<Transform> aimTransform;        // what must point at the target (default: the last bone)
    Vec3 axis{0, 0, 1};                 // the aim transform's local pointing axis
    float maxDegrees = 90.0f;           // largest turn away from the animated aim [deg]
    int iterations = 2;                 // passes over the chain

    static void Describe(TypeBuilder<AimSolver>& t);
    // Sets the chain from code, root first.
    void SetBones(std::initializer_list<Transform*> chain);
    void Solve() override;
};

}  // namespace sw
