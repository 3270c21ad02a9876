#pragma once
// ArmedMoves: the steps the armed enemies and the sidekicks share: the cover-point search with
// its "CE"/"CU" tags, crouching and standing the capsule, arrival of the agent, the smoothed
// locomotion blend, the aim jitter after a shot and an armour piece breaking off.

#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class AimSolver;
class Animator;
class CapsuleCollider;
class NavAgent;
class Object;
class Random;
class Transform;

class ArmedMoves {
public:
    // Shuffles covers in place (each i swaps with a random j in [i, count)) and returns the
    // first free ("CE"), active position within 1 m of groundY; preDefined wins when set.
    static Transform* FindCover(std::vector<Ref<Transform>>& covers, Transform* preDefined, float groundY, Random& random);
    // Tags a cover position free ("CE") or in use ("CU"); nothing for none.
    static void TagCover(Transform* cover, bool used);
    // Whether cover is one of the usable positions.
    static bool Usable(const std::vector<Ref<Transform>>& covers, const Transform* cover);
    // Eases the capsule toward height and centre (0, centreY, 0) at rate 5 a second.
    static void EaseCollider(CapsuleCollider& collider, float height, float centreY, float dt);
    // Sets the capsule at once.
    static void SetCollider(CapsuleCollider* collider, float height, float centreY);
    // No path pending, within the stopping distance, and no path or standing still.
    static bool Arrived(const NavAgent& agent);
    // Smooths the local displacement toward the agent's next position [m]; velocity [m/s].
    static void SmoothDelta(const Transform& body, const NavAgent& agent, float dt, Vec2& smooth, Vec2& velocity);
    // Re-fires "Run" (after clearing "Run", "Covering", "Aiming").
    static void TriggerRun(Animator& animator);
    // Tweens the solver's target to a jittered local point around (0, yPos, 0) over 1 s.
    static void Jitter(Transform& aimTarget, float distance, float yPos, bool automatic, Random& random);
    // Breaks an armour piece off its parent and throws it (once: only while parented).
    static void BreakIt(Object& armour, Random& random);
    // Turns body toward point in the horizontal plane by factor t.
    static void TurnToward(Transform& body, const Vec3& point, float t);
};

}  // namespace sw
