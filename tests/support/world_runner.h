#pragma once
// Runs a world for a number of frames or seconds of game time with a fixed frame time.

#include <cmath>

#include "platform/scene/world.h"

namespace sw::testing {

inline constexpr double kFrame60 = 1.0 / 60.0;

// Steps the world frames times with frame time dt.
inline void RunFrames(World& w, int frames, double dt = kFrame60) {
    for (int i = 0; i < frames; ++i) w.Step(dt);
}

// Steps the world until seconds of unscaled time have passed.
inline void RunSeconds(World& w, double seconds, double dt = kFrame60) {
    RunFrames(w, static_cast<int>(std::llround(seconds / dt)), dt);
}

}  // namespace sw::testing
