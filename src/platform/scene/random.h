#pragma once
// The game's one random generator: seeded once, repeatable across runs and machines
// (its own bit mixing, no standard distributions whose output varies by library).

#include <cstdint>

#include "platform/scene/math.h"

namespace sw {

class Random {
public:
    explicit Random(uint64_t seed = 1);

    // Restarts the sequence from seed.
    void Seed(uint64_t seed);
    // Integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Float in [a, b], b included; when a > b, drawn in [b, a].
    float Range(float a, float b);
    // Float in [0, 1], 1 included.
    float Value();
    // Point inside the sphere of radius 1 (uniform in volume).
    Vec3 InsideUnitSphere();
    // Raw 64 random bits.
    uint64_t Next();

private:
    uint64_t s_[4];
};

}  // namespace sw
