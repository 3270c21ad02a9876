// Baked navigation data: a bake loads back into the service, its container records the
// content hash of its input so stale data is told apart, and broken data is refused cleanly.

#include "nav_test_levels.h"
#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/nav_data.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Bakes small levels with BakeNavMesh and follows the resulting bytes through ReadNavData,
// CheckNavData and DetourNavigation::LoadNavMesh. A bake records a hash of its geometry and
// settings, and HashNavBakeInput gives the same hash without baking, so stored data can be checked
// against the current input cheaply. The failure cases look at what is left behind as well as at
// the status: a failed bake returns no data, and a failed load keeps the mesh that was there.
TEST(NavBake, BakedDataLoadsBackWithTheLevelsExtent) {
    const NavBakeResult bake = BakeNavMesh(navtest::FloorWithWall());
    ASSERT_TRUE(bake.ok()) << bake.message;
    EXPECT_GT(bake.stats.polygons, 0);
    EXPECT_EQ(bake.stats.gridWidth, 80);  // 20 m at 0.25 m cells

    DetourNavigation nav;
    ASSERT_TRUE(nav.LoadNavMesh(bake.data).ok());
    const NavMeshInfo info = nav.navMeshInfo();
    EXPECT_TRUE(info.loaded);
    EXPECT_EQ(info.polygons, bake.stats.polygons);
    EXPECT_NEAR(info.boundsMin.x, -10.0f, 0.01f);
    EXPECT_NEAR(info.boundsMax.z, 10.0f, 0.01f);
    // The mesh lies on the floor's top face, not a voxel above it.
    const NavSampleResult s = nav.FindNearestPoint({.position = {-5, 1, -5}, .maxDistance = 2});
    ASSERT_TRUE(s.found());
    EXPECT_NEAR(s.position.y, 0.0f, 0.02f);
}

TEST(NavBake, SameInputBakesSameBytes) {
    const NavBakeResult a = BakeNavMesh(navtest::FloorWithWall());
    const NavBakeResult b = BakeNavMesh(navtest::FloorWithWall());
    ASSERT_TRUE(a.ok() && b.ok());
    // Compares the whole container, so nothing that varies between runs, such as a time or an
    // address, may get into it.
    EXPECT_EQ(a.data, b.data);
}

TEST(NavBake, DataIsFreshForItsInputAndStaleForAnyChange) {
    const NavGeometry geometry = navtest::FloorWithWall();
    const NavBakeSettings settings;
    const NavBakeResult bake = BakeNavMesh(geometry, settings);
    ASSERT_TRUE(bake.ok());
    EXPECT_EQ(bake.contentHash, HashNavBakeInput(geometry, settings));
    EXPECT_EQ(CheckNavData(bake.data, HashNavBakeInput(geometry, settings)), NavDataFreshness::Fresh);

    // Each variant changes one input only, down to a vertex moved by 1 mm, so a field left out of
    // the hash shows up as an equal value below.
    NavGeometry moved = geometry;
    moved.vertices[0].x += 0.001f;
    NavGeometry obstacle = geometry;
    obstacle.triangles[0].surface = NavSurfaceKind::Obstacle;
    NavGeometry area = geometry;
    area.triangles[0].area = 3;
    NavBakeSettings radius = settings;
    radius.agentRadius = 0.4f;
    NavBakeSettings climb = settings;
    climb.agentClimb = 0.3f;
    const std::uint64_t changed[] = {
        HashNavBakeInput(moved, settings), HashNavBakeInput(obstacle, settings),
        HashNavBakeInput(area, settings),  HashNavBakeInput(geometry, radius),
        HashNavBakeInput(geometry, climb),
    };
    for (std::uint64_t hash : changed) {
        EXPECT_NE(hash, bake.contentHash);
        EXPECT_EQ(CheckNavData(bake.data, hash), NavDataFreshness::Stale);
    }
}

