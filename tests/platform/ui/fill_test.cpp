// Image fills: horizontal and vertical fills cut the rectangle and its texture from their
// origin; radial fills sweep a sector about the centre through the corners they pass, in
// the rectangle's own proportions. Checked as geometry and as what the image draws.

#include "platform/ui/fill_geometry.h"
#include "ui_fixture.h"

namespace sw::testing {
namespace {

// Vertex positions of a fan in the unit square [-1, 1]² scaled to a rect.
std::vector<Vec2> Positions(const std::vector<UiVertex>& fan) {
    std::vector<Vec2> out;
    for (const UiVertex& v : fan) out.push_back(v.position);
    return out;
}

void ExpectPoints(const std::vector<Vec2>& actual, const std::vector<Vec2>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(actual[i], expected[i], 1e-4f);
    }
}

const FillRect kSquare{{-1, -1}, {1, 1}, {0, 0}, {1, 1}};

TEST(RadialFillTest, SweepsFromTheOriginThroughTheCornersItPasses) {
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        std::vector<Vec2> fan;  // hub first
    };
    const Case cases[] = {
        {FillOrigin::Top, true, 0.125f, {{0, 0}, {0, 1}, {1, 1}}},
        {FillOrigin::Top, true, 0.25f, {{0, 0}, {0, 1}, {1, 1}, {1, 0}}},
        {FillOrigin::Top, true, 0.5f, {{0, 0}, {0, 1}, {1, 1}, {1, -1}, {0, -1}}},
        {FillOrigin::Top, false, 0.25f, {{0, 0}, {0, 1}, {-1, 1}, {-1, 0}}},
        {FillOrigin::Bottom, true, 0.375f, {{0, 0}, {0, -1}, {-1, -1}, {-1, 1}}},  // ends on a corner
        {FillOrigin::Right, false, 0.0625f, {{0, 0}, {1, 0}, {1, 0.41421f}}},  // 22.5° up the right edge
        {FillOrigin::Left, true, 1.0f, {{0, 0}, {-1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 0}}},
        {FillOrigin::Top, true, 7.0f, {{0, 0}, {0, 1}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}, {0, 1}}},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.origin) << (c.clockwise ? " cw " : " ccw ") << c.amount);
        ExpectPoints(Positions(RadialFill(kSquare, c.origin, c.clockwise, c.amount)), c.fan);
    }
    EXPECT_TRUE(RadialFill(kSquare, FillOrigin::Top, true, 0.0f).empty());
    EXPECT_TRUE(RadialFill(kSquare, FillOrigin::Top, true, -0.5f).empty());
}

TEST(RadialFillTest, FollowsTheRectanglesProportionsAndTexture) {
    const FillRect wide{{0, 0}, {400, 100}, {0, 0}, {1, 1}};
    const std::vector<UiVertex> fan = RadialFill(wide, FillOrigin::Top, true, 0.25f);
    ExpectPoints(Positions(fan), {{200, 50}, {200, 100}, {400, 100}, {400, 50}});
    ExpectNear(fan[0].uv, {0.5f, 0.5f});
    ExpectNear(fan[2].uv, {1, 1});
    ExpectNear(fan[3].uv, {1, 0.5f});
}

TEST(LinearFillTest, CutsFromTheOrigin) {
    const FillRect r{{0, 0}, {200, 100}, {0, 0}, {1, 1}};
    struct Case {
        FillMethod method;
        FillOrigin origin;
        Vec2 min, max, uvMin, uvMax;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, {0, 0}, {50, 100}, {0, 0}, {0.25f, 1}},
        {FillMethod::Horizontal, FillOrigin::Bottom, {0, 0}, {50, 100}, {0, 0}, {0.25f, 1}},  // Bottom counts as Left
        {FillMethod::Horizontal, FillOrigin::Right, {150, 0}, {200, 100}, {0.75f, 0}, {1, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, {0, 0}, {200, 25}, {0, 0}, {1, 0.25f}},
        {FillMethod::Vertical, FillOrigin::Top, {0, 75}, {200, 100}, {0, 0.75f}, {1, 1}},
        {FillMethod::None, FillOrigin::Top, {0, 0}, {200, 100}, {0, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin));
        const FillRect f = LinearFill(r, c.method, c.origin, 0.25f);
        ExpectNear(f.min, c.min);
        ExpectNear(f.max, c.max);
        ExpectNear(f.uvMin, c.uvMin);
        ExpectNear(f.uvMax, c.uvMax);
    }
}

class FilledImageTest : public UiFixture {};

TEST_F(FilledImageTest, RadialImageDrawsAFanInScreenPoints) {
    Canvas* canvas = MakeCanvas();
    UiRect* ring = MakeRect(&canvas->object(), "Ring", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
    ring->SetLocalAngle(90);  // turned: the fill's start turns with it
    UiImage* img = ring->object().AddComponent<UiImage>();
    img->fillMethod = FillMethod::Radial;
    img->fillOrigin = FillOrigin::Top;
    img->fillAmount = 0.25f;
    img->shape = UiShape::Ring;
    ui->SetScreenSize({540, 960});
    Frame();
    ASSERT_EQ(painter.fans().size(), 1u);
    EXPECT_TRUE(painter.quads().empty());
    EXPECT_EQ(painter.fans()[0].shape, UiShape::Ring);
    // Local top (0, 100) turned 90° is screen left, and clockwise goes on up from there;
    // half size at this window.
    ExpectPoints(Positions(painter.fans()[0].vertices), {{270, 480}, {220, 480}, {220, 530}, {270, 530}});

    img->fillAmount = 0;
    Frame();
    EXPECT_TRUE(painter.fans().empty());
}

TEST_F(FilledImageTest, HorizontalFillShrinksTheQuadButKeepsThePivot) {
    Canvas* canvas = MakeCanvas();
    UiRect* bar = MakeRect(&canvas->object(), "Bar", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 50});
    UiImage* img = bar->object().AddComponent<UiImage>();
    img->fillMethod = FillMethod::Horizontal;
    img->fillAmount = 0.5f;
    Frame();
    ASSERT_EQ(painter.quads().size(), 1u);
    const UiQuad& q = painter.quads()[0];
    ExpectNear(q.min, {340, 935});
    ExpectNear(q.max, {540, 985});
    ExpectNear(q.uvMax, {0.5f, 1});
    ExpectNear(q.pivot, {540, 960});
}

}  // namespace
}  // namespace sw::testing
