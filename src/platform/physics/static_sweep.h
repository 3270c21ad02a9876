#pragma once
// How far code may move a character straight across the ground before static geometry (a
// solid collider without a body: fences, walls) stops it: the formation that places
// sidekicks beside the player, the camera's bounds that hold the player on screen. The
// push out of static geometry (Rigidbody::pushOutOfStatic) takes the shortest way out,
// which after a long move can be the far side of a wall; a move held by this sweep stays
// on the near side.

#include "platform/scene/math.h"

namespace sw {

class PhysicsSystem;

struct StaticSweep {
    float radius = 0.3f;  // [m] of the swept sphere, under the body's own so it starts clear of a wall it touches
    float height = 1.0f;  // [m] of the sphere's centre above the feet
};

// Returns to, or the point along the way from `from` where the first solid collider without
// a body stops the sphere; the height of to is kept. Without a physics system, to.
Vec3 MoveClearOfStatic(const PhysicsSystem* physics, const Vec3& from, const Vec3& to, const StaticSweep& sweep = {});

}  // namespace sw
