#pragma once
// Tiny levels built in code for the navigation tests, and a helper that bakes one and loads
// it into a service.

#include "platform/navigation/nav_bake_input.h"
#include "platform/navigation/navigation.h"
#include "platform/navigation/recast_bake.h"

#include <gtest/gtest.h>

namespace sw::navtest {

// A 20 × 20 m floor at y = 0 centred on the origin.
inline NavGeometry Floor(float size = 20.0f) {
    NavGeometry g;
    g.AddBox({0, -0.5f, 0}, {size, 1, size}, math::kIdentity, NavSurfaceKind::Walkable);
    return g;
}

// The floor split by a wall along x = 0 from z = −10 to z = 6: the way from one side to the
// other goes round the wall's end near z = 8.
inline NavGeometry FloorWithWall() {
    NavGeometry g = Floor();
    g.AddBox({0, 1, -2}, {0.5f, 2, 16}, math::kIdentity, NavSurfaceKind::Obstacle);
    return g;
}

// The floor, plus a 4 × 4 m platform 6 m away from it that no walkway reaches.
inline NavGeometry FloorAndIsland() {
    NavGeometry g = Floor();
    g.AddBox({18, -0.5f, 0}, {4, 1, 4}, math::kIdentity, NavSurfaceKind::Walkable);
    return g;
}

// The floor with a 2 m wide strip of area 1 across it along x = 0 (the rest is area 0).
inline NavGeometry FloorWithStrip() {
    NavGeometry g = Floor();
    g.AddBox({0, -0.5f, 0}, {2, 1, 20}, math::kIdentity, NavSurfaceKind::Walkable, 1);
    return g;
}

// Bakes geometry and loads it into service; fails the test on any error.
inline void BakeAndLoad(NavigationService& service, const NavGeometry& geometry,
                        const NavBakeSettings& settings = {}) {
    const NavBakeResult bake = BakeNavMesh(geometry, settings);
    ASSERT_TRUE(bake.ok()) << bake.message;
    const NavLoadResult load = service.LoadNavMesh(bake.data);
    ASSERT_TRUE(load.ok()) << load.message;
}

// Steps service for seconds of simulated time at 60 steps a second.
inline void Run(NavigationService& service, float seconds) {
    const int steps = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < steps; ++i) service.Step(1.0f / 60.0f);
}

}  // namespace sw::navtest
