// The fixture level tests/fixtures/navlevel/Levels/Yard and its committed bake: the template
// yields its floor, walls, stage and crate (and nothing of the closed gate, the trigger or the
// unmarked blocker); the committed bake is fresh; edits that change the geometry make it
// stale, edits that do not leave it fresh; at level start the bake loads beside the
// instantiated template and agents walk through the gap in the dividing wall.

#include "platform/navigation/detour_navigation.h"
#include "platform/navigation/nav_agent.h"
#include "platform/navigation/nav_data.h"
#include "platform/navigation/nav_surface_geometry.h"
#include "platform/navigation/navigation_system.h"
#include "platform/navigation/recast_bake.h"
#include "platform/physics/physics_system.h"
#include "platform/scene/world.h"
#include "support/test_backends.h"
#include "support/world_runner.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace sw {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(STORMWALK_FIXTURES_DIR) / "navlevel";
constexpr const char* kYard = "Levels/Yard";

// A world as a level starts in: physics and navigation on their real backends.
struct LevelWorld {
    explicit LevelWorld(const fs::path& root) : world(WorldOptions{root}) {
        testing::InstallBulletPhysics(world);
        NavigationSystem::RegisterTypes(world.types());
        nav = &NavigationSystem::Install(world, std::make_unique<DetourNavigation>());
    }
    World world;
    NavigationSystem* nav = nullptr;
};

NavSurfaceGeometry YardGeometry(const fs::path& root) {
    LevelWorld w(root);
    return NavGeometryFromTemplate(w.world, kYard);
}

std::uint64_t Hash(const NavSurfaceGeometry& g) { return HashNavBakeInput(g.geometry, NavBakeSettings{}); }

bool HasVertex(const NavGeometry& g, const Vec3& p) {
    return std::any_of(g.vertices.begin(), g.vertices.end(),
                       [&](const Vec3& v) { return math::Distance(v, p) < 2e-3f; });
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// A copy of the fixture folder that a test may edit.
class YardCopy : public ::testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(root);
        fs::copy(kFixture, root, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(root); }
    // Replaces the one occurrence of from in a fixture file.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(root / file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        ASSERT_EQ(text.find(from, at + 1), std::string::npos) << "ambiguous edit: " << from;
        text.replace(at, from.size(), to);
        WriteText(root / file, text);
    }

    const fs::path root = fs::path(::testing::TempDir()) / ("navlevel_" + std::to_string(::getpid()));
};

TEST(YardLevel, TemplateYieldsItsFloorWallsStageAndCrateInWorldSpace) {
    const NavSurfaceGeometry g = YardGeometry(kFixture);

    ASSERT_TRUE(g.ok()) << g.problems.front();
    EXPECT_EQ(g.surfaces, 8);  // floor, five walls, stage, crate
    EXPECT_EQ(g.walkableSurfaces, 2);
    ASSERT_EQ(g.geometry.triangles.size(), 12u + 5 * 12u + 2u + 12u);
    int walkable = 0, stage = 0;
    for (const NavTriangle& t : g.geometry.triangles) {
        walkable += t.surface == NavSurfaceKind::Walkable;
        stage += t.area == 1;
    }
    EXPECT_EQ(walkable, 14);
    EXPECT_EQ(stage, 2);
    const NavGeometry& v = g.geometry;
    EXPECT_TRUE(HasVertex(v, {-10, -1, -10}) && HasVertex(v, {10, 0, 10}));   // floor box
    EXPECT_TRUE(HasVertex(v, {-10, 0, 9.75f}) && HasVertex(v, {10, 2, 10.25f}));  // north, centre raised
    EXPECT_TRUE(HasVertex(v, {9.75f, 0, 10}) && HasVertex(v, {10.25f, 2, -10}));  // east, turned
    EXPECT_TRUE(HasVertex(v, {-10, 0, -0.25f}) && HasVertex(v, {6, 2, 0.25f}));   // divider
    EXPECT_TRUE(HasVertex(v, {-6, 0, -6}) && HasVertex(v, {-4, 2, -4}));          // crate, doubled
    EXPECT_TRUE(HasVertex(v, {6 + 2 * std::sqrt(2.0f), 0.3f, -6}));              // stage, turned 45°
    EXPECT_FALSE(HasVertex(v, {10, 0, 0.25f})) << "the closed gate is inactive at start";
    EXPECT_FALSE(HasVertex(v, {2.5f, 0, 4.5f})) << "the blocker has no NavSurface";
    EXPECT_FALSE(HasVertex(v, {-6.5f, 0, 3.5f})) << "the spray volume is a trigger";
}

