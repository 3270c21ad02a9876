#pragma once
// Steps a world with a fixed frame time as fast as the machine allows: the headless
// game, the autopilot's runs and the tests. Wall-clock time never enters the world, so
// one seed and one input stream give one result.

#include <cstdint>
#include <functional>

namespace sw {

class World;

struct HeadlessRun {
    double frameTime = 1.0 / 60.0;  // [s, unscaled]
    int64_t frames = -1;             // < 0: until the world asks to quit
    std::function<void(World&)> afterFrame;  // optional hook, after each frame
};

class HeadlessRunner {
public:
    // Runs the world; returns the number of frames stepped.
    static int64_t Run(World& world, const HeadlessRun& run);
};

}  // namespace sw
