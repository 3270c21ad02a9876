/*
 * Turns chains of bones toward a point and undoes those turns later. TurnChain first records each
 * bone's local rotation through Remember, then solves in world space and blends the result by the
 * weight; Restore writes the records back and empties them. Register ties the component to the
 * world's AnimationSystem while it is enabled.
 */
#include "platform/animation/ik_solver.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animation_system.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"

namespace sw {

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = math::Normalized(from), b = math::Normalized(to);
    if (a == Vec3{0} || b == Vec3{0}) return math::kIdentity;
    float d = std::clamp(math::Dot(a, b), -1.0f, 1.0f);
    // Nearly parallel directions have no reliable cross product, so they count as no turn.
    if (d > 0.999999f) return math::kIdentity;
    Vec3 axis = math::Cross(a, b);
    if (math::Length(axis) < 1e-6f) {  // opposite: any axis at right angles
        // The fallback must not be parallel to a, so kRight is used only while a.x is small
        // enough.
        axis = math::Cross(a, std::fabs(a.x) < 0.9f ? math::kRight : math::kUp);
    }
    return math::AngleAxis(std::acos(d) * math::kRad2Deg, math::Normalized(axis));
}

void IkSolver::SetWeight(float w) { weight = std::clamp(w, 0.0f, 1.0f); }

// Keeps only the first rotation seen since the last Restore, so a second solve cannot record an
// already turned bone as animated.
void IkSolver::Remember(Transform* bone) {
    for (const auto& s : saved_)
        if (s.bone == bone) return;
    saved_.push_back(Saved{bone, bone->object().lifeToken(), bone->localRotation()});
}

void IkSolver::Restore() {
    // The life token is checked before the bone pointer is touched, since the bone may have been
    // destroyed meanwhile.
    for (const auto& s : saved_)
        if (s.alive && *s.alive) s.bone->SetLocalRotation(s.local);
    saved_.clear();
}

void IkSolver::TurnChain(const std::vector<Transform*>& bones, const std::vector<float>& fractions, Transform& aim,
                         const Vec3& axis, const Vec3& targetPoint, float maxDegrees, int iterations) {
    float w = std::clamp(weight, 0.0f, 1.0f);
    if (w <= 0.0f || bones.empty()) return;
    std::vector<Quat> animated;
    for (Transform* b : bones) {
        Remember(b);
        animated.push_back(b->localRotation());
    }
    // The direction to reach: toward the target, at most maxDegrees from the animated aim.
    Vec3 start = aim.rotation() * axis;
    Vec3 want = targetPoint - aim.position();
    float distance = math::Length(want);
    // A target on top of the aim bone gives no direction, so the pose stays.
    if (distance < 1e-4f) return;
    Vec3 dir = math::RotateTowards(math::Normalized(start), want / distance, maxDegrees * math::kDeg2Rad, 0.0f);
    // Solve in full, each bone taking its fraction of what is left, a few passes for parallax.
    for (int it = 0; it < std::max(1, iterations); ++it) {
        for (size_t i = 0; i < bones.size(); ++i) {
            Vec3 goal = aim.position() + dir * distance;
            // Measured again for each bone, because turning an earlier bone may already have moved
            // the aim.
            Quat full = FromToRotation(aim.rotation() * axis, goal - aim.position());
            float f = std::clamp(i < fractions.size() ? fractions[i] : 1.0f, 0.0f, 1.0f);
            Quat step = math::Slerp(math::kIdentity, full, f);
            bones[i]->SetRotation(glm::normalize(step * bones[i]->rotation()));
        }
    }
    // Then blend each bone between its animated and its solved rotation by the weight.
    if (w < 1.0f)
        for (size_t i = 0; i < bones.size(); ++i) bones[i]->SetLocalRotation(math::Slerp(animated[i], bones[i]->localRotation(), w));
}

void IkSolver::OnEnabled() { Register(true); }
void IkSolver::OnDisabled() {
    // Undoes the last solve at once, so no turn stays behind on a disabled component.
    Restore();
    Register(false);
}
void IkSolver::OnDestroyed() { Register(false); }

void IkSolver::Register(bool on) {
    // Makes repeated calls harmless, such as a disable followed by a destroy.
    if (on == registered_) return;
    AnimationSystem* sys = AnimationSystem::Of(world());
    if (!sys) {
        if (on) log::Warn("IK solver on " + object().name() + ": no animation system is installed");
        return;
    }
    if (on) sys->Add(this);
    else sys->Remove(this);
    registered_ = on;
}

}  // namespace sw
