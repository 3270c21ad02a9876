#pragma once
// The benchmark scene built and run with Bullet's own calls only (no service), for the
// ours ÷ library ratio. Library-free header: Bullet stays in bullet_raw_scene.cpp.

#include "bench_scene.h"

#include <memory>

namespace sw::bench {

class RawBulletScene {
public:
    explicit RawBulletScene(const SceneSpec& stage);
    ~RawBulletScene();
    RawBulletScene(const RawBulletScene&) = delete;
    RawBulletScene& operator=(const RawBulletScene&) = delete;

    // Sets a body's horizontal velocity, keeping its vertical one.
    void ApplyKick(const Kick& kick);
    // One 0.02 s step, then the trigger pairs of the step (enter, stay, exit by set difference
    // with the previous step); returns the number of overlapping trigger pairs.
    int Step();
    // Nearest hit of each ray; returns the number of rays that hit.
    int Rays(const std::vector<Ray>& rays);
    // All hits of each sweep, sorted nearest first; returns the number of hits.
    int Sweeps(const std::vector<Ray>& sweeps);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sw::bench
