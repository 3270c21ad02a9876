#pragma once
// Steps a world in real time for a window: each frame's time is the wall-clock time since
// the previous one (at most 0.1 s, so a stall does not become one huge step). The window
// paces the frames (vertical sync or its frame-rate cap).

#include <cstdint>

namespace sw {

class World;

class DesktopRunner {
public:
    // Runs until the world asks to quit or frames frames have run (< 0: no limit);
    // returns the number of frames stepped.
    static int64_t Run(World& world, int64_t frames);
};

}  // namespace sw
