// Nearest-point sampling: points near the mesh snap onto it; points farther than the search
// distance, or near only excluded areas, are "not found" with the zero vector (the caller
// then sets no destination).

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Queries FindNearestPoint against one baked level, the floor whose middle strip (x from -1 to 1)
// is area 1. The fixture loads that level before each of its tests, and the tables then vary
// position, maxDistance and areaMask to decide whether a point is found. The last test stands
// outside the fixture because it needs a service with no mesh.
class NavSampling : public ::testing::Test {
protected:
    // A failed bake or load is a fatal failure in SetUp, so googletest skips the test body and no
    // query runs on an empty service.
    void SetUp() override { navtest::BakeAndLoad(nav, navtest::FloorWithStrip()); }
    DetourNavigation nav;
};

TEST_F(NavSampling, PointsNearTheMeshSnapOntoIt) {
    struct Case { const char* name; NavSampleParams params; Vec3 expected; int area; };
    // Bit n of areaMask admits area n, so 1u leaves only area 0. From x = 0 the nearest such
    // ground is 1 m away at the strip's edge, within the 1.5 m allowed.
    const Case cases[] = {
        {"on the floor", {.position = {-5, 0, 3}}, {-5, 0, 3}, 0},
        {"above the floor", {.position = {-5, 0.8f, 3}}, {-5, 0, 3}, 0},
        {"past the eroded edge", {.position = {-5, 0, 9.8f}}, {-5, 0, 9.3f}, 0},
        {"on the strip", {.position = {0, 0, 3}}, {0, 0, 3}, 1},
        {"strip excluded", {.position = {0, 0, 3}, .maxDistance = 1.5f, .areaMask = 1u}, {-1, 0, 3}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavSampleResult r = nav.FindNearestPoint(c.params);
        ASSERT_TRUE(r.found());
        EXPECT_NEAR(r.position.x, c.expected.x, 0.15f);
        EXPECT_NEAR(r.position.y, c.expected.y, 0.05f);
        EXPECT_NEAR(r.position.z, c.expected.z, 0.15f);
        EXPECT_NEAR(r.distance, math::Distance(r.position, c.params.position), 1e-4f);
        EXPECT_LE(r.distance, c.params.maxDistance);
        EXPECT_EQ(r.area, c.area);
    }
}

TEST_F(NavSampling, SamplingOffTheMeshFailsCleanly) {
    struct Case { const char* name; NavSampleParams params; };
    // With the strip excluded, 0.5 m cannot reach its edge 1 m away. The zero-distance point lies
    // right over the floor and must still miss.
    const Case cases[] = {
        {"beyond the edge", {.position = {-5, 0, 12}}},
        {"high above", {.position = {-5, 3, 0}, .maxDistance = 2}},
        {"only excluded areas near", {.position = {0, 0, 3}, .maxDistance = 0.5f, .areaMask = 1u}},
        {"no areas at all", {.position = {-5, 0, 3}, .areaMask = 0}},
        {"zero distance", {.position = {-5, 0, 3}, .maxDistance = 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavSampleResult r = nav.FindNearestPoint(c.params);
        EXPECT_EQ(r.status, NavSampleStatus::NotFound);
        EXPECT_EQ(r.position, Vec3(0));
        EXPECT_EQ(r.area, -1);
    }
}

TEST(NavSamplingWithoutMesh, NothingIsFound) {
    DetourNavigation nav;
    // The 100 m range rules out distance as the reason for the miss.
    EXPECT_FALSE(nav.FindNearestPoint({.position = {0, 0, 0}, .maxDistance = 100}).found());
}

}  // namespace
}  // namespace sw
