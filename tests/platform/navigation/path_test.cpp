// Path finding: complete paths bend round obstacles, unreachable goals give partial paths
// ending at the nearest reachable point, goals far off the mesh give invalid paths, and the
// area mask keeps paths off excluded areas.

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

TEST(NavPaths, PathAroundAWallIsCompleteAndBendsAtItsEnd) {
    DetourNavigation nav;
    navtest::BakeAndLoad(nav, navtest::FloorWithWall());
    const NavPath path = nav.FindPath({.start = {-5, 0, -5}, .goal = {5, 0, -5}});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 4u);  // start, two corners round the wall's end, goal
    EXPECT_NEAR(path.corners.front().x, -5, 0.01f);
    EXPECT_NEAR(path.corners.back().x, 5, 0.01f);
    EXPECT_FALSE(path.route.empty());
    // Going round the wall's end (z = 6, plus the agent's clearance) is about 2 × 12.5 m.
    EXPECT_GT(path.length(), 24.0f);
    EXPECT_LT(path.length(), 28.0f);
    for (const Vec3& c : path.corners) {
        if (std::abs(c.x) < 0.75f) {
            EXPECT_GT(c.z, 6.0f) << "a corner passes through the wall";
        }
    }
}

TEST(NavPaths, PathToUnreachableGoalIsPartial) {
    DetourNavigation nav;
    navtest::BakeAndLoad(nav, navtest::FloorAndIsland());
    ASSERT_TRUE(nav.FindNearestPoint({.position = {18, 0, 0}}).found()) << "the island is on the mesh";
    const NavPath path = nav.FindPath({.start = {0, 0, 0}, .goal = {18, 0, 0}});
    ASSERT_EQ(path.status, NavPathStatus::Partial);
    // It ends at the floor's edge nearest the island (x = 10 less the eroded margin).
    EXPECT_NEAR(path.corners.back().x, 9.5f, 0.25f);
    EXPECT_NEAR(path.corners.back().z, 0.0f, 0.25f);
}

TEST(NavPaths, PathWithAnEndFarOffTheMeshIsInvalid) {
    DetourNavigation nav;
    navtest::BakeAndLoad(nav, navtest::Floor());
    struct Case { const char* name; Vec3 start, goal; };
    const Case cases[] = {
        {"goal high above", {0, 0, 0}, {0, 30, 0}},
        {"goal beyond the edge", {0, 0, 0}, {40, 0, 0}},
        {"start beyond the edge", {-40, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavPath path = nav.FindPath({.start = c.start, .goal = c.goal});
        EXPECT_EQ(path.status, NavPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
        EXPECT_TRUE(path.route.empty());
    }
}

TEST(NavPaths, AreaMaskKeepsPathsOffExcludedAreas) {
    DetourNavigation nav;
    navtest::BakeAndLoad(nav, navtest::FloorWithStrip());
    const NavPathParams across{.start = {-5, 0, 0}, .goal = {5, 0, 0}};
    EXPECT_EQ(nav.FindPath(across).status, NavPathStatus::Complete);
    NavPathParams areaZeroOnly = across;
    areaZeroOnly.areaMask = 1u;
    const NavPath blocked = nav.FindPath(areaZeroOnly);
    EXPECT_EQ(blocked.status, NavPathStatus::Partial);
    ASSERT_FALSE(blocked.corners.empty());
    EXPECT_LT(blocked.corners.back().x, -0.9f) << "stops before the strip";
}

TEST(NavPaths, WithoutAMeshEveryPathIsInvalid) {
    DetourNavigation nav;
    EXPECT_EQ(nav.FindPath({.start = {0, 0, 0}, .goal = {1, 0, 0}}).status, NavPathStatus::Invalid);
    navtest::BakeAndLoad(nav, navtest::Floor());
    nav.UnloadNavMesh();
    EXPECT_EQ(nav.FindPath({.start = {0, 0, 0}, .goal = {1, 0, 0}}).status, NavPathStatus::Invalid);
}

}  // namespace
}  // namespace sw
