/*
 * Repeats a fixed-length step until the frame limit or a quit request, which afterFrame may also
 * make.
 */
#include "platform/app/headless_runner.h"

#include "platform/scene/world.h"

namespace sw {

int64_t HeadlessRunner::Run(World& world, const HeadlessRun& run) {
    int64_t n = 0;
    while ((run.frames < 0 || n < run.frames) && !world.quitRequested()) {
        world.Step(run.frameTime);
        ++n;
        if (run.afterFrame) run.afterFrame(world);
    }
    return n;
}

}  // namespace sw
