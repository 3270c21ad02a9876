/*
 * Simulates one particle effect in plain memory. Step() first ages, moves and removes existing
 * particles, then walks the cycle clock and lets EmitDue() create new ones through EmitOne(), so
 * those end the step at age 0. Play() and Stop() only switch the clock, which is why particles
 * live on after a plain stop. Random draws come from one seeded generator, so their order is part
 * of the result: adding or moving a draw changes every later particle.
 */
#include "platform/render/particle_simulation.h"

#include <algorithm>
#include <cmath>

namespace sw {

namespace {
constexpr float kGravity = 9.81f;

float Draw(Random& r, const FloatRange& range) {
    // A fixed range takes no number from the generator, so widening it to a real range shifts the
    // draws that follow.
    return range.min == range.max ? range.min : r.Range(range.min, range.max);
}
}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings, uint64_t seed)
    : settings_(settings), random_(seed) {
    SetSettings(settings);
}

void ParticleSimulation::SetSettings(const ParticleSettings& settings) {
    settings_ = settings;
    // The positive minimum lets the loop in Step() end: with a duration of 0, a looping effect
    // would never use up its remaining time.
    settings_.duration = std::max(settings_.duration, 1e-3f);
    settings_.maxParticles = std::max(settings_.maxParticles, 0);
    settings_.rateOverTime = std::max(settings_.rateOverTime, 0.0f);
    // Particles are kept in order of birth, so a lowered cap drops the youngest.
    if (static_cast<int>(particles_.size()) > settings_.maxParticles) particles_.resize(settings_.maxParticles);
}

void ParticleSimulation::Play() {
    if (playing_) return;
    playing_ = true;
    // Leftover particles from an earlier run stay; only the delay, clock and owed fraction start
    // over.
    delayLeft_ = std::max(settings_.startDelay, 0.0f);
    time_ = 0;
    rateCarry_ = 0;
}

void ParticleSimulation::Stop(ParticleStopMode mode) {
    playing_ = false;
    if (mode == ParticleStopMode::StopEmittingAndClear) particles_.clear();
}

void ParticleSimulation::Clear() { particles_.clear(); }

void ParticleSimulation::SetRate(float perSecond) { settings_.rateOverTime = std::max(perSecond, 0.0f); }

void ParticleSimulation::Emit(int count) {
    // Before the first Step() this is the identity pose.
    for (int i = 0; i < count; ++i) EmitOne(lastPose_);
}

void ParticleSimulation::EmitOne(const Mat4& pose) {
    // At the cap a particle is dropped, not postponed; EmitDue() has already counted it as
    // emitted.
    if (static_cast<int>(particles_.size()) >= settings_.maxParticles) return;
    const ParticleSettings& s = settings_;
    Vec3 pos{0, 0, 0}, dir{0, 0, 1};
    switch (s.shape) {
        case EmitterShape::Point: {
            dir = random_.InsideUnitSphere();
            break;
        }
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            Vec3 p = random_.InsideUnitSphere();
            if (s.shape == EmitterShape::Hemisphere) p.z = std::fabs(p.z);
            pos = p * s.shapeRadius;
            // The same point gives place and direction, so particles fly away from the centre.
            dir = p;
            break;
        }
        case EmitterShape::Cone: {
            // A point on the base disc; the direction leans outward up to the cone angle.
            float a = random_.Range(0.0f, 2 * math::kPi);
            // The square root spreads points evenly over the disc's area: a draw of 0.25 gives
            // radius 0.5, and that inner disc holds a quarter of the area.
            float r = std::sqrt(random_.Value());
            Vec2 disc{std::cos(a) * r, std::sin(a) * r};
            pos = Vec3{disc.x, disc.y, 0} * s.shapeRadius;
            // At 45 degrees the spread is 1, so a rim particle leans 45 degrees and a central one
            // goes straight. The clamp stays below 90, where the tangent has no finite value.
            float spread = std::tan(std::clamp(s.shapeAngle, 0.0f, 89.0f) * math::kDeg2Rad);
            dir = Vec3{disc.x * spread, disc.y * spread, 1};
            break;
        }
        case EmitterShape::Box: {
            // Offsets run from -0.5 to 0.5, so shapeBox is the full edge length. The direction
            // stays at +z.
            pos = Vec3{random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f), random_.Range(-0.5f, 0.5f)} * s.shapeBox;
            break;
        }
    }
    float len = glm::length(dir);
    dir = len > 1e-6f ? dir / len : Vec3{0, 0, 1};
    Particle p;
    // ColorOf() and SizeOf() divide by the lifetime, so it must not be zero.
    p.lifetime = std::max(Draw(random_, s.startLifetime), 1e-3f);
    p.startSize = std::max(Draw(random_, s.startSize), 0.0f);
    p.rotation = Draw(random_, s.startRotation);
    float speed = Draw(random_, s.startSpeed);
    if (s.worldSpace) {
        p.position = Vec3{pose * Vec4{pos, 1}};
        // Normalising after the pose is applied keeps the emitter's scale out of the speed.
        Vec3 d = Mat3{pose} * dir;
        float dl = glm::length(d);
        p.velocity = (dl > 1e-6f ? d / dl : dir) * speed;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    particles_.push_back(p);
}

