/*
 * Feeds an optional spine and the head into the base class's TurnChain as one chain, in a single
 * pass.
 */
#include "platform/animation/look_at_solver.h"

#include "platform/scene/transform.h"

namespace sw {

void LookAtSolver::Describe(TypeBuilder<LookAtSolver>& t) {
    t.Field("target", &LookAtSolver::target);
    t.Field("weight", &LookAtSolver::weight);
    t.Field("head", &LookAtSolver::head);
    t.Field("spine", &LookAtSolver::spine);
    t.Field("bodyWeight", &LookAtSolver::bodyWeight);
    t.Field("axis", &LookAtSolver::axis);
    t.Field("maxDegrees", &LookAtSolver::maxDegrees);
    t.Op("SetWeight", &LookAtSolver::SetWeight);
}

void LookAtSolver::Solve() {
    Transform* goal = target.get();
    Transform* h = head.get();
    if (!goal || !h) return;
    std::vector<Transform*> chain;
    std::vector<float> f;
    // The spine goes first and the head takes what is left: with bodyWeight 0.3 and 50 degrees to
    // go, 15 and then 35 when the head hangs below the spine.
    if (Transform* s = spine.get()) {
        chain.push_back(s);
        f.push_back(bodyWeight);
    }
    chain.push_back(h);
    f.push_back(1.0f);
    TurnChain(chain, f, *h, axis, goal->position(), maxDegrees, 1);
}

}  // namespace sw
