// The navbake description reader: a full description gives the geometry and settings it
// says, and every kind of mistake is reported with the JSON pointer of the bad member.

#include "nav_bake_json.h"

#include <gtest/gtest.h>

namespace sw {
namespace {

// Feeds JSON text to ParseNavBakeDescription and inspects the one value it returns, which carries
// settings, geometry and error fields together. ok() decides which part is read: after success the
// settings and triangles, after failure errorPointer and error. The tests keep no parser or result
// between calls, so cases can be added or reordered freely.
TEST(NavBakeDescription, FullDescriptionGivesItsGeometryAndSettings) {
    const NavBakeDescription d = ParseNavBakeDescription(R"({
        "settings": { "agentRadius": 0.3, "cellSize": 0.1 },
        "boxes": [ { "center": [0, -0.5, 0], "size": [10, 1, 10] },
                   { "center": [0, 1, 0], "size": [1, 2, 1], "rotation": [0, 45, 0],
                     "surface": "obstacle" } ],
        "triangles": [ { "vertices": [[0, 0, 0], [0, 0, 1], [1, 0, 0]], "area": 2 } ] })");
    ASSERT_TRUE(d.ok()) << d.errorPointer << ": " << d.error;
    EXPECT_EQ(d.settings.agentRadius, 0.3f);
    EXPECT_EQ(d.settings.cellSize, 0.1f);
    // agentHeight is absent from the JSON, so it must keep the default of NavBakeSettings.
    EXPECT_EQ(d.settings.agentHeight, NavBakeSettings{}.agentHeight);
    // A box gives 12 triangles and geometry keeps the input order: the floor is 0 to 11, the
    // obstacle 12 to 23, the loose triangle 24.
    ASSERT_EQ(d.geometry.triangles.size(), 12u + 12u + 1u);
    EXPECT_EQ(d.geometry.triangles[0].surface, NavSurfaceKind::Walkable);
    EXPECT_EQ(d.geometry.triangles[12].surface, NavSurfaceKind::Obstacle);
    EXPECT_EQ(d.geometry.triangles[24].area, 2);
    // The obstacle is turned 45° about y: its corners lie on the axes, ~0.71 m out.
    float maxX = 0;
    // Vertices 24 to 47 belong to the obstacle. Starting earlier would take in the floor's corners
    // at x = 5, going on would reach the loose triangle's x = 1.
    for (std::size_t i = 24; i < 48; ++i) maxX = std::max(maxX, d.geometry.vertices[i].x);
    EXPECT_NEAR(maxX, 0.7071f, 1e-3f);
}

TEST(NavBakeDescription, MistakesNameTheBadMember) {
    struct Case { const char* json; const char* pointer; };
    // A missing member is reported at the object that lacks it, as with the box without a center.
    // An empty pointer means the document as a whole.
    const Case cases[] = {
        {"[1, 2]", ""},
        {R"({"boxes": {}})", "/boxes"},
        {R"({"boxes": [{"size": [1, 1, 1]}]})", "/boxes/0"},
        {R"({"boxes": [{"center": [0, 0], "size": [1, 1, 1]}]})", "/boxes/0/center"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, 0, 1]}]})", "/boxes/0/size"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, 1, 1], "surface": "lava"}]})", "/boxes/0/surface"},
        {R"({"boxes": [{"center": [0, 0, 0], "size": [1, 1, 1], "area": 16}]})", "/boxes/0/area"},
        {R"({"triangles": [{"vertices": [[0, 0, 0], [1, 0, 0]]}]})", "/triangles/0/vertices"},
        {R"({"triangles": [{"vertices": [[0, 0, 0], [1, 0, 0], [0, "a", 1]]}]})", "/triangles/0/vertices/2"},
        {R"({"settings": {"agentRadius": "big"}, "boxes": []})", "/settings/agentRadius"},
        {R"({"boxes": []})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const NavBakeDescription d = ParseNavBakeDescription(c.json);
        EXPECT_FALSE(d.ok());
        EXPECT_EQ(d.errorPointer, c.pointer);
        EXPECT_FALSE(d.error.empty());
    }
    EXPECT_EQ(ParseNavBakeDescription("{ not json").error, "not valid JSON");
}

}  // namespace
}  // namespace sw
