#pragma once
// The world's clock: scaled and unscaled frame time, the time scale, the fixed physics
// step, and game and real time since start. Time is counted in integer ticks
// (kTicksPerSecond a second), so sums of frame times never drift and waits compare
// exactly: 24 frames of 1/120 s are 0.2 s, not 0.19999999.
// Real time is the sum of unscaled frame times handed to the world: headless runs are
// repeatable, windowed runs feed the wall clock.

#include <cstdint>

namespace sw {

class Clock {
public:
    // Divisible by 60, 120, 144 and 50, so common frame rates and the 0.02 s step are exact.
    static constexpr int64_t kTicksPerSecond = 3'600'000;
    static constexpr float kFixedStep = 0.02f;  // [s, scaled]

    // Converts seconds to ticks, rounding to the nearest tick.
    static int64_t ToTicks(double seconds);
    static double ToSeconds(int64_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }

    // Starts a frame of unscaledSeconds; the time scale set so far applies to it.
    void BeginFrame(double unscaledSeconds);

    // This frame's scaled time step [s]; the fixed step inside a physics step; 0 while paused.
    float deltaTime() const { return inFixedStep_ ? kFixedStep : deltaTime_; }
    // This frame's unscaled time step [s].
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // A smoothed scaled time step [s] (exponential average over about ten frames).
    float smoothDeltaTime() const { return smoothDeltaTime_; }
    float fixedDeltaTime() const { return kFixedStep; }

    // Scaled game time since start [s], at the end of this frame's step.
    double time() const { return ToSeconds(timeTicks_); }
    int64_t timeTicks() const { return timeTicks_; }
    // Unscaled time since start [s].
    double realtimeSinceStartup() const { return ToSeconds(realTicks_); }
    int64_t deltaTicks() const { return deltaTicks_; }
    // Frames begun so far (the first frame is 1).
    int64_t frameCount() const { return frameCount_; }

    // Global time scale [>= 0]; a change applies from the next frame.
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale);

    // Set by the world around each physics step.
    void SetInFixedStep(bool in) { inFixedStep_ = in; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    int64_t timeTicks_ = 0;
    int64_t realTicks_ = 0;
    int64_t deltaTicks_ = 0;
    int64_t frameCount_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float smoothDeltaTime_ = 0;
    float timeScale_ = 1;
    bool inFixedStep_ = false;
};

}  // namespace sw
