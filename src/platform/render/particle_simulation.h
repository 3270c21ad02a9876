#pragma once
// One particle effect simulated on the CPU: emission by rate and bursts over a cycle, delay,
// looping, lifetime, speed, size, colour over life, gravity and drag, a particle cap.
// Library-free and deterministic (own random generator, seeded), so headless runs see the same
// "is alive" answers as drawn ones. The renderer steps it in scaled time.

#include <vector>

#include "platform/render/render_types.h"
#include "platform/scene/random.h"

namespace sw {

struct Particle {
    Vec3 position{0, 0, 0};  // world space, or emitter space when the effect simulates locally
    Vec3 velocity{0, 0, 0};  // [m/s]
    float age = 0;           // [s]
    float lifetime = 1;      // [s, > 0]
    float startSize = 1;     // [m]
    float rotation = 0;      // [deg]
};

class ParticleSimulation {
public:
    ParticleSimulation(const ParticleSettings& settings, uint64_t seed);

    // Replaces the settings; live particles stay.
    void SetSettings(const ParticleSettings& settings);
    const ParticleSettings& settings() const { return settings_; }

    // Starts playing from the beginning of a cycle (after the start delay); does nothing while playing.
    void Play();
    // Stops emitting; live particles finish their lives unless the mode clears them.
    void Stop(ParticleStopMode mode);
    // Removes every live particle (playing continues).
    void Clear();
    // Turns emission on or off without stopping the effect.
    void SetEmissionEnabled(bool enabled) { settings_.emissionEnabled = enabled; }
    // Sets the emission rate [1/s, >= 0].
    void SetRate(float perSecond);
    // Emits count particles now, at the emitter pose of the last step.
    void Emit(int count);

    // Advances by dt [s]: ages and moves particles, then emits what is due. emitterPose places the shape.
    void Step(float dt, const Mat4& emitterPose);

    ParticleState state() const;
    const std::vector<Particle>& particles() const { return particles_; }
    // Returns a particle's colour now (start colour × colour over life).
    Color ColorOf(const Particle& p) const;
    // Returns a particle's size now [m].
    float SizeOf(const Particle& p) const;

private:
    void EmitOne(const Mat4& pose);
    void EmitDue(float from, float to, const Mat4& pose);

    ParticleSettings settings_;
    Random random_;
    std::vector<Particle> particles_;
    Mat4 lastPose_{1.0f};
    bool playing_ = false;
    float delayLeft_ = 0;
    float time_ = 0;          // within the cycle
    float rateCarry_ = 0;     // fraction of a particle owed by the rate
};

}  // namespace sw
