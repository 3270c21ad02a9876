// Reading NavSurface colliders into bake input, on trees built in code: boxes and level
// geometry land in world space with their object's pose and scale, meshes keep their winding
// and area; inactive objects, disabled components, triggers and unmarked colliders stay out;
// authoring mistakes are reported with the object's path.

#include "platform/navigation/nav_surface.h"
#include "platform/navigation/nav_surface_geometry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/level_geometry.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/world.h"

#include <gtest/gtest.h>

#include <functional>

namespace sw {
namespace {

// Builds small object trees in a World, runs GatherNavGeometry on the Level object and checks the
// triangles, counts and problem texts that come back. The fixture tests share a level and helpers
// that add objects and marked colliders, then measure the result by looking up triangle corners in
// the gathered vertex list. Each tree is complete, with its collider fields set, before it is
// gathered. The table of mistakes does without the fixture, because each row needs a world of its
// own.
struct TriangleBox {
    // Starts inside out, so the first vertex sets both corners. An empty range would leave min at
    // +infinity and max at -infinity.
    Vec3 min{math::kInfinity}, max{-math::kInfinity};
};

// Bounds of triangles [first, first + count).
TriangleBox TriangleBounds(const NavGeometry& g, std::size_t first, std::size_t count) {
    TriangleBox b;
    // The range picks one collider's share of the list, so first + count must not pass the end of
    // g.triangles.
    for (std::size_t i = first; i < first + count; ++i)
        for (std::uint32_t v : {g.triangles[i].a, g.triangles[i].b, g.triangles[i].c}) {
            b.min = glm::min(b.min, g.vertices[v]);
            b.max = glm::max(b.max, g.vertices[v]);
        }
    return b;
}

// The 2 mm tolerance is wider than the gatherer's rounding, which moves a coordinate by at most
// half of 1/1024 m, about 0.5 mm.
void ExpectNear(const Vec3& a, const Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 2e-3f);
    EXPECT_NEAR(a.y, b.y, 2e-3f);
    EXPECT_NEAR(a.z, b.z, 2e-3f);
}

// Takes the y part of the cross product of two edges: positive when the winding makes the triangle
// face up, negative when it faces down. Its size is twice the area seen from above, so callers
// compare only the sign.
float UpOf(const NavGeometry& g, const NavTriangle& t) {
    const Vec3& a = g.vertices[t.a];
    return glm::cross(g.vertices[t.b] - a, g.vertices[t.c] - a).y;
}

class GatherTest : public ::testing::Test {
protected:
    // Without a parent the object goes under Level, which keeps it inside the tree that the tests
    // gather.
    Object* Make(const std::string& name, Object* parent = nullptr) {
        return world.CreateObject(name, parent ? &parent->transform() : &level->transform());
    }
    // Puts a NavSurface and a collider on the same object and returns the collider, so a test can
    // go on to set its fields. The surface is reached through GetComponent when a test needs to
    // change it.
    template <class T>
    T* Marked(Object* o, NavSurfaceKind kind = NavSurfaceKind::Obstacle) {
        o->AddComponent<NavSurface>()->kind = kind;
        return o->AddComponent<T>();
    }

