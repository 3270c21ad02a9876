// Layout of widgets on screen canvases: the canvas scales from the 1080 × 1920 reference
// to the window, anchors tie rectangles to their parents, the pivot is what sits at the
// anchored position and what turns and scales, and screen positions read and write in
// window pixels. Each case runs at two window sizes (or more) and checks pixels.

#include "ui_fixture.h"

namespace sw::testing {
namespace {

// Widgets are built with the fixture's MakeCanvas and MakeRect, and most cases then set a window
// size and check the result in two ways. Positions and corners are read straight from the UiRect,
// which needs no frame, while quads and texts exist in the recording painter only after Frame().
// The painter's lists describe the latest frame, so a count of 1 after a second Frame() still
// means one quad.
class LayoutTest : public UiFixture {};

// The two window ratios are blended as a geometric mean weighted by match, not as an average. For
// 1920 × 1080 they are 1.7778 and 0.5625, whose product is 1, so match 0.5 gives 1.0 where an
// average would give 1.17. Match 0 takes the width ratio alone and match 1 the height ratio.
TEST_F(LayoutTest, CanvasScaleFollowsWindowAndMatch) {
    struct Case {
        Vec2 window;
        float match;
        float scale;
    };
    const Case cases[] = {
        {{1080, 1920}, 0.5f, 1.0f},  {{540, 960}, 0.5f, 0.5f},    {{540, 960}, 0.0f, 0.5f},
        {{1920, 1080}, 0.0f, 1.7778f}, {{1920, 1080}, 1.0f, 0.5625f}, {{1920, 1080}, 0.5f, 1.0f},
        {{720, 1920}, 0.5f, 0.8165f},  // sqrt(720/1080 × 1)
    };
    // One canvas serves the whole table, because ScaleFactor gets the window as an argument and
    // needs neither SetScreenSize nor a frame.
    Canvas* canvas = MakeCanvas();
    for (const Case& c : cases) {
        canvas->match = c.match;
        EXPECT_NEAR(canvas->ScaleFactor(c.window), c.scale, 1e-3f) << c.window.x << "x" << c.window.y << " match " << c.match;
    }
}

TEST_F(LayoutTest, ExpandKeepsTheWholeReferenceOnScreenAtEveryAspect) {
    Canvas* canvas = MakeCanvas();
    canvas->scaleMode = CanvasScale::Expand;
    canvas->match = 1.0f;  // not read by Expand
    // A box the size of the reference, centred: it must fit and touch two edges.
    UiRect* frame = MakeRect(&canvas->object(), "Reference", {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1920});
    struct Case {
        Vec2 window;
        float scale;
        Vec2 units;  // the canvas's size [canvas units]
    };
    const Case cases[] = {
        {{1080, 1920}, 1.0f, {1080, 1920}},
        {{540, 960}, 0.5f, {1080, 1920}},
        {{432, 960}, 0.4f, {1080, 2400}},       // 20:9, taller than the reference
        {{768, 1024}, 0.5333f, {1440, 1920}},   // 4:3, wider
        {{1920, 1080}, 0.5625f, {3413.3f, 1920}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        EXPECT_NEAR(canvas->ScaleFactor(c.window), c.scale, 1e-3f);
        ui->SetScreenSize(c.window);
        UiFrame root;
        ASSERT_TRUE(ui::FrameOf(canvas->object(), root));
        EXPECT_NEAR(root.size().x, c.units.x, 0.5f);
        EXPECT_NEAR(root.size().y, c.units.y, 0.5f);
        const auto corners = frame->screenCorners();
        EXPECT_GE(corners[0].x, -1e-3f);
        EXPECT_GE(corners[0].y, -1e-3f);
        EXPECT_LE(corners[2].x, c.window.x + 1e-3f);
        EXPECT_LE(corners[2].y, c.window.y + 1e-3f);
        // It touches the window along the tighter side.
        const bool byWidth = c.window.x / 1080 <= c.window.y / 1920;
        if (byWidth) EXPECT_NEAR(corners[2].x - corners[0].x, c.window.x, 1e-2f);
        else EXPECT_NEAR(corners[2].y - corners[0].y, c.window.y, 1e-2f);
    }
}

TEST_F(LayoutTest, CentredWidgetScalesWithWindow) {
    Canvas* canvas = MakeCanvas();
    // The offset is in canvas units with y up: (540, 960) + (100, -50) is (640, 910), and the 200
    // × 100 box reaches 100 and 50 to either side of that.
    UiRect* r = MakeRect(&canvas->object(), "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {100, -50});
    r->object().AddComponent<UiImage>();

    ui->SetScreenSize({1080, 1920});
    Frame();
    ExpectNear(r->screenPosition(), {640, 910});
    ASSERT_EQ(painter.quads().size(), 1u);
    ExpectNear(painter.quads()[0].min, {540, 860});
    ExpectNear(painter.quads()[0].max, {740, 960});

    // At half the reference size the scale is 0.5, so offset and size halve along with the centre:
    // 270 + 50 = 320 and 480 - 25 = 455.
    ui->SetScreenSize({540, 960});
    Frame();
    ExpectNear(r->screenPosition(), {320, 455});
    ASSERT_EQ(painter.quads().size(), 1u);
    ExpectNear(painter.quads()[0].min, {270, 430});
    ExpectNear(painter.quads()[0].max, {370, 480});
    EXPECT_FLOAT_EQ(painter.canvases()[0].scaleFactor, 0.5f);
}

TEST_F(LayoutTest, CornerAnchorsAndStretchFollowTheWindowEdges) {
    Canvas* canvas = MakeCanvas();
    // A badge in the top-right corner, 10 units in from both edges.
    UiRect* badge = MakeRect(&canvas->object(), "Badge", {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1, 1});
    // A panel stretched over the whole canvas with a 20-unit margin.
    UiRect* panel = MakeRect(&canvas->object(), "Panel", {0, 0}, {1, 1}, {-40, -40});

    // With pivot (1, 1) the badge's position is its top-right corner, so at scale 0.5 the 10-unit
    // inset gives 540 - 5 = 535. The panel's negative size shrinks the stretched span: 1080 - 40 =
    // 1040 units, centred, runs from 20 to 1060.
    struct Case {
        Vec2 window;
        Vec2 badgeCorner;           // the badge's top-right corner
        Vec2 panelMin, panelMax;    // the panel's corners
    };
    const Case cases[] = {
        {{1080, 1920}, {1070, 1910}, {20, 20}, {1060, 1900}},
        {{540, 960}, {535, 955}, {10, 10}, {530, 950}},
        // Landscape: scale 1 at match 0.5, the canvas is 1920 × 1080 units.
        {{1920, 1080}, {1910, 1070}, {20, 20}, {1900, 1060}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.window.x << "x" << c.window.y);
        // No Frame() follows, so the reads below must reflect the new window size at once.
        ui->SetScreenSize(c.window);
        ExpectNear(badge->screenPosition(), c.badgeCorner);
        // Corner 0 is the bottom-left and corner 2 the top-right.
        ExpectNear(badge->screenCorners()[2], c.badgeCorner);
        ExpectNear(panel->screenCorners()[0], c.panelMin);
        ExpectNear(panel->screenCorners()[2], c.panelMax);
    }
}

TEST_F(LayoutTest, RotationAndScaleTurnAboutThePivot) {
    Canvas* canvas = MakeCanvas();
    // The pivot (0, 0.5) pins the middle of the arm's left edge to the canvas centre, so turning
    // and scaling swing the far end around that point. The hand is anchored to that far end and
    // has no angle or scale of its own.
    UiRect* arm = MakeRect(&canvas->object(), "Arm", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20}, {0, 0}, {0, 0.5f});
    UiRect* hand = MakeRect(&arm->object(), "Hand", {1, 0.5f}, {1, 0.5f}, {40, 40});
    arm->SetLocalAngle(90);  // counter-clockwise: the arm points up
    arm->transform().SetLocalScale({2, 2, 1});
    hand->object().AddComponent<UiImage>();

    for (Vec2 window : {Vec2{1080, 1920}, Vec2{540, 960}}) {
        SCOPED_TRACE(window.x);
        ui->SetScreenSize(window);
        Frame();
        // Both windows keep the reference's 9:16 shape, so the width ratio alone is the canvas
        // scale.
        const float s = window.x / 1080;
        const Vec2 centre = window * 0.5f;
        // The hand sits at the arm's far end: 200 units × scale 2, turned up.
        ExpectNear(hand->screenPosition(), centre + Vec2{0, 400 * s});
        ASSERT_EQ(painter.quads().size(), 1u);
        const UiQuad& q = painter.quads()[0];
        // Angle and size both come from the arm: the hand inherits its 90 degrees, and its 40
        // units become 40 × 2 × s pixels.
        EXPECT_NEAR(q.rotation, 90, 1e-3f);
        ExpectNear(q.pivot, centre + Vec2{0, 400 * s});
        ExpectNear(q.max - q.min, Vec2{80 * s, 80 * s});
        EXPECT_NEAR(arm->localAngle(), 90, 1e-3f);
    }
}

TEST_F(LayoutTest, ScreenPositionWritesLandWhereTheyAreRead) {
    Canvas* canvas = MakeCanvas();
    // The turned and scaled parent, together with the indicator's off-centre anchors, means a
    // write has to undo rotation, scale and anchor offset before it can store a position.
    UiRect* holder = MakeRect(&canvas->object(), "Holder", {0, 0}, {0, 0}, {300, 300}, {300, 500});
    holder->SetLocalAngle(30);
    holder->transform().SetLocalScale({1.5f, 1.5f, 1});
    UiRect* indicator = MakeRect(&holder->object(), "Indicator", {0.2f, 0.8f}, {0.2f, 0.8f}, {50, 50});
    indicator->object().AddComponent<UiImage>();

    // The canvas scales are 1, 0.5 and 1; the landscape window changes the canvas's shape without
    // changing its scale.
    for (Vec2 window : {Vec2{1080, 1920}, Vec2{540, 960}, Vec2{1920, 1080}}) {
        SCOPED_TRACE(window.x);
        ui->SetScreenSize(window);
        // The targets are the window's bottom-left corner, a point between pixels and a point one
        // pixel in from the top-right corner.
        for (Vec2 target : {Vec2{0, 0}, Vec2{123.5f, 456.25f}, window - Vec2{1, 1}}) {
            indicator->SetScreenPosition(target);
            // The value is read back before a frame runs, then checked again in the drawn quad, so
            // getter and painter have to agree. The tolerance leaves room for float rounding
            // through the turned parent.
            ExpectNear(indicator->screenPosition(), target, 1e-2f);
            Frame();
            ASSERT_EQ(painter.quads().size(), 1u);
            ExpectNear(painter.quads()[0].pivot, target, 1e-2f);
        }
    }
}

TEST_F(LayoutTest, ObjectWithoutRectFillsItsParent) {
    Canvas* canvas = MakeCanvas();
    UiRect* box = MakeRect(&canvas->object(), "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100});
    // The group has no UiRect, so its image takes the box's rectangle: 540 ± 100 by 960 ± 50.
    Object* group = world.CreateObject("Group", &box->transform());
    group->AddComponent<UiImage>();
    Frame();
    ASSERT_EQ(painter.quads().size(), 1u);
    ExpectNear(painter.quads()[0].min, {440, 910});
    ExpectNear(painter.quads()[0].max, {640, 1010});
}

TEST_F(LayoutTest, LabelLinesAlignInTheirRectangleAtEveryWindowSize) {
    Canvas* canvas = MakeCanvas();
    UiRect* r = MakeRect(&canvas->object(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 200});
    TextLabel* label = r->object().AddComponent<TextLabel>();
    label->fontSize = 40;
    label->text = "Hello\nLEVEL 3";

    // Two 40-unit lines make an 80-unit block. In the middle it spans 920 to 1000, so the first
    // line's bottom is at 960 and the second's at 920. Each line is aligned by its own width:
    // centred, "Hello" starts at 540 - 50 = 490 and "LEVEL 3" at 540 - 70 = 470.
    struct Case {
        UiAlign align;
        UiVAlign vertical;
        Vec2 first;   // bottom-left of "Hello" at the reference size
        Vec2 second;  // bottom-left of "LEVEL 3"
    };
    // The recording painter measures half the line height per character: "Hello" is 100
    // units wide at size 40, "LEVEL 3" 140. The rectangle spans 340..740 × 860..1060.
    const Case cases[] = {
        {UiAlign::Center, UiVAlign::Middle, {490, 960}, {470, 920}},
        {UiAlign::Left, UiVAlign::Top, {340, 1020}, {340, 980}},
        {UiAlign::Right, UiVAlign::Bottom, {640, 900}, {600, 860}},
    };
    for (const Case& c : cases) {
        label->align = c.align;
        label->verticalAlign = c.vertical;
        for (float s : {1.0f, 0.5f}) {
            SCOPED_TRACE(::testing::Message() << static_cast<int>(c.align) << " at scale " << s);
            ui->SetScreenSize(Vec2{1080, 1920} * s);
            Frame();
            ASSERT_EQ(painter.texts().size(), 2u);
            EXPECT_EQ(painter.texts()[0].text, "Hello");
            ExpectNear(painter.texts()[0].position, c.first * s);
            ExpectNear(painter.texts()[1].position, c.second * s);
            EXPECT_FLOAT_EQ(painter.texts()[0].size, 40 * s);
        }
    }
}

TEST_F(LayoutTest, ShrinkToFitDrawsTextInsideItsRectangleDownToTheFloor) {
    Canvas* canvas = MakeCanvas();
    // 200 × 60 units at the centre: 440..640 × 930..990 at the reference size.
    UiRect* r = MakeRect(&canvas->object(), "Count", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 60});
    TextLabel* label = r->object().AddComponent<TextLabel>();
    label->fontSize = 40;
    label->minFontSize = 10;

    struct Case {
        const char* text;
        bool shrink;
        float minFontSize;
        float size;   // the base run's drawn line height [units at the reference]
        float width;  // the text box's width
    };
    // The recording painter measures half the line height per character.
    const Case cases[] = {
        {"12345", true, 10, 40, 100},                // fits as it is: untouched
        {"1234567890", false, 10, 40, 200},          // exactly as wide as its rectangle
        {"12345678901234567890", false, 10, 40, 400},  // runs over without shrinking
        {"12345678901234567890", true, 10, 20, 200},   // shrunk to the width
        {"12345678901234567890", true, 30, 30, 300},   // not below the floor: runs over
        {"12\n34\n56", true, 10, 20, 20},             // three lines shrunk to the height
        {"1<size=80>2</size>", true, 10, 30, 45},       // a tall run shrinks all alike to 60 high
    };
    for (const Case& c : cases) {
        for (float s : {1.0f, 0.4f}) {
            SCOPED_TRACE(::testing::Message() << c.text << " at scale " << s);
            label->text = c.text;
            label->shrinkToFit = c.shrink;
            label->minFontSize = c.minFontSize;
            ui->SetScreenSize(Vec2{1080, 1920} * s);
            Frame();
            ASSERT_FALSE(painter.texts().empty());
            EXPECT_NEAR(painter.texts()[0].size, c.size * s, 1e-3f);
            const UiTextBounds b = ui->TextBounds(*label);
            ASSERT_TRUE(b.drawn);
            EXPECT_NEAR(b.max.x - b.min.x, c.width * s, 1e-3f);
            // The box is what was drawn: it starts at the first run and holds every run.
            EXPECT_NEAR(b.min.x, painter.texts()[0].position.x, 1e-3f);
            for (const UiText& t : painter.texts()) {
                EXPECT_GE(t.position.y, b.min.y - 1e-3f);
                EXPECT_LE(t.position.y + t.size, b.max.y + 1e-3f);
            }
            const auto corners = r->screenCorners();
            const bool fits = c.width <= 200 + 1e-3f;
            EXPECT_EQ(b.min.x >= corners[0].x - 1e-3f && b.max.x <= corners[2].x + 1e-3f, fits);
            EXPECT_GE(b.min.y, corners[0].y - 1e-3f);
            EXPECT_LE(b.max.y, corners[2].y + 1e-3f);
        }
    }
}

TEST_F(LayoutTest, TextBoundsAreEmptyForNothingDrawnAndTurnWithTheLabel) {
    Canvas* canvas = MakeCanvas();
    UiRect* r = MakeRect(&canvas->object(), "Message", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 100});
    TextLabel* label = r->object().AddComponent<TextLabel>();
    label->fontSize = 40;
    EXPECT_FALSE(ui->TextBounds(*label).drawn);  // no text
    label->text = "ABCD";                          // 80 × 40 at the centre
    r->SetLocalAngle(90);
    const UiTextBounds b = ui->TextBounds(*label);
    ASSERT_TRUE(b.drawn);
    ExpectNear(b.min, {520, 920});
    ExpectNear(b.max, {560, 1000});
    r->object().SetActive(false);
    EXPECT_FALSE(ui->TextBounds(*label).drawn);
}

TEST_F(LayoutTest, InactiveWidgetsAndDisabledCanvasesAreNotDrawn) {
    Canvas* canvas = MakeCanvas();
    UiRect* a = MakeRect(&canvas->object(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    UiRect* b = MakeRect(&a->object(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10});
    a->object().AddComponent<UiImage>();
    b->object().AddComponent<UiImage>();
    Frame();
    EXPECT_EQ(painter.quads().size(), 2u);

    // B stays active itself but is skipped because its parent is not.
    a->object().SetActive(false);  // takes its child along
    Frame();
    EXPECT_EQ(painter.quads().size(), 0u);

    a->object().SetActive(true);
    // This disables one component and not its object, so A's quad remains.
    b->object().GetComponent<UiImage>()->SetEnabled(false);
    Frame();
    EXPECT_EQ(painter.quads().size(), 1u);

    // A disabled canvas is left out completely: the painter is not even told of the canvas.
    canvas->SetEnabled(false);
    Frame();
    EXPECT_EQ(painter.canvases().size(), 0u);
}

TEST_F(LayoutTest, WorldCanvasDrawsInCanvasUnitsBeforeScreenCanvases) {
    Canvas* screen = MakeCanvas("Hud", 5);
    MakeRect(&screen->object(), "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10})->object().AddComponent<UiImage>();
    // This canvas is created after the Hud and still has to be drawn first, so creation order does
    // not decide.
    Canvas* bar = MakeCanvas("HpBar");
    bar->space = CanvasSpace::World;
    bar->worldSize = {200, 20};
    bar->transform().SetPosition({1, 2, 3});
    bar->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    UiRect* fill = MakeRect(&bar->object(), "Fill", {0, 0}, {1, 1}, {0, 0});
    fill->object().AddComponent<UiImage>();

    ui->SetScreenSize({540, 960});
    Frame();
    ASSERT_EQ(painter.canvases().size(), 2u);
    EXPECT_EQ(painter.canvases()[0].name, "HpBar");
    EXPECT_EQ(painter.canvases()[0].space, CanvasSpace::World);
    // The w of 1 lets the translation apply: 100 × 0.01 + 1 = 2 and 10 × 0.01 + 2 = 2.1.
    const Vec4 corner = painter.canvases()[0].canvasToWorld * Vec4{100, 10, 0, 1};
    EXPECT_NEAR(corner.x, 2.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 2.1f, 1e-5f);
    EXPECT_EQ(painter.canvases()[1].name, "Hud");
    // The world canvas's quad is in canvas units, whatever the window size.
    ASSERT_EQ(painter.calls()[1].kind, RecordingUiPainter::Call::Kind::Quad);
    // A call's index points into the list for its kind, here the quads. The canvas's origin is its
    // centre, so the stretched 200 × 20 fill runs from -100 to 100 and from -10 to 10.
    const UiQuad& q = painter.quads()[painter.calls()[1].index];
    ExpectNear(q.min, {-100, -10});
    ExpectNear(q.max, {100, 10});
}

}  // namespace
}  // namespace sw::testing