TEST(YardLevel, CommittedBakeIsFreshAndSoIsANewOne) {
    const NavSurfaceGeometry g = YardGeometry(kFixture);
    const std::vector<std::uint8_t> committed = ReadNavFile(LevelNavFile(kFixture, kYard));
    EXPECT_EQ(CheckNavData(committed, Hash(g)), NavDataFreshness::Fresh)
        << "rebake: navbake --assets tests/fixtures/navlevel --all";
    const NavBakeResult bake = BakeNavMesh(g.geometry);
    ASSERT_TRUE(bake.ok()) << bake.message;
    EXPECT_EQ(CheckNavData(bake.data, Hash(g)), NavDataFreshness::Fresh);
}

TEST_F(YardCopy, EditsToTheGeometryMakeTheBakeStaleOthersLeaveItFresh) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        NavDataFreshness expected;
    };
    const Case cases[] = {
        {"divider moved", "Levels/Yard.json", R"("position": [-2, 1, 0])", R"("position": [-2, 1, 0.5])",
         NavDataFreshness::Stale},
        {"east wall turned", "Levels/Yard.json", R"("rotation": [0, 90, 0])", R"("rotation": [0, 80, 0])",
         NavDataFreshness::Stale},
        {"gate open at start", "Levels/Yard.json", R"("active": false)", R"("active": true)",
         NavDataFreshness::Stale},
        {"stage area", "Levels/Yard.json", R"("area": 1)", R"("area": 2)", NavDataFreshness::Stale},
        {"nested crate taller", "Props/Crate.json", R"("size": [1, 1, 1])", R"("size": [1, 1.5, 1])",
         NavDataFreshness::Stale},
        {"blocker moved (no NavSurface)", "Levels/Yard.json", R"("position": [3, 1, 5])",
         R"("position": [3, 1, 6])", NavDataFreshness::Fresh},
        {"comment reworded", "Levels/Yard.json", R"("comment": "A 20 x 20 m)", R"("comment": "A square 20 x 20 m)",
         NavDataFreshness::Fresh},
    };
    const std::vector<std::uint8_t> committed = ReadNavFile(LevelNavFile(root, kYard));
    ASSERT_FALSE(committed.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();  // a clean copy
        Edit(c.file, c.from, c.to);
        EXPECT_EQ(CheckNavData(committed, Hash(YardGeometry(root))), c.expected);
    }
}

TEST_F(YardCopy, MissingAndDamagedBakesAreToldApart) {
    const std::uint64_t hash = Hash(YardGeometry(root));
    const fs::path file = LevelNavFile(root, kYard);
    std::vector<std::uint8_t> bytes = ReadNavFile(file);
    bytes.back() ^= 0xFF;
    ASSERT_TRUE(WriteNavFile(file, bytes));
    EXPECT_EQ(CheckNavData(ReadNavFile(file), hash), NavDataFreshness::Unreadable);
    fs::remove(file);
    EXPECT_EQ(CheckNavData(ReadNavFile(file), hash), NavDataFreshness::Missing);
}

TEST(YardLevel, LevelStartLoadsTheBakeAndAgentsWalkThroughTheGap) {
    LevelWorld w(kFixture);
    Object* yard = w.world.Instantiate(kYard);
    const NavLoadResult loaded = w.nav->LoadLevelNavMesh(kYard);
    ASSERT_TRUE(loaded.ok()) << loaded.message;
    NavigationService& nav = *w.nav->service();

    // From the south half to the north half: round the divider's east end.
    const NavPath path = nav.FindPath({.start = {0, 0, -5}, .goal = {0, 0, 5}});
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    EXPECT_GT(path.length(), 17.0f);
    EXPECT_TRUE(std::any_of(path.corners.begin(), path.corners.end(), [](const Vec3& c) { return c.x > 5.5f; }));
    // The crate carves the floor, the unmarked blocker does not; the stage is area 1.
    EXPECT_FALSE(nav.FindNearestPoint({.position = {-5, 0, -5}, .maxDistance = 1.0f}).found());
    EXPECT_TRUE(nav.FindNearestPoint({.position = {3, 0, 5}, .maxDistance = 0.2f}).found());
    const NavSampleResult onStage =
        nav.FindNearestPoint({.position = {6, 0.3f, -6}, .maxDistance = 0.5f, .areaMask = 1u << 1});
    ASSERT_TRUE(onStage.found());
    EXPECT_EQ(onStage.area, 1);
    EXPECT_NEAR(onStage.position.y, 0.3f, 0.15f);

    // The guard was enabled before the mesh came: loading puts it on the mesh.
    auto* guard = yard->GetComponentInChildren<NavAgent>();
    ASSERT_NE(guard, nullptr);
    ASSERT_TRUE(guard->isOnNavMesh());
    ASSERT_TRUE(guard->SetGoal({0, 0, -5}));
    testing::RunSeconds(w.world, 12);
    const Vec3 at = guard->transform().position();
    EXPECT_LT(math::Distance(Vec3(at.x, 0, at.z), Vec3(0, 0, -5)), 0.1f);
}

}  // namespace
}  // namespace sw
