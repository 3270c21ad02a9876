/*
 * Helpers for armed characters: picking and tagging cover, shaping the capsule, judging arrival,
 * feeding movement to the animator, scattering aim, shedding armour and turning. They keep no
 * state of their own; callers pass in the objects, smoothing values and random source. Cover works
 * as a cycle: FindCover accepts only places tagged CE, and TagCover switches a place between CE
 * and CU.
 */
#include "characters/armed_moves.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/animator.h"
#include "platform/animation/tweener.h"
#include "platform/navigation/nav_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/object.h"
#include "platform/scene/random.h"
#include "platform/scene/transform.h"

namespace sw {

// Returns a predefined cover without any of the tests below. It doesn't tag the result, so the
// caller must do so before another search, or the same place can be chosen twice.
Transform* ArmedMoves::FindCover(std::vector<Ref<Transform>>& covers, Transform* preDefined, float groundY, Random& random) {
    if (preDefined) return preDefined;
    const int n = static_cast<int>(covers.size());
    // Shuffles the caller's own list by swapping each entry with a random one from i to n - 1, so
    // the first match below is a random one.
    for (int i = 0; i < n; ++i) std::swap(covers[static_cast<size_t>(i)], covers[static_cast<size_t>(random.Range(i, n))]);
    for (auto& c : covers) {
        Transform* t = c.get();
        if (t && t->object().CompareTag("CE") && t->object().activeInHierarchy() && std::fabs(t->position().y - groundY) <= 1)
            return t;
    }
    return nullptr;
}

void ArmedMoves::TagCover(Transform* cover, bool used) {
    if (cover) cover->object().SetTag(used ? "CU" : "CE");
}

bool ArmedMoves::Usable(const std::vector<Ref<Transform>>& covers, const Transform* cover) {
    return std::any_of(covers.begin(), covers.end(), [cover](const Ref<Transform>& c) { return c.get() == cover; });
}

void ArmedMoves::EaseCollider(CapsuleCollider& collider, float height, float centreY, float dt) {
    // Closes a tenth of the gap at a dt of 0.02, so it must be called in every step to reach the
    // height.
    collider.height = math::Lerp(collider.height, height, 5 * dt);
    collider.center += (Vec3{0, centreY, 0} - collider.center) * std::clamp(5 * dt, 0.0f, 1.0f);
}

void ArmedMoves::SetCollider(CapsuleCollider* collider, float height, float centreY) {
    if (!collider) return;
    collider->height = height;
    collider->center = Vec3{0, centreY, 0};
}

bool ArmedMoves::Arrived(const NavAgent& agent) {
    // Tested first, because the remaining distance means little until the path has been computed.
    if (agent.pathPending()) return false;
    if (agent.remainingDistance() > agent.stoppingDistance) return false;
    return !agent.hasPath() || glm::length(agent.velocity()) == 0.0f;
}

void ArmedMoves::SmoothDelta(const Transform& body, const NavAgent& agent, float dt, Vec2& smooth, Vec2& velocity) {
    const Vec3 w = agent.simulatedPosition() - body.position();
    const Vec2 local{glm::dot(w, body.right()), glm::dot(w, body.forward())};
    // Smooths over about 0.1 s: a dt of 0.02 closes a fifth of the gap. The guard below keeps the
    // last velocity when dt is almost 0 rather than dividing by it.
    smooth += (local - smooth) * std::clamp(dt / 0.1f, 0.0f, 1.0f);
    if (dt > 0.00001f) velocity = smooth / dt;
}

// Clears triggers left pending by earlier calls, so Covering or Aiming can't fire once the run has
// begun.
void ArmedMoves::TriggerRun(Animator& animator) {
    animator.ResetTrigger("Run");
    animator.ResetTrigger("Covering");
    animator.ResetTrigger("Aiming");
    animator.SetTrigger("Run");
}

void ArmedMoves::Jitter(Transform& aimTarget, float d, float yPos, bool automatic, Random& random) {
    // The scatter grows with d: at 10, automatic fire spreads up to 5 to either side and single
    // shots up to 0.9.
    const float x = automatic ? random.Range(-0.5f * d, 0.5f * d) : random.Range(-0.09f * d, 0.09f * d);
    const float y = yPos + (automatic ? random.Range(-0.03f * d, 0.06f * d) : random.Range(-0.01f * d, 0.02f * d));
    Tweener::Options o;
    o.duration = 1;
    Tweener::Of(aimTarget.object()).MoveToLocal(Vec3{x, y, 0}, o);
}

void ArmedMoves::BreakIt(Object& armour, Random& random) {
    Transform& t = armour.transform();
    // Detaching below removes the parent, so a second call on the same piece returns here and
    // doesn't throw it again.
    if (!t.parent()) return;
    t.SetParent(nullptr, true);
    Rigidbody* body = armour.GetComponent<Rigidbody>();
    if (!body) body = armour.AddComponent<Rigidbody>();
    body->drag = 0.75f;
    body->angularDrag = 1;
    body->useGravity = true;
    body->isKinematic = false;
    // The integer draw gives an upward speed of 3 to 6.
    body->SetVelocity(Vec3{random.Range(-2.0f, 2.0f), static_cast<float>(random.Range(3, 7)), random.Range(-2.0f, 2.0f)});
    body->SetAngularVelocity(Vec3{static_cast<float>(random.Range(-40, 40)), static_cast<float>(random.Range(-40, 40)),
                                  static_cast<float>(random.Range(-40, 40))});
}

void ArmedMoves::TurnToward(Transform& body, const Vec3& point, float t) {
    Vec3 dir = point - body.position();
    dir.y = 0;
    // A point straight above, below or at the body has no horizontal direction, and normalizing a
    // zero vector would give invalid numbers.
    if (glm::length(dir) < 1e-4f) return;
    body.SetRotation(math::Slerp(body.rotation(), math::LookRotation(glm::normalize(dir)), std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace sw