TEST(NavBake, BrokenDataIsReportedAndRefused) {
    const NavBakeResult bake = BakeNavMesh(navtest::Floor());
    ASSERT_TRUE(bake.ok());
    const std::vector<std::uint8_t>& good = bake.data;

    // Cutting the tail leaves the header whole, so the loss can be noticed only by comparing the
    // stated length with the real one.
    std::vector<std::uint8_t> truncated(good.begin(), good.end() - 7);
    std::vector<std::uint8_t> flipped = good;
    // One flipped bit in the middle changes neither the length nor the header, so only a check
    // over the content can find it.
    flipped[flipped.size() / 2] ^= 0x40;
    std::vector<std::uint8_t> otherVersion = good;
    // Byte 4 belongs to the format version. The changed version must be reported as such and not
    // as general corruption.
    otherVersion[4] = static_cast<std::uint8_t>(kNavDataFormatVersion + 1);
    // Only ten bytes long, yet BadMagic is expected instead of Truncated, so the leading bytes are
    // judged before the length.
    std::vector<std::uint8_t> notNav = {'{', '"', 'k', 'i', 'n', 'd', '"', ':', '1', '}'};

    struct Case { const char* name; std::vector<std::uint8_t> bytes; NavDataStatus status; NavDataFreshness freshness; };
    const Case cases[] = {
        {"empty", {}, NavDataStatus::Empty, NavDataFreshness::Missing},
        {"truncated", truncated, NavDataStatus::Truncated, NavDataFreshness::Unreadable},
        {"flipped bit", flipped, NavDataStatus::Corrupt, NavDataFreshness::Unreadable},
        {"other version", otherVersion, NavDataStatus::WrongVersion, NavDataFreshness::Unreadable},
        {"not navigation data", notNav, NavDataStatus::BadMagic, NavDataFreshness::Unreadable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadNavData(c.bytes).status, c.status);
        // The hash passed in is the right one for the undamaged data, so these cases must not come
        // out as Stale. Only empty input counts as Missing.
        EXPECT_EQ(CheckNavData(c.bytes, bake.contentHash), c.freshness);
        DetourNavigation nav;
        // A good mesh is loaded first so that the failed load has something to preserve.
        ASSERT_TRUE(nav.LoadNavMesh(good).ok());
        const NavLoadResult load = nav.LoadNavMesh(c.bytes);
        // Loading folds every container fault into this one status. ReadNavData tells them apart.
        EXPECT_EQ(load.status, NavLoadStatus::Unreadable);
        EXPECT_FALSE(load.message.empty());
        EXPECT_TRUE(nav.navMeshInfo().loaded) << "a failed load keeps the previous mesh";
    }
}

TEST(NavBake, ContainerWithAForeignPayloadIsABadMesh) {
    const std::vector<std::uint8_t> junk(64, 0x5a);
    DetourNavigation nav;
    // WriteNavData wraps the junk in a well-formed container, so reading it succeeds and the
    // failure comes later, when the payload is taken as a mesh. That is why the status is BadMesh
    // and not Unreadable.
    const NavLoadResult load = nav.LoadNavMesh(WriteNavData(1, junk));
    EXPECT_EQ(load.status, NavLoadStatus::BadMesh);
    EXPECT_FALSE(nav.navMeshInfo().loaded);
}

TEST(NavBake, UnusableInputFailsWithAReason) {
    NavGeometry onlyObstacles;
    onlyObstacles.AddBox({0, 0, 0}, {10, 1, 10}, math::kIdentity, NavSurfaceKind::Obstacle);
    NavGeometry tooSmall;
    // Baking takes the agent's radius off every edge, so a radius of 0.3 m or more leaves nothing
    // of a 0.6 m wide box.
    tooSmall.AddBox({0, 0, 0}, {0.6f, 1, 0.6f}, math::kIdentity, NavSurfaceKind::Walkable);
    NavGeometry badIndex = navtest::Floor();
    // Far past the floor's vertices. The bake must reject the index before using it to read a
    // vertex.
    badIndex.triangles[0].c = 999;
    NavBakeSettings badRadius;
    badRadius.agentRadius = 0;

    struct Case { const char* name; NavGeometry geometry; NavBakeSettings settings; NavBakeStatus status; };
    const Case cases[] = {
        {"no triangles", {}, {}, NavBakeStatus::EmptyInput},
        {"obstacles only", onlyObstacles, {}, NavBakeStatus::NoWalkableArea},
        {"eroded away", tooSmall, {}, NavBakeStatus::NoWalkableArea},
        {"index out of range", badIndex, {}, NavBakeStatus::BadSettings},
        {"zero radius", navtest::Floor(), badRadius, NavBakeStatus::BadSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NavBakeResult r = BakeNavMesh(c.geometry, c.settings);
        EXPECT_EQ(r.status, c.status);
        EXPECT_FALSE(r.message.empty());
        EXPECT_TRUE(r.data.empty());
    }
}

TEST(NavBake, SlopesSteeperThanTheLimitAreNotWalkable) {
    // A 4 m wide ramp standing on its own beyond the floor; the limit is 45°.
    for (float degrees : {30.0f, 60.0f}) {
        SCOPED_TRACE(degrees);
        NavGeometry g = navtest::Floor();
        const Quat tilt = math::AngleAxis(degrees, math::kRight);
        // The floor ends at z = 10. Tilted by 30° the 8 m ramp starts near z = 12.5, and by 60°
        // near z = 14, so it never touches the floor.
        const Vec3 center{0, 3, 16};
        g.AddBox(center, {4, 0.2f, 8}, tilt, NavSurfaceKind::Walkable);
        DetourNavigation nav;
        navtest::BakeAndLoad(nav, g);
        // Half the 0.2 m thickness along the tilted up direction gives the middle of the ramp's
        // top face. Searching only 0.3 m around it can't reach the floor, which lies about 3 m
        // lower.
        const Vec3 top = center + tilt * Vec3{0, 0.1f, 0};
        EXPECT_EQ(nav.FindNearestPoint({.position = top, .maxDistance = 0.3f}).found(), degrees < 45);
    }
}

}  // namespace
}  // namespace sw
