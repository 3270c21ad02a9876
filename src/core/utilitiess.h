#pragma once
// Shared geometry helpers of the game.

#include "platform/scene/math.h"

namespace sw {

class Utilitiess {
public:
    // Distance on the ground plane, ignoring height.
    static float Distance(const Vec3& from, const Vec3& to);
    // Angle of a direction's x and y in degrees, in [0, 360); a direction shorter than 1e-5 gives 0.
    static float GetAngleFromVectorFloat(const Vec3& dir);
    // Eases in from start to end: t = 1 − cos(value × π / 2), clamped to [0, 1].
    static float Coserp(float start, float end, float value);
    // Whether the network is reachable; the game never needs it, so always true.
    static bool InternetStatus() { return true; }
};

}  // namespace sw