void ParticleSimulation::EmitDue(float from, float to, const Mat4& pose) {
    // Bursts due in [from, to) of cycle time.
    for (const ParticleBurst& b : settings_.bursts) {
        for (int c = 0; c < std::max(b.cycles, 1); ++c) {
            float t = b.time + c * std::max(b.interval, 0.0f);
            // The window excludes its end, so a burst on the border of two steps fires once, in
            // the later one. A burst timed at or after the duration does not fire.
            if (t >= from && t < to)
                for (int i = 0; i < b.count; ++i) EmitOne(pose);
        }
    }
    // The fraction carries over: at 10 per second and steps of 0.25 s, the first step owes 2.5 and
    // emits 2, the next owes 3.0 and emits 3.
    rateCarry_ += settings_.rateOverTime * (to - from);
    int n = static_cast<int>(rateCarry_);
    rateCarry_ -= n;
    for (int i = 0; i < n; ++i) EmitOne(pose);
}

void ParticleSimulation::Step(float dt, const Mat4& emitterPose) {
    lastPose_ = emitterPose;
    if (dt < 0) dt = 0;
    // Age and move what is alive.
    Vec3 gravity{0, -kGravity * settings_.gravity, 0};
    // Local particles move in emitter space, so world down is turned into that space first.
    if (!settings_.worldSpace) gravity = glm::inverse(Mat3{emitterPose}) * gravity;
    // Drag 2 with a step of 0.1 s keeps 0.8 of the velocity. The floor at 0 stops a large product
    // from reversing it.
    float dragFactor = std::max(0.0f, 1.0f - settings_.drag * dt);
    size_t kept = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity = (p.velocity + gravity * dt) * dragFactor;
        p.position += p.velocity * dt;
        // Survivors move forward in place; kept never passes i, so no unread particle is
        // overwritten.
        particles_[kept++] = p;
    }
    particles_.resize(kept);

    if (!playing_) return;
    float left = dt;
    if (delayLeft_ > 0) {
        float used = std::min(delayLeft_, left);
        delayLeft_ -= used;
        // Only the time left after the delay enters the cycle: a delay of 0.05 s in a 0.1 s step
        // leaves 0.05 s for emission.
        left -= used;
        if (delayLeft_ > 0) return;
    }
    // Walk the cycle, wrapping as often as a long step requires.
    while (true) {
        float end = time_ + left;
        float cycleEnd = std::min(end, settings_.duration);
        // The clock runs on while emission is off, so bursts passed in that time are skipped, not
        // saved up.
        if (settings_.emissionEnabled) EmitDue(time_, cycleEnd, emitterPose);
        if (end < settings_.duration) {
            time_ = end;
            return;
        }
        // With a duration of 5, time 4.9 and a 0.3 s step, this emits for 4.9 to 5, wraps, then
        // emits for 0 to 0.2.
        left = end - settings_.duration;
        if (!settings_.loop) {
            time_ = settings_.duration;
            playing_ = false;
            return;
        }
        time_ = 0;
        if (left <= 0) return;
    }
}

ParticleState ParticleSimulation::state() const {
    ParticleState s;
    s.playing = playing_;
    s.emitting = playing_ && delayLeft_ <= 0 && settings_.emissionEnabled;
    s.particleCount = static_cast<int>(particles_.size());
    // A playing effect counts as alive even during its delay, before it has any particles.
    s.alive = playing_ || !particles_.empty();
    s.stopped = !s.alive;
    s.time = time_;
    return s;
}

Color ParticleSimulation::ColorOf(const Particle& p) const {
    Color c = settings_.startColor;
    if (!settings_.colorOverLifetime.keys.empty()) {
        Color k = settings_.colorOverLifetime.Evaluate(p.age / p.lifetime);
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    return c;
}

float ParticleSimulation::SizeOf(const Particle& p) const {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // With a start size of 2 and an end factor of 0.5, a particle at half its life measures 1.5.
    return p.startSize * (1.0f + (settings_.endSizeFactor - 1.0f) * t);
}

}  // namespace sw
