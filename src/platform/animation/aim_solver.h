#pragma once
// The aim solver turns a chain of bones (the spine and chest, or the right upper and lower
// arm) so that an aim transform's local axis (a hand, a muzzle, the chest's forward) points at
// the target, by its weight. Runs after the animation step (ik_solver.h).

#include <vector>

#include "platform/animation/ik_solver.h"

namespace sw {

class AimSolver : public IkSolver {
public:
    // Turned in order, root first (spine, chest; or upper arm, lower arm); empty ones are skipped.
    // Three fields rather than a list: a list of references cannot be authored yet.
    Ref<Transform> bone1, bone2, bone3;
    std::vector<float> fractions;       // share of the remaining turn each bone takes (default: 1 / bones left)
    Ref<Transform> aimTransform;        // what must point at the target (default: the last bone)
    Vec3 axis{0, 0, 1};                 // the aim transform's local pointing axis
    float maxDegrees = 90.0f;           // largest turn away from the animated aim [deg]
    int iterations = 2;                 // passes over the chain

    static void Describe(TypeBuilder<AimSolver>& t);
    // Sets the chain from code (up to three bones, root first).
    void SetBones(Transform* first, Transform* second = nullptr, Transform* third = nullptr);
    void Solve() override;
};

}  // namespace sw
