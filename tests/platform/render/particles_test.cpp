// Particle effects on the CPU: counts over time from rate, bursts, lifetimes, loops, delays and
// caps; stop, clear and emission switches; "is alive"; the same answers on every backend.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/particle_simulation.h"
#include "render_backends.h"

namespace sw {
namespace {

using testing::Backend;

// StepFor and the tests that step by hand share this frame length, so a span in seconds turns into
// the same number of steps everywhere.
constexpr float kFrame = 1.0f / 60.0f;

// With no bursts set, the count depends on rate and lifetime alone: it climbs while nothing has
// died yet, then levels off near rate times lifetime.
ParticleSettings Steady(float rate, float lifetime) {
    ParticleSettings s;
    s.rateOverTime = rate;
    s.startLifetime = lifetime;
    s.duration = 1.0f;
    s.loop = true;
    return s;
}

// The rate is zero, so every particle comes from the burst and counts can be compared exactly. The
// cycle lasts 0.5 s whatever the lifetime, so playing and having live particles can end at
// different times.
ParticleSettings Burst(int count, float lifetime) {
    ParticleSettings s;
    s.rateOverTime = 0;
    s.bursts = {ParticleBurst{0.0f, count, 1, 0.1f}};
    s.startLifetime = lifetime;
    s.duration = 0.5f;
    s.loop = false;
    return s;
}

// Steps an effect for seconds of 60 Hz frames.
void StepFor(ParticleSimulation& sim, float seconds) {
    // Rounded, not truncated: 1/60 has no exact float value, and a quotient just under a whole
    // number would lose a frame. 0.45 s gives 27 steps.
    int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) sim.Step(kFrame, Mat4{1.0f});
}

TEST(ParticleSimulation, RateFillsUpToRateTimesLifetime) {
    ParticleSimulation sim(Steady(20, 1.0f), 1);
    sim.Play();
    // 0.5 s at 20 per second is 10 births, and none has reached its 1 s lifetime.
    StepFor(sim, 0.5f);
    EXPECT_NEAR(sim.state().particleCount, 10, 1);
    StepFor(sim, 2.0f);
    EXPECT_NEAR(sim.state().particleCount, 20, 1) << "steady state: births match deaths";
}

TEST(ParticleSimulation, BurstEmitsOnceAndTheEffectDiesAfterTheLastParticle) {
    ParticleSimulation sim(Burst(30, 1.0f), 1);
    sim.Play();
    sim.Step(kFrame, Mat4{1.0f});
    EXPECT_EQ(sim.state().particleCount, 30);
    // Now 37 frames in, about 0.62 s: past the 0.5 s cycle but short of the 1 s lifetime. The next
    // 30 frames reach about 1.12 s, when all 30 are dead.
    StepFor(sim, 0.6f);
    ParticleState s = sim.state();
    EXPECT_FALSE(s.playing) << "past its one cycle";
    EXPECT_TRUE(s.alive) << "its particles still live";
    EXPECT_EQ(s.particleCount, 30) << "no second burst without a loop";
    StepFor(sim, 0.5f);
    s = sim.state();
    EXPECT_EQ(s.particleCount, 0);
    EXPECT_FALSE(s.alive);
    EXPECT_TRUE(s.stopped);
}

TEST(ParticleSimulation, LoopingBurstsRepeatEachCycleAndRepeatedBurstsFireEachCycleStep) {
    // A 10 s lifetime rules out deaths, so the count is the sum of all births so far.
    ParticleSettings s = Burst(5, 10.0f);
    s.loop = true;
    s.bursts = {ParticleBurst{0.1f, 5, 3, 0.1f}};  // at 0.1, 0.2 and 0.3 of each cycle
    ParticleSimulation sim(s, 1);
    sim.Play();
    StepFor(sim, 0.45f);
    EXPECT_EQ(sim.state().particleCount, 15);
    // This reaches 0.95 s. The second cycle starts at 0.5 s and fires at 0.6, 0.7 and 0.8 s,
    // adding another 3 x 5 particles.
    StepFor(sim, 0.5f);
    EXPECT_EQ(sim.state().particleCount, 30) << "the second cycle repeats them";
}

TEST(ParticleSimulation, MaxParticlesCapsTheCount) {
    ParticleSettings s = Burst(500, 5.0f);
    s.maxParticles = 64;
    ParticleSimulation sim(s, 1);
    sim.Play();
    StepFor(sim, 0.1f);
    EXPECT_EQ(sim.state().particleCount, 64);
}

TEST(ParticleSimulation, StartDelayHoldsEmission) {
    ParticleSettings s = Steady(60, 5.0f);
    s.startDelay = 0.5f;
    ParticleSimulation sim(s, 1);
    sim.Play();
    StepFor(sim, 0.4f);
    EXPECT_EQ(sim.state().particleCount, 0);
    EXPECT_TRUE(sim.state().alive) << "a delayed effect is alive while it waits";
    EXPECT_FALSE(sim.state().emitting);
    // 0.75 s have passed, 0.5 s of them delay, which leaves 0.25 s of emission at 60 per second:
    // 15 births.
    StepFor(sim, 0.35f);
    EXPECT_NEAR(sim.state().particleCount, 15, 2);
}

TEST(ParticleSimulation, StopLetsParticlesFinishUnlessItClears) {
    ParticleSimulation sim(Steady(60, 0.5f), 1);
    sim.Play();
    // Shorter than the 0.5 s lifetime, so about 18 particles live when emission stops. After the
    // next 0.25 s the oldest are past their lifetime while the youngest are not.
    StepFor(sim, 0.3f);
    int before = sim.state().particleCount;
    sim.Stop(ParticleStopMode::StopEmitting);
    EXPECT_TRUE(sim.state().alive);
    StepFor(sim, 0.25f);
    EXPECT_LT(sim.state().particleCount, before) << "no births, only deaths";
    StepFor(sim, 0.5f);
    EXPECT_FALSE(sim.state().alive);

    // The finished effect is played again, and this time the clearing stop must empty it at once,
    // with no step in between.
    sim.Play();
    StepFor(sim, 0.3f);
    sim.Stop(ParticleStopMode::StopEmittingAndClear);
    EXPECT_EQ(sim.state().particleCount, 0);
    EXPECT_TRUE(sim.state().stopped);
}

TEST(ParticleSimulation, EmissionOffKeepsPlayingWithoutBirths) {
    ParticleSimulation sim(Steady(60, 10.0f), 1);
    sim.Play();
    StepFor(sim, 0.2f);
    int before = sim.state().particleCount;
    sim.SetEmissionEnabled(false);
    StepFor(sim, 0.5f);
    EXPECT_EQ(sim.state().particleCount, before);
    EXPECT_TRUE(sim.state().playing);
    sim.SetEmissionEnabled(true);
    // Twice the starting rate: half a second now adds 60 particles to those kept, where the old
    // rate would add 30.
    sim.SetRate(120);
    StepFor(sim, 0.5f);
    EXPECT_NEAR(sim.state().particleCount, before + 60, 2);
}

TEST(ParticleSimulation, ClearEmptiesButPlayingGoesOn) {
    ParticleSimulation sim(Steady(60, 10.0f), 1);
    sim.Play();
    StepFor(sim, 0.5f);
    sim.Clear();
    EXPECT_EQ(sim.state().particleCount, 0);
    // Births must go on from zero: 0.5 s at 60 per second gives 30 again. Had Clear also stopped
    // the effect, the count would stay at 0.
    StepFor(sim, 0.5f);
    EXPECT_NEAR(sim.state().particleCount, 30, 2);
}

TEST(ParticleSimulation, GravitySpeedAndColourOverLife) {
    ParticleSettings s = Burst(1, 2.0f);
    s.shape = EmitterShape::Cone;
    // Zero angle and radius leave one start point and one direction, so the position after a
    // second can be worked out by hand.
    s.shapeAngle = 0;
    s.shapeRadius = 0;
    s.startSpeed = 2.0f;
    s.gravity = 1.0f;
    s.colorOverLifetime = ColorGradient::Between({1, 1, 1, 1}, {1, 0, 0, 0});
    s.endSizeFactor = 0.0f;
    ParticleSimulation sim(s, 1);
    sim.Play();
    StepFor(sim, 1.0f);
    ASSERT_EQ(sim.particles().size(), 1u);
    const Particle& p = sim.particles()[0];
    EXPECT_NEAR(p.position.z, 2.0f, 0.05f) << "moves along the cone's axis at its speed";
    // Half of g times t squared is about 4.9 m after 1 s; the tolerance leaves room for
    // integrating in frame steps.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.2f) << "falls under gravity";
    // At 1 s of a 2 s life, green, alpha and size are each halfway to their end value of zero.
    Color c = sim.ColorOf(p);
    EXPECT_NEAR(c.g, 0.5f, 0.02f);
    EXPECT_NEAR(c.a, 0.5f, 0.02f);
    EXPECT_NEAR(sim.SizeOf(p), 0.5f, 0.02f);
}

TEST(ParticleSimulation, EmitterPoseMovesWorldSpaceParticlesOnlyAtBirth) {
    ParticleSettings s = Burst(4, 5.0f);
    s.startSpeed = 0.0f;
    s.shape = EmitterShape::Point;
    ParticleSimulation sim(s, 1);
    sim.Play();
    // The burst is born in this step, at x = 10. The pose of the next step would drag the
    // particles to 50 if they followed the emitter.
    sim.Step(kFrame, glm::translate(Mat4{1.0f}, Vec3{10, 0, 0}));
    sim.Step(kFrame, glm::translate(Mat4{1.0f}, Vec3{50, 0, 0}));
    for (const Particle& p : sim.particles()) EXPECT_NEAR(p.position.x, 10.0f, 1e-4f);
}

// The same effect gives the same counts and positions on every backend (headless runs agree).
class ParticleContract : public ::testing::TestWithParam<Backend> {};

TEST_P(ParticleContract, CountsOverTimeThroughTheRenderer) {
    auto h = testing::MakeBackend(GetParam());
    if (!h.renderer) GTEST_SKIP() << h.skipReason;
    Renderer& r = *h.renderer;
    ParticleSystemId rain = r.CreateParticles(Steady(30, 1.0f));
    ParticleSystemId puff = r.CreateParticles(Burst(12, 0.5f));
    r.PlayParticles(rain);
    r.PlayParticles(puff);
    EXPECT_TRUE(r.particleState(puff).alive);
    std::vector<int> rainCounts, puffCounts;
    for (int i = 0; i < 120; ++i) {
        r.Step(kFrame);
        r.Render();
        // Samples fall after frames 20, 40 and so on to 120, which gives six values a third of a
        // second apart.
        if (i % 20 == 19) {
            rainCounts.push_back(r.particleState(rain).particleCount);
            puffCounts.push_back(r.particleState(puff).particleCount);
        }
    }
    // Every third of a second: rain grows by 10 until it holds about 30; the puff lives half a second.
    const int rainWant[] = {10, 20, 30, 30, 30, 30};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(rainCounts[i], rainWant[i], 1) << "at " << (i + 1) / 3.0f << " s";
    EXPECT_EQ(puffCounts, (std::vector<int>{12, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(r.particleState(puff).alive);
    r.SetParticleEmission(rain, false);
    // 70 frames are about 1.17 s, longer than rain's 1 s lifetime, so the last particle born has
    // died too.
    for (int i = 0; i < 70; ++i) r.Step(kFrame);
    EXPECT_EQ(r.particleState(rain).particleCount, 0);
    EXPECT_TRUE(r.particleState(rain).alive) << "still playing with emission off";
    r.StopParticles(rain);
    EXPECT_FALSE(r.particleState(rain).alive);
    EXPECT_FALSE(r.particleState(ParticleSystemId{}).alive) << "an invalid handle is not alive";
}

// A particle falling straight down in front of the camera, round or as a streak (rain).
TEST(ParticleStreaks, AStreakIsDrawnLongAlongTheMotionAndThinAcrossIt) {
    auto h = testing::MakeBackend(Backend::Gl, 64, 64);
    if (!h.renderer) GTEST_SKIP() << h.skipReason;
    Renderer& r = *h.renderer;
    SkySettings sky;
    sky.top = sky.horizon = sky.bottom = {0, 0, 0, 1};
    r.SetSky(sky);
    CameraId camera = r.CreateCamera(CameraDesc{});
    r.SetCameraPose(camera, {0, 0, 0}, math::kIdentity);
    // Draws one particle in a frame of its own and tells whether the pixel at an offset from the
    // image centre is lit. Positive dy is down the image. The effect is destroyed before
    // returning, so calls do not see each other's particles.
    auto litAt = [&](float stretch, int dx, int dy) {
        ParticleSettings s = Burst(1, 1.0f);
        s.shape = EmitterShape::Box;
        s.shapeBox = {0, 0, 0};
        s.startSpeed = 20;
        s.startSize = 0.3f;
        // Streak length is speed times stretch: 20 m/s x 0.1 gives 2 m.
        s.stretch = stretch;
        ParticleSystemId p = r.CreateParticles(s);
        // Turned so that the emitter's forward points down, five metres ahead.
        r.SetParticlePose(p, glm::rotate(glm::translate(Mat4{1.0f}, Vec3{0, 0, 5}), math::kPi / 2, Vec3{1, 0, 0}));
        r.PlayParticles(p);
        // Long enough for the burst at time zero, yet at 20 m/s the particle moves at most 2 cm,
        // so it is still at the image centre.
        r.Step(0.001f);
        r.Render();
        Image img;
        EXPECT_EQ(r.Capture(img), RenderStatus::Ok);
        r.DestroyParticles(p);
        Color c = img.Pixel(32 + dx, 32 + dy);
        // The sky is black, so any clear brightness comes from the particle.
        return c.r + c.g + c.b > 0.3f;
    };
    EXPECT_TRUE(litAt(0, 0, 0)) << "the round sprite at its centre";
    EXPECT_FALSE(litAt(0, 0, 8)) << "a round sprite 0.3 m wide does not reach 8 px";
    EXPECT_TRUE(litAt(0.1f, 0, 8)) << "a 2 m streak reaches 8 px below";
    EXPECT_TRUE(litAt(0.1f, 0, -8)) << "and above";
    EXPECT_FALSE(litAt(0.1f, 8, 0)) << "but stays thin across the motion";
}

// The name generator puts the backend's name in each test name instead of an index, so a failure
// shows which backend differs.
INSTANTIATE_TEST_SUITE_P(Backends, ParticleContract, ::testing::Values(Backend::Null, Backend::Gl),
                         [](const auto& info) { return std::string(testing::BackendName(info.param)); });

}  // namespace
}  // namespace sw
