#pragma once
// The look-at solver turns the head (and a little of the spine) so that the head's local
// forward looks at the target, by its weight. Runs after the animation step (ik_solver.h).

#include "platform/animation/ik_solver.h"

namespace sw {

class LookAtSolver : public IkSolver {
public:
    Ref<Transform> head;            // turned last; it does the looking
    Ref<Transform> spine;           // optional, turned first by bodyWeight
    float bodyWeight = 0.3f;        // share of the turn the spine takes [0..1]
    Vec3 axis{0, 0, 1};             // the head's local looking axis
    float maxDegrees = 70.0f;       // largest turn away from the animated gaze [deg]

    static void Describe(TypeBuilder<LookAtSolver>& t);
    void Solve() override;
};

}  // namespace sw
