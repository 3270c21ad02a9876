/*
 * Steps the world with the measured length of the previous pass, checking for a quit request only
 * between frames.
 */
#include "platform/app/desktop_runner.h"

#include <algorithm>
#include <chrono>

#include "platform/scene/world.h"

namespace sw {

int64_t DesktopRunner::Run(World& world, int64_t frames) {
    using Clock = std::chrono::steady_clock;
    constexpr double kLongestFrame = 0.1;  // [s]
    auto last = Clock::now();
    double dt = 1.0 / 60.0;  // the first frame has no previous one
    int64_t n = 0;
    while ((frames < 0 || n < frames) && !world.quitRequested()) {
        world.Step(dt);
        ++n;
        const auto now = Clock::now();
        // A 0.5 s stall gives a dt of 0.1, so the world falls behind real time instead.
        dt = std::min(kLongestFrame, std::chrono::duration<double>(now - last).count());
        last = now;
    }
    return n;
}

}  // namespace sw
