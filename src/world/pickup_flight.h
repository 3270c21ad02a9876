#pragma once
// The flight of a pickup toward its collector point, shared by the coin, gem and money
// pickups: each frame the pickup covers a growing share of what is left of the way.

#include "platform/scene/math.h"

namespace sw {

class Transform;

// Moves pickup one frame of dt [s] toward target [m, world], raising acceleration by 0.1.
void FlyTowardCollector(Transform& pickup, const Vec3& target, float& acceleration, float dt);

}  // namespace sw
