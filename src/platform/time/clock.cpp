/*
 * Advances the frame clock by rounding each step to whole ticks, which are summed and then
 * converted to the float deltas.
 */
#include "platform/time/clock.h"

#include <cmath>

namespace sw {

int64_t Clock::ToTicks(double seconds) { return static_cast<int64_t>(std::llround(seconds * kTicksPerSecond)); }

void Clock::BeginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    const int64_t unscaled = ToTicks(unscaledSeconds);
    // A 1/60 s frame is 60,000 ticks; at scale 0.5 it adds 30,000.
    deltaTicks_ = static_cast<int64_t>(std::llround(static_cast<double>(unscaled) * timeScale_));
    timeTicks_ += deltaTicks_;
    realTicks_ += unscaled;
    ++frameCount_;
    deltaTime_ = static_cast<float>(ToSeconds(deltaTicks_));
    unscaledDeltaTime_ = static_cast<float>(ToSeconds(unscaled));
    smoothDeltaTime_ = frameCount_ == 1 ? deltaTime_ : smoothDeltaTime_ + (deltaTime_ - smoothDeltaTime_) * 0.1f;
}

// NaN also fails the comparison and becomes 0.
void Clock::SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }

}  // namespace sw
