// A crowd: two hundred agents sent to one point from all over a walled 40 × 40 m level make
// their way there and gather round it without leaving the mesh, passing through walls or
// heaping on top of each other.

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace sw {
namespace {

// A 40 × 40 m floor with four 10 m walls round the centre, each with gaps at its ends.
NavGeometry WalledArena() {
    NavGeometry g = navtest::Floor(40);
    g.AddBox({0, 1, 8}, {10, 2, 0.5f}, math::kIdentity, NavSurfaceKind::Obstacle);
    g.AddBox({0, 1, -8}, {10, 2, 0.5f}, math::kIdentity, NavSurfaceKind::Obstacle);
    g.AddBox({8, 1, 0}, {0.5f, 2, 10}, math::kIdentity, NavSurfaceKind::Obstacle);
    g.AddBox({-8, 1, 0}, {0.5f, 2, 10}, math::kIdentity, NavSurfaceKind::Obstacle);
    return g;
}

bool InsideAWall(const Vec3& p) {
    const bool ns = std::abs(p.x) < 5.25f && std::abs(std::abs(p.z) - 8) < 0.25f;
    const bool ew = std::abs(p.z) < 5.25f && std::abs(std::abs(p.x) - 8) < 0.25f;
    return ns || ew;
}

TEST(NavCrowd, TwoHundredAgentsConvergeOnOnePointWithoutLeavingTheMesh) {
    DetourNavigation nav;
    navtest::BakeAndLoad(nav, WalledArena());
    NavAgentParams params;
    params.radius = 0.4f;
    std::vector<NavAgentHandle> agents;
    std::vector<float> startDistance;
    const Vec3 goal{0, 0, 0};
    for (int i = 0; i < 200; ++i) {
        // A ring of starting points outside the walls, 12..18 m from the goal.
        const float angle = static_cast<float>(i) * 2.39996f;  // golden angle
        const float r = 12.0f + 6.0f * static_cast<float>(i % 7) / 6.0f;
        const Vec3 at{r * std::cos(angle), 0, r * std::sin(angle)};
        agents.push_back(nav.CreateAgent({.position = at, .params = params}));
        ASSERT_TRUE(nav.agentState(agents.back()).onMesh) << i;
        ASSERT_EQ(nav.SetAgentGoal(agents.back(), goal), NavRequestStatus::Accepted);
        startDistance.push_back(math::Distance(at, goal));
    }

    for (int step = 0; step < 60 * 30; ++step) {
        nav.Step(1.0f / 60.0f);
        if (step % 30 != 0) continue;
        for (NavAgentHandle a : agents) {
            const Vec3 p = nav.agentState(a).position;
            ASSERT_FALSE(InsideAWall(p)) << "step " << step << " at " << p.x << ", " << p.z;
            ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), 19.7f);
        }
    }

    std::vector<float> distances;
    float closestPair = 1e9f;
    for (std::size_t i = 0; i < agents.size(); ++i) {
        const NavAgentState s = nav.agentState(agents[i]);
        EXPECT_TRUE(s.onMesh);
        EXPECT_FALSE(s.pathPending);
        const NavSampleResult onMesh = nav.FindNearestPoint({.position = s.position, .maxDistance = 0.05f});
        EXPECT_TRUE(onMesh.found()) << "agent " << i << " left the mesh";
        distances.push_back(math::Distance(s.position, goal));
        EXPECT_LT(distances.back(), startDistance[i]);
        for (std::size_t j = 0; j < i; ++j)
            closestPair = std::min(closestPair, math::Distance(s.position, nav.agentState(agents[j]).position));
    }
    std::sort(distances.begin(), distances.end());
    // Agents that reach the gathering stop touching it, so the crowd fills the walled room
    // round the point and queues in its four doorways; nobody is left where it started.
    EXPECT_LT(distances[0], 0.5f);
    EXPECT_LT(distances[100], 8.0f);
    EXPECT_LT(distances[199], 14.0f);
    EXPECT_GT(closestPair, 0.7f) << "agents of radius 0.4 m pressed into each other";
}

}  // namespace
}  // namespace sw