    World world;  // no physics service: colliders only carry their authored fields
    // Must stay below world: members are initialised in order of declaration, and this one calls
    // into world.
    Object* level = world.CreateObject("Level");
};

TEST_F(GatherTest, BoxColliderLandsAtItsObjectsWorldPoseAndScale) {
    Object* group = Make("Group");
    group->transform().SetPosition({1, 0, 2});
    group->transform().SetRotation(math::FromEuler({0, 90, 0}));
    group->transform().SetLocalScale({2, 2, 2});
    Object* wall = Make("Wall", group);
    // The parent doubles the offset to (2, 0, 0), its quarter turn about y makes that (0, 0, -2),
    // and adding (1, 0, 2) gives (1, 0, 0).
    wall->transform().SetLocalPosition({1, 0, 0});  // (1, 0, 0) in the world: turned and doubled
    auto* box = Marked<BoxCollider>(wall);
    box->center = {0, 0.5f, 0};
    box->size = {2, 1, 0.5f};

    const NavSurfaceGeometry g = GatherNavGeometry(*level);

    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(g.ok()) << g.problems.front();
    EXPECT_EQ(g.surfaces, 1);
    EXPECT_FALSE(g.isLevel());  // obstacles only: nothing to bake
    // Six faces of two triangles each. This has to be an ASSERT, because the bounds below index
    // all twelve.
    ASSERT_EQ(g.geometry.triangles.size(), 12u);
    for (const NavTriangle& t : g.geometry.triangles) EXPECT_EQ(t.surface, NavSurfaceKind::Obstacle);
    // Centre (1, 1, 0), size (4, 2, 1) turned a quarter: 1 m across x, 4 m along z.
    const TriangleBox b = TriangleBounds(g.geometry, 0, 12);
    ExpectNear(b.min, {0.5f, 0, -2});
    ExpectNear(b.max, {1.5f, 2, 2});
}

TEST_F(GatherTest, LevelGeometryBoxesAndMeshFollowTheObjectAndKeepTheWindingAndArea) {
    Object* ground = Make("Ground");
    ground->transform().SetPosition({0, 1, 0});
    // Stretching y alone shows that scale is applied per axis and before the position: the box
    // centre goes to 0.5 · 2 + 1 = 2 and its height to 2, so it spans y from 1 to 3.
    ground->transform().SetLocalScale({1, 2, 1});
    auto* geo = Marked<LevelGeometry>(ground, NavSurfaceKind::Walkable);
    // The area is set once on the surface and is expected on the triangles of both the box and the
    // mesh.
    ground->GetComponent<NavSurface>()->area = 3;
    geo->boxes.push_back(LevelBox{{5, 0.5f, 0}, {1, 1, 1}});
    geo->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    // Both triangles wind to face up. For 0, 2, 1 the edges are (4, 0, 4) and (4, 0, 0), whose
    // cross product has y = 4 · 4 - 4 · 0 = 16.
    geo->indices = {0, 2, 1, 0, 3, 2};

    const NavSurfaceGeometry g = GatherNavGeometry(*level);

    ASSERT_TRUE(g.ok()) << g.problems.front();
    EXPECT_TRUE(g.isLevel());
    // Twelve from the box, then two from the mesh. The ranges below rely on the boxes coming
    // first.
    ASSERT_EQ(g.geometry.triangles.size(), 14u);
    for (const NavTriangle& t : g.geometry.triangles) {
        EXPECT_EQ(t.surface, NavSurfaceKind::Walkable);
        EXPECT_EQ(t.area, 3);
    }
    const TriangleBox box = TriangleBounds(g.geometry, 0, 12);  // centre (5, 2, 0), 2 m tall
    ExpectNear(box.min, {4.5f, 1, -0.5f});
    ExpectNear(box.max, {5.5f, 3, 0.5f});
    const TriangleBox mesh = TriangleBounds(g.geometry, 12, 2);
    ExpectNear(mesh.min, {-2, 1, -2});
    ExpectNear(mesh.max, {2, 1, 2});
    // Authored to face up (physics' convention), so walkable for the baker as well.
    EXPECT_GT(UpOf(g.geometry, g.geometry.triangles[12]), 0);
    EXPECT_GT(UpOf(g.geometry, g.geometry.triangles[13]), 0);
}

TEST_F(GatherTest, OnlyActiveObjectsEnabledSurfacesAndSolidMarkedCollidersCount) {
    Object* closed = Make("ClosedGate");
    // Marked like a valid obstacle, so being inactive is the one thing that keeps it out.
    Marked<BoxCollider>(closed);
    closed->SetActive(false);
    Object* unmarked = Make("Blocker");
    unmarked->AddComponent<BoxCollider>();
    Object* switchedOff = Make("SwitchedOff");
    Marked<BoxCollider>(switchedOff);
    // Switches off the surface component alone; the object and its box stay active.
    switchedOff->GetComponent<NavSurface>()->SetEnabled(false);
    Object* mixed = Make("Mixed");  // a disabled box and a trigger beside the level geometry
    Marked<LevelGeometry>(mixed)->boxes.push_back(LevelBox{});
    mixed->AddComponent<BoxCollider>()->SetEnabled(false);
    mixed->AddComponent<BoxCollider>()->isTrigger = true;
    // The parent contributes geometry, so this shows that a child's own inactive state is enough
    // to leave it out.
    Object* inactiveChild = Make("Hidden", mixed);
    Marked<BoxCollider>(inactiveChild);
    inactiveChild->SetActive(false);

    const NavSurfaceGeometry g = GatherNavGeometry(*level);

    // Leaving these out is not a mistake. Even the trigger on Mixed goes unreported, because a
    // usable collider sits beside it.
    ASSERT_TRUE(g.ok()) << g.problems.front();
    EXPECT_EQ(g.surfaces, 1);
    // The count matters more than the bounds here: the objects all sit at the origin, where an
    // extra box could hide inside the expected one.
    EXPECT_EQ(g.geometry.triangles.size(), 12u);  // the level geometry's one box
    const TriangleBox b = TriangleBounds(g.geometry, 0, 12);
    ExpectNear(b.min, {-0.5f, -0.5f, -0.5f});
    ExpectNear(b.max, {0.5f, 0.5f, 0.5f});
}

TEST_F(GatherTest, VerticesAreRoundedToAMillimetreGrid) {
    Object* wall = Make("Wall");
    // Neither value lies on the grid: 0.1 m is 102.4 steps of 1/1024 m and 1/3 m is about 341.33.
    wall->transform().SetPosition({0.1f, 0, 1.0f / 3.0f});
    Marked<BoxCollider>(wall)->size = {1.0f / 7.0f, 1, 1};
    const NavSurfaceGeometry g = GatherNavGeometry(*level);
    // Keeps the loop below from passing on an empty list.
    ASSERT_FALSE(g.geometry.vertices.empty());
    // Multiplying by a power of two is exact in floating point, so a coordinate on the grid gives
    // a whole number and can be compared without a tolerance.
    for (const Vec3& v : g.geometry.vertices)
        for (float c : {v.x, v.y, v.z}) EXPECT_EQ(c * 1024.0f, std::round(c * 1024.0f)) << c;
}

// One row of the table. Its build function must make a tree with a single mistake, since the loop
// expects exactly one problem.
struct MistakeCase {
    const char* what;
    std::function<void(World&, Object& level)> build;
    const char* path;     // of the object the problem names, below Level
    const char* message;  // part of the problem
};

TEST(GatherMistakes, AreReportedWithTheObjectsPath) {
    const MistakeCase cases[] = {
        {"a surface without colliders",
         [](World& w, Object& l) { w.CreateObject("Lonely", &l.transform())->AddComponent<NavSurface>(); },
         "Level/Lonely", "without a BoxCollider or LevelGeometry"},
        {"a surface on a trigger",
         [](World& w, Object& l) {
             Object* o = w.CreateObject("Volume", &l.transform());
             o->AddComponent<NavSurface>();
             // The only collider on the object, so nothing usable is left and the surface is
             // reported, unlike a trigger beside solid geometry.
             o->AddComponent<BoxCollider>()->isTrigger = true;
         },
         "Level/Volume", "trigger colliders only"},
        {"a sphere",
         [](World& w, Object& l) {
             Object* o = w.CreateObject("Ball", &l.transform());
             o->AddComponent<NavSurface>();
             o->AddComponent<SphereCollider>();
         },
         "Level/Ball", "only BoxCollider and LevelGeometry"},
        {"a box moved by a body above it",
         [](World& w, Object& l) {
             Object* cart = w.CreateObject("Cart", &l.transform());
             // A kinematic body counts too, and it sits on the parent: the search has to look
             // above the object that holds the surface.
             cart->AddComponent<Rigidbody>()->isKinematic = true;
             Object* o = w.CreateObject("Bed", &cart->transform());
             o->AddComponent<NavSurface>();
             o->AddComponent<BoxCollider>();
         },
         "Level/Cart/Bed", "moves with the Rigidbody on Level/Cart"},
        {"an area out of range",
         [](World& w, Object& l) {
             Object* o = w.CreateObject("Tagged", &l.transform());
             // The first value past the top of the range.
             o->AddComponent<NavSurface>()->area = 16;
             o->AddComponent<BoxCollider>();
         },
         "Level/Tagged", "area 16 is not in 0..15"},
        {"a mesh index past the vertices",
         [](World& w, Object& l) {
             Object* o = w.CreateObject("Mesh", &l.transform());
             o->AddComponent<NavSurface>();
             auto* g = o->AddComponent<LevelGeometry>();
             g->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
             // Three vertices allow indices 0 to 2. The count is a full triangle, so the range
             // check alone is tested.
             g->indices = {0, 2, 5};
         },
         "Level/Mesh", "index 5 is out of range"},
        {"a mesh with a partial triangle",
         [](World& w, Object& l) {
             Object* o = w.CreateObject("Mesh", &l.transform());
             o->AddComponent<NavSurface>();
             auto* g = o->AddComponent<LevelGeometry>();
             g->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
             // Both indices are in range, which leaves the count as the only mistake.
             g->indices = {0, 2};
         },
         "Level/Mesh", "not a multiple of three"},
    };
    for (const MistakeCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world per row keeps one row's mistake from showing up in the next.
        World world;
        Object* level = world.CreateObject("Level");
        c.build(world, *level);
        const NavSurfaceGeometry g = GatherNavGeometry(*level);
        ASSERT_EQ(g.problems.size(), 1u);
        // rfind from position 0 can match only at the start, which makes this a prefix test. The
        // added colon stops a parent's path from matching a longer one.
        EXPECT_EQ(g.problems[0].rfind(std::string(c.path) + ": ", 0), 0u) << g.problems[0];
        EXPECT_NE(g.problems[0].find(c.message), std::string::npos) << g.problems[0];
    }
}

}  // namespace
}  // namespace sw
