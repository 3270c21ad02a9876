#pragma once
// The physics benchmark's scene and per-frame work, described once so that our service, raw
// Bullet and the scene layer all build and run exactly the same thing.
//
// Scene: a 100 × 100 m floor, four border walls and 24 inner walls (3 m high, 0.5 m thick);
// 300 dynamic bodies (100 boxes, 100 balls, 100 upright capsules with frozen rotations, as
// characters) dropped over the level; 500 trigger volumes without bodies (boxes and spheres
// of 1–3 m) on the helper layer, as the game's camera, cover and pickup volumes.
// Each frame: one 0.02 s step; 20 bodies (in turn) get a new random walking velocity so the
// scene keeps moving; 40 rays of unlimited length and 300 sphere sweeps of 1 m (radius 0.1,
// projectiles), both leaving the helper layer out as the game's shots do.

#include "platform/scene/math.h"

#include <cstdint>
#include <random>
#include <vector>

namespace sw::bench {

inline constexpr int kBodies = 300;
inline constexpr int kVolumes = 500;
inline constexpr int kRays = 40;
inline constexpr int kSweeps = 300;
inline constexpr int kKicksPerFrame = 20;
inline constexpr float kStep = 0.02f;
inline constexpr float kSweepLength = 1.0f;
inline constexpr float kSweepRadius = 0.1f;
inline constexpr int kHelperLayer = 7;  // "Collider" in the engine's layer table

enum class BodyShape { Box, Ball, Capsule };

struct WallSpec {
    Vec3 center;
    Vec3 size;
};
struct BodySpec {
    BodyShape shape;
    Vec3 position;
    Vec3 size;     // box: full extents
    float radius;  // ball, capsule
    float height;  // capsule, caps included
};
struct VolumeSpec {
    bool sphere;
    Vec3 position;
    Vec3 size;     // box
    float radius;  // sphere
};
struct SceneSpec {
    std::vector<WallSpec> walls;  // the first is the floor
    std::vector<BodySpec> bodies;
    std::vector<VolumeSpec> volumes;
};

struct Kick {
    int body;
    Vec3 velocity;
};
struct Ray {
    Vec3 origin, direction;
};
struct FramePlan {
    std::vector<Kick> kicks;
    std::vector<Ray> rays;
    std::vector<Ray> sweeps;
};

inline float Uniform(std::mt19937& rng, float lo, float hi) {
    return std::uniform_real_distribution<float>(lo, hi)(rng);
}

inline SceneSpec MakeScene(std::uint32_t seed = 7) {
    std::mt19937 rng(seed);
    SceneSpec s;
    s.walls.push_back({{0, -0.5f, 0}, {100, 1, 100}});
    s.walls.push_back({{0, 1.5f, 50}, {100, 3, 0.5f}});
    s.walls.push_back({{0, 1.5f, -50}, {100, 3, 0.5f}});
    s.walls.push_back({{50, 1.5f, 0}, {0.5f, 3, 100}});
    s.walls.push_back({{-50, 1.5f, 0}, {0.5f, 3, 100}});
    for (int i = 0; i < 24; ++i) {
        const bool alongX = i % 2 == 0;
        const float length = Uniform(rng, 5, 15);
        s.walls.push_back({{Uniform(rng, -40, 40), 1.5f, Uniform(rng, -40, 40)},
                           alongX ? Vec3(length, 3, 0.5f) : Vec3(0.5f, 3, length)});
    }
    for (int i = 0; i < kBodies; ++i) {
        BodySpec b{};
        b.shape = BodyShape(i % 3);
        b.position = {Uniform(rng, -45, 45), Uniform(rng, 1, 4), Uniform(rng, -45, 45)};
        b.size = Vec3(Uniform(rng, 0.5f, 1.0f));
        b.radius = b.shape == BodyShape::Capsule ? 0.3f : Uniform(rng, 0.25f, 0.5f);
        b.height = 1.8f;
        s.bodies.push_back(b);
    }
    for (int i = 0; i < kVolumes; ++i) {
        VolumeSpec v{};
        v.sphere = i % 2 == 1;
        v.position = {Uniform(rng, -48, 48), 1, Uniform(rng, -48, 48)};
        v.size = {Uniform(rng, 1, 3), 2, Uniform(rng, 1, 3)};
        v.radius = Uniform(rng, 0.5f, 1.5f);
        s.volumes.push_back(v);
    }
    return s;
}

inline Vec3 RandomFlatDirection(std::mt19937& rng) {
    const float a = Uniform(rng, 0, 2 * math::kPi);
    return {std::cos(a), Uniform(rng, -0.05f, 0.05f), std::sin(a)};
}

// The work of frame f; the same for every variant.
inline FramePlan MakeFrame(int f) {
    std::mt19937 rng(1000u + std::uint32_t(f));
    FramePlan p;
    for (int k = 0; k < kKicksPerFrame; ++k) {
        const float a = Uniform(rng, 0, 2 * math::kPi), speed = Uniform(rng, 1, 5);
        p.kicks.push_back({(f * kKicksPerFrame + k) % kBodies, {speed * std::cos(a), 0, speed * std::sin(a)}});
    }
    for (int r = 0; r < kRays; ++r)
        p.rays.push_back({{Uniform(rng, -45, 45), Uniform(rng, 0.5f, 2), Uniform(rng, -45, 45)}, RandomFlatDirection(rng)});
    for (int s = 0; s < kSweeps; ++s)
        p.sweeps.push_back({{Uniform(rng, -48, 48), Uniform(rng, 0.3f, 2), Uniform(rng, -48, 48)}, RandomFlatDirection(rng)});
    return p;
}

// Counts returned by a frame, to check the variants do comparable work.
struct FrameCounts {
    int rayHits = 0;
    int sweepHits = 0;
    int triggerPairs = 0;
};

}  // namespace sw::bench
