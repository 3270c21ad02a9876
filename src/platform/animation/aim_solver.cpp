/*
 * Gathers the live bones, fills in missing turn shares and hands the chain to TurnChain.
 */
#include "platform/animation/aim_solver.h"

#include "platform/scene/transform.h"

namespace sw {

void AimSolver::Describe(TypeBuilder<AimSolver>& t) {
    t.Field("target", &AimSolver::target);
    t.Field("weight", &AimSolver::weight);
    t.Field("bones", &AimSolver::bones);
    t.Field("fractions", &AimSolver::fractions);
    t.Field("aimTransform", &AimSolver::aimTransform);
    t.Field("axis", &AimSolver::axis);
    t.Field("maxDegrees", &AimSolver::maxDegrees);
    t.Field("iterations", &AimSolver::iterations);
    t.Op("SetWeight", &AimSolver::SetWeight);
}

void AimSolver::SetBones(std::initializer_list<Transform*> chain) {
    bones.clear();
    for (Transform* t : chain) bones.emplace_back(t);
}

void AimSolver::Solve() {
    Transform* goal = target.get();
    if (!goal) return;
    std::vector<Transform*> chain;
    // Null bones are dropped, and fractions then pair with the remaining bones by index.
    for (const auto& b : bones)
        if (Transform* t = b.get()) chain.push_back(t);
    if (chain.empty()) return;
    Transform* aim = aimTransform.get() ? aimTransform.get() : chain.back();
    std::vector<float> f = fractions;
    // Pads a copy, leaving the member as set. Three bones without shares get 1/3, 1/2 and 1, so
    // the last takes all that remains.
    for (size_t i = f.size(); i < chain.size(); ++i) f.push_back(1.0f / static_cast<float>(chain.size() - i));
    TurnChain(chain, f, *aim, axis, goal->position(), maxDegrees, iterations);
}

}  // namespace sw
