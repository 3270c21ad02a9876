// The procedural shape pictures: their sizes keep the rectangle's proportions for rings and
// rounded rectangles, and their coverage is where the shape is.
#include <gtest/gtest.h>

#include "platform/ui/shape_image.h"

namespace sw {
namespace {

// Coverage of texel (x, row), rows counted from the top [0..255].
int Alpha(const Image& img, int x, int row) { return img.rgba[(static_cast<size_t>(row) * img.width + x) * 4 + 3]; }

// The longer side becomes 256 texels and the shorter one scales with it: 400 by 100 gives 256 *
// 100 / 400 = 64. The 300 by 290 case works out at about 247.5 and must give 248. Circle and Arrow
// stay square whatever the rectangle, and a zero size must still give a usable picture.
TEST(ShapeImage, SizeFollowsTheAspectOfProportionalShapesOnly) {
    struct Case {
        UiShape shape;
        Vec2 size;
        IVec2 want;
    } cases[] = {
        {UiShape::Ring, {400, 100}, {256, 64}},
        {UiShape::RoundedRect, {100, 400}, {64, 256}},
        {UiShape::RoundedRect, {300, 290}, {256, 248}},
        {UiShape::RoundedRect, {10000, 1}, {256, 8}},  // the shorter side has a floor
        {UiShape::Ring, {0, 0}, {256, 256}},
        {UiShape::Circle, {400, 100}, {256, 256}},
        {UiShape::Arrow, {50, 20}, {256, 256}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeImageSize(c.shape, c.size), c.want) << static_cast<int>(c.shape) << " " << c.size.x;
}

// The band is 64 / 5 = 12.8 texels on all four sides, not scaled with the width. The probes sit 6
// texels in from each edge, inside the band, and 20 in, past it.
TEST(ShapeImage, RingIsOneFifthOfTheShorterSideThickOnEveryEdge) {
    const Image img = RasteriseShape(UiShape::Ring, {256, 64});  // thickness 12.8 texels
    // Reads the four bytes of the first texel: colour stays white even where alpha is 0.
    for (int c = 0; c < 4; ++c) EXPECT_EQ(img.rgba[c == 3 ? 3 : c], c == 3 ? 0 : 255) << "white, clear corner";
    EXPECT_EQ(Alpha(img, 128, 6), 255) << "top edge";
    EXPECT_EQ(Alpha(img, 128, 57), 255) << "bottom edge";
    EXPECT_EQ(Alpha(img, 6, 32), 255) << "left edge, as thick as the top";
    EXPECT_EQ(Alpha(img, 249, 32), 255) << "right edge";
    EXPECT_EQ(Alpha(img, 128, 20), 0) << "hole";
    EXPECT_EQ(Alpha(img, 20, 32), 0) << "hole near the short side";
    EXPECT_EQ(Alpha(img, 128, 32), 0) << "centre";
    // Row 12 covers 12 to 13 from the top, so the inner boundary at 12.8 cuts through it and
    // coverage must be partial.
    const int edge = Alpha(img, 128, 12);
    EXPECT_GT(edge, 0);
    EXPECT_LT(edge, 255) << "a soft inner edge";
}

// The corner circle is centred 16 texels in from both sides. The middle of texel (8, 8) lies about
// 10.6 from that centre, inside the radius, while (2, 2) lies about 19.1 away, outside it.
TEST(ShapeImage, RoundedRectangleCornersAreAQuarterOfTheShorterSide) {
    const Image img = RasteriseShape(UiShape::RoundedRect, {256, 64});  // radius 16 texels
    EXPECT_EQ(Alpha(img, 1, 1), 0);
    EXPECT_EQ(Alpha(img, 254, 62), 0);
    EXPECT_EQ(Alpha(img, 128, 0), 255) << "straight top edge";
    EXPECT_EQ(Alpha(img, 0, 32), 255) << "straight left edge";
    EXPECT_EQ(Alpha(img, 8, 8), 255) << "inside the round corner";
    EXPECT_EQ(Alpha(img, 2, 2), 0) << "outside it";
}

// The arrow's back spans the full height at the left, so (2, 2) is filled, while both corners on
// the tip side are clear. None fills its whole picture.
TEST(ShapeImage, CircleFillsAndArrowPointsAlongX) {
    const Image disc = RasteriseShape(UiShape::Circle, {256, 256});
    EXPECT_EQ(Alpha(disc, 128, 128), 255);
    EXPECT_EQ(Alpha(disc, 128, 1), 255) << "touches the top";
    EXPECT_EQ(Alpha(disc, 10, 10), 0);
    const Image arrow = RasteriseShape(UiShape::Arrow, {256, 256});
    EXPECT_EQ(Alpha(arrow, 2, 128), 255) << "the broad back on the left";
    EXPECT_EQ(Alpha(arrow, 2, 2), 255);
    EXPECT_EQ(Alpha(arrow, 200, 128), 255) << "towards the tip";
    EXPECT_EQ(Alpha(arrow, 250, 10), 0);
    EXPECT_EQ(Alpha(arrow, 250, 245), 0);
    const Image flat = RasteriseShape(UiShape::None, {4, 4});
    EXPECT_EQ(Alpha(flat, 0, 0), 255);
}

}  // namespace
}  // namespace sw
