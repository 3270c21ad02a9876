// The renderer painter seen from the render service's side: a renderer that keeps each frame's
// immediate geometry shows where the toolkit's quads, fans and text land, their colours (group
// alpha included), textures and fonts, for screen and world canvases. The render system is
// added before the interface, so the items can only be in the frame through the overlay pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "platform/log/log.h"
#include "platform/render/png_file.h"
#include "platform/render/render_registration.h"
#include "platform/render/render_state.h"
#include "platform/render/render_system.h"
#include "platform/ui/renderer_ui_painter.h"
#include "platform/ui/ui_rendering.h"
#include "ui_fixture.h"

namespace sw::testing {
namespace {

// Keeps the immediate geometry of the latest frame.
class CapturingRenderer final : public Renderer {
public:
    const char* backendName() const override { return "capture"; }
    bool drawsPixels() const override { return true; }
    // Nothing is rasterised here, so there is no image to hand out.
    RenderStatus Capture(Image&) override { return RenderStatus::Unsupported; }

    // Returns the atlas texture a font's glyphs (and flat screen quads) are drawn with.
    TextureId FontTexture(FontId font) {
        // An unknown font yields an empty texture id instead of a null dereference.
        const FontRecord* record = state().fonts.Get(font.value);
        return record ? record->texture : TextureId{};
    }

    ImmediateBatch screen;  // the latest frame's screen items
    ImmediateBatch world;   // and world items
    int frames = 0;

protected:
    FrameStats DrawFrame(RenderState& state) override {
        // The batches are copied and replace those of the previous frame, so tests can read them
        // after Step has returned.
        screen = state.overlay;
        world = state.worldOverlay;
        ++frames;
        return {};
    }
};

// An assets folder with one 2 × 2 sprite: the top row green, the bottom row blue.
std::string SpriteAssets() {
    // The folder has a fixed name and is reused: creating it again is harmless, and the picture is
    // written anew for each fixture.
    const auto root = std::filesystem::temp_directory_path() / "stormwalk_ui_painter_assets";
    std::filesystem::create_directories(root / "Textures");
    Image img;
    img.width = img.height = 2;
    img.rgba = {0, 255, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns a string.
    EXPECT_EQ(SavePng((root / "Textures" / "Checker.png").string(), img), RenderStatus::Ok);
    return root.string();
}

// A copy of one run's vertices with its extents. Without vertices the minimum is the largest float
// and the maximum the lowest, so an upper bound on MinY fails for an empty run.
struct Vertices {
    std::vector<ImmediateColorVertex> v;
    float MinY() const {
        float m = std::numeric_limits<float>::max();
        for (const auto& x : v) m = std::min(m, x.position.y);
        return m;
    }
    float MaxY() const {
        // lowest() is the most negative float; min() would be the smallest positive one and would
        // hide negative positions.
        float m = std::numeric_limits<float>::lowest();
        for (const auto& x : v) m = std::max(m, x.position.y);
        return m;
    }
    float MinX() const {
        float m = std::numeric_limits<float>::max();
        for (const auto& x : v) m = std::min(m, x.position.x);
        return m;
    }
};

// Sets up a world with the capturing renderer, the interface and the painter that joins them. The
// output has the 1080 × 1920 reference size, so on the screen canvas one unit is one pixel unless
// a test resizes it.
class PainterWorld : public ::testing::Test {
protected:
    // The assets folder is written while the world's options are being built, so it exists before
    // the world does.
    PainterWorld() : world(WorldOptions{SpriteAssets()}) {
        RegisterUiTypes(world.types());
        RegisterRenderAssets(world.assets());
        auto renderer = std::make_unique<CapturingRenderer>();
        renderer->SetOutputSize(1080, 1920);
        // The raw pointer is taken before ownership moves into the render system. Moving the
        // unique_ptr leaves the object where it is, so rec stays valid as long as the world keeps
        // the system.
        rec = renderer.get();
        render = static_cast<RenderSystem*>(&world.AddSystem(std::make_unique<RenderSystem>(world, std::move(renderer))));
        ui = &UiSystem::Install(world);
        // This has to come after both systems are added, since it returns null while one is
        // lacking.
        painter = InstallUiRendering(world);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A widget under parent, pivot and anchors as given, with an image of colour.
    Object* Widget(Object* parent, const std::string& name, Vec2 size, Vec2 anchorMin = {0.5f, 0.5f},
                   Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        Object* o = world.CreateObject(name, &parent->transform());
        // The object gets a rectangle and no graphic; tests add the image or label they need.
        UiRect* r = o->AddComponent<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->pivot = pivot;
        r->sizeDelta = size;
        return o;
    }
    void Frame() { world.Step(1.0 / 60); }
    Vertices Run(const ImmediateBatch& b, size_t i) const {
        // A run is a range of the shared vertex list, given by its first index and count. The
        // checked at() throws for a run that was not drawn.
        const ImmediateRun& run = b.runs.at(i);
        return {{b.vertices.begin() + run.first, b.vertices.begin() + run.first + run.count}};
    }
    TextureId Regular() { return rec->FontTexture(rec->defaultFont()); }
    TextureId Bold() { return rec->FontTexture(rec->defaultBoldFont()); }

    World world;
    CapturingRenderer* rec = nullptr;
    RenderSystem* render = nullptr;
    UiSystem* ui = nullptr;
    RendererUiPainter* painter = nullptr;
    Object* canvas = nullptr;
};

// Compares x and y only; world tests check z themselves.
void ExpectAt(const ImmediateColorVertex& v, Vec2 p) {
    EXPECT_NEAR(v.position.x, p.x, 1e-3f);
    EXPECT_NEAR(v.position.y, p.y, 1e-3f);
}

void ExpectColor(const Vertices& run, Color c) {
    for (const auto& v : run.v) {
        EXPECT_NEAR(v.color.r, c.r, 1e-5f);
        EXPECT_NEAR(v.color.g, c.g, 1e-5f);
        EXPECT_NEAR(v.color.b, c.b, 1e-5f);
        EXPECT_NEAR(v.color.a, c.a, 1e-5f);
    }
}

TEST_F(PainterWorld, ScreenQuadKeepsItsPointsAndTurnsAboutTheWidgetPivot) {
    // 200 × 100 from the window's centre (540, 960), pivot at its bottom-left, turned 90°.
    Object* o = Widget(canvas, "Turned", {200, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0});
    o->GetComponent<UiRect>()->SetLocalAngle(90);
    o->AddComponent<UiImage>();
    Frame();
    ASSERT_EQ(rec->frames, 1);
    ASSERT_EQ(rec->screen.vertices.size(), 6u) << "one quad, drawn once";
    const auto& v = rec->screen.vertices;  // two triangles: bl br tr, bl tr tl
    // A quarter turn maps an offset (x, y) from the pivot to (-y, x). The bottom-right corner
    // (200, 0) becomes (0, 200), and the top-right (200, 100) becomes (-100, 200), which is (440,
    // 1160) in the window. Entries 3 and 4 repeat corners of the first triangle.
    ExpectAt(v[0], {540, 960});
    ExpectAt(v[1], {540, 1160});
    ExpectAt(v[2], {440, 1160});
    ExpectAt(v[5], {440, 960});
    EXPECT_EQ(rec->screen.runs[0].texture, Regular()) << "flat quads use the font's white texels";
}

TEST_F(PainterWorld, ColoursCarryGroupAlphaAndRunsTheirFontsOnTheLineBottom) {
    Object* panel = Widget(canvas, "Panel", {0, 0}, {0, 0}, {1, 1});
    // The group's alpha multiplies that of the panel and of the label beneath it: 0.8 × 0.5 = 0.4
    // for the image and 1 × 0.5 for the white text.
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    panel->AddComponent<UiImage>()->color = {1, 0.5f, 0.25f, 0.8f};
    Object* label = Widget(panel, "Label", {600, 100});  // x 240..840, y 910..1010
    TextLabel* text = label->AddComponent<TextLabel>();
    // The markup splits one line into two runs, because the bold and the regular font have
    // separate atlas textures.
    text->text = "<b>Bold</b> gap";
    text->fontSize = 50;
    text->align = UiAlign::Left;
    text->verticalAlign = UiVAlign::Top;
    Frame();

    const ImmediateBatch& b = rec->screen;
    ASSERT_EQ(b.runs.size(), 3u) << "the panel, the bold run, the regular run";
    EXPECT_EQ(b.runs[0].texture, Regular());
    EXPECT_EQ(b.runs[1].texture, Bold());
    EXPECT_EQ(b.runs[2].texture, Regular());
    EXPECT_NE(Bold(), Regular());
    ExpectColor(Run(b, 0), {1, 0.5f, 0.25f, 0.4f});
    ExpectColor(Run(b, 1), {1, 1, 1, 0.5f});
    ExpectColor(Run(b, 2), {1, 1, 1, 0.5f});

    // The line box is y 960..1010: the descenders of "gap" reach down to its bottom, not below.
    const Vertices bold = Run(b, 1), regular = Run(b, 2);
    // The window runs from 1.5 pixels below the line's bottom at 960 to 3 above it, so text placed
    // with its baseline on the bottom fails as well.
    EXPECT_GE(regular.MinY(), 958.5f);
    EXPECT_LT(regular.MinY(), 963.0f);
    EXPECT_LE(bold.MaxY(), 1010.5f);
    EXPECT_GE(bold.MinY(), 965.0f) << "capitals stand on the baseline";
    EXPECT_NEAR(bold.MinX(), 240.0f + 4.0f, 4.0f) << "left-aligned at the rectangle";
    const float boldWidth = painter->MeasureText("Bold", 50, true).x;
    // The regular run begins with a space, so its first visible glyph lies beyond the end of the
    // bold text.
    EXPECT_GT(regular.MinX(), 240.0f + boldWidth) << "the regular run follows the bold one's measured width";
}

TEST_F(PainterWorld, TurnedLabelsTurnAboutTheirPivotOnScreenAndInTheWorld) {
    // Unturned, the line box of "HI" is x 340.., y 960..1010 on screen (the rectangle's top
    // line); a quarter turn about the centre (540, 960) puts it at x 490..540, y 760...
    auto turnedLabel = [&](Object* parent) {
        Object* o = Widget(parent, "Turned", {400, 100});
        o->GetComponent<UiRect>()->SetLocalAngle(90);
        TextLabel* text = o->AddComponent<TextLabel>();
        text->text = "HI";
        text->fontSize = 50;
        text->align = UiAlign::Left;
        text->verticalAlign = UiVAlign::Top;
    };
    // The same label goes on a screen canvas and on a world canvas, which reach the renderer
    // through different batches.
    turnedLabel(canvas);
    Object* sign = world.CreateObject("Sign");  // the same in canvas units, a hundredth of a metre each
    Canvas* c = sign->AddComponent<Canvas>();
    c->space = CanvasSpace::World;
    c->worldSize = {1000, 1000};
    sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    turnedLabel(sign);
    Frame();

    Vertices screen = Run(rec->screen, 0), inWorld = Run(rec->world, 0);
    for (const auto& v : screen.v) {
        EXPECT_GE(v.position.x, 489.5f);
        EXPECT_LE(v.position.x, 540.5f);
    }
    EXPECT_GE(screen.MinY(), 760.0f);
    EXPECT_LT(screen.MinY(), 768.0f) << "the first letter at the turned left edge";
    for (const auto& v : inWorld.v) {
        // The slack of 0.005 is half a canvas unit at this scale, matching the half pixel allowed
        // on screen.
        EXPECT_GE(v.position.x, -0.505f);
        EXPECT_LE(v.position.x, 0.005f);
    }
    EXPECT_GE(inWorld.MinY(), -2.0f);
    EXPECT_LT(inWorld.MinY(), -1.92f);
    // Multiplying by 100 turns metres back into canvas units, and subtracting 960 measures the
    // screen text from the same centre.
    EXPECT_NEAR(inWorld.MinY() * 100.0f, screen.MinY() - 960.0f, 0.5f) << "both paths agree";
}

TEST_F(PainterWorld, MeasuresWithTheFontOfTheRun) {
    const Vec2 bold = painter->MeasureText("Wide words", 40, true);
    const Vec2 regular = painter->MeasureText("Wide words", 40, false);
    EXPECT_FLOAT_EQ(bold.x, rec->MeasureText(rec->defaultBoldFont(), "Wide words", 40).width);
    EXPECT_FLOAT_EQ(regular.x, rec->MeasureText(rec->defaultFont(), "Wide words", 40).width);
    // This shows that the two fonts really differ in width, so the comparisons above can tell
    // which one was used.
    EXPECT_GT(bold.x, regular.x);
    EXPECT_FLOAT_EQ(regular.y, 40.0f);
}

TEST_F(PainterWorld, SpritesLoadOnceAndMissingOnesDrawFlatWithOneWarning) {
    log::LogCapture logs;
    Widget(canvas, "Sprite", {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f})->AddComponent<UiImage>()->sprite = "Textures/Checker";
    Object* missing = Widget(canvas, "Missing", {100, 100}, {0.5f, 0.5f}, {0.5f, 0.5f});
    missing->AddComponent<UiImage>()->sprite = "Textures/Missing";
    // Several frames are needed to show that a failed load is remembered: a warning per frame
    // would give three.
    for (int i = 0; i < 3; ++i) Frame();

    const ImmediateBatch& b = rec->screen;
    ASSERT_EQ(b.runs.size(), 2u);
    EXPECT_EQ(rec->textureSize(b.runs[0].texture), (IVec2{2, 2}));
    // Asking again by path has to give the texture already drawn with, not a second copy.
    EXPECT_EQ(painter->SpriteTexture("Textures/Checker"), b.runs[0].texture) << "one texture per path";
    EXPECT_EQ(b.runs[1].texture, Regular()) << "a missing sprite draws flat";
    // The count takes warnings that name the missing path, so unrelated log lines do not affect
    // it.
    int warnings = 0;
    for (const auto& line : logs.lines())
        if (line.level == 'W' && line.text.find("Textures/Missing") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(PainterWorld, ShapesArePicturesOfTheWholeRectanglesProportions) {
    // Half of the 400-pixel width is drawn, with u ending at 0.5. The picture is still made for
    // the full 4:1 rectangle, as one made for the visible 2:1 part would distort the rounded
    // corners.
    UiImage* rounded = Widget(canvas, "Rounded", {400, 100}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0})->AddComponent<UiImage>();
    rounded->shape = UiShape::RoundedRect;
    rounded->fillMethod = FillMethod::Horizontal;
    rounded->fillAmount = 0.5f;
    UiImage* ring = Widget(canvas, "Ring", {300, 100})->AddComponent<UiImage>();
    ring->shape = UiShape::Ring;
    // Half a ring gives a fan that covers only part of the 300 × 100 rectangle, yet the picture
    // must have the proportions of the whole. The expected height of 88 is near 256 ÷ 3 = 85.3.
    ring->fillMethod = FillMethod::Radial;
    ring->fillAmount = 0.5f;
    UiImage* circle = Widget(canvas, "Circle", {300, 100})->AddComponent<UiImage>();
    circle->shape = UiShape::Circle;
    Frame();

    const ImmediateBatch& b = rec->screen;
    ASSERT_EQ(b.runs.size(), 3u);
    const Vertices cut = Run(b, 0);
    EXPECT_NEAR(cut.v[1].position.x - cut.v[0].position.x, 200.0f, 1e-3f) << "half of the width";
    EXPECT_EQ(rec->textureSize(b.runs[0].texture), (IVec2{256, 64})) << "the picture of the whole 4:1 rectangle";
    EXPECT_NEAR(cut.v[1].uv.x, 0.5f, 1e-5f);
    const Vertices fan = Run(b, 1);
    EXPECT_EQ(rec->textureSize(b.runs[1].texture), (IVec2{256, 88})) << "a 3:1 ring, proportions read from the fan";
    ExpectAt(fan.v[0], {540, 960});  // the hub
    EXPECT_NEAR(fan.v[0].uv.x, 0.5f, 1e-5f);
    // The widget is 300 × 100 but the picture is square: a disc stretched to an ellipse keeps the
    // right outline, so it needs no picture of its own proportions.
    EXPECT_EQ(rec->textureSize(b.runs[2].texture), (IVec2{256, 256})) << "discs stretch from one picture";
}

TEST_F(PainterWorld, WorldCanvasItemsArePlacedByTheCanvasMatrix) {
    Object* sign = world.CreateObject("Sign");
    Canvas* c = sign->AddComponent<Canvas>();
    c->space = CanvasSpace::World;
    c->worldSize = {200, 100};
    sign->transform().SetPosition({0, 2, 5});
    sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Widget(sign, "Back", {0, 0}, {0, 0}, {1, 1})->AddComponent<UiImage>()->color = {0, 1, 0, 1};
    TextLabel* text = Widget(sign, "Text", {0, 0}, {0, 0}, {1, 1})->AddComponent<TextLabel>();
    text->text = "gap";
    text->fontSize = 50;  // half a metre
    text->align = UiAlign::Left;
    text->verticalAlign = UiVAlign::Bottom;
    Frame();

    // The fixture's screen canvas has no widgets here, so anything in the screen batch would have
    // leaked from the world canvas.
    EXPECT_TRUE(rec->screen.empty());
    const ImmediateBatch& b = rec->world;
    ASSERT_EQ(b.runs.size(), 2u);
    const Vertices back = Run(b, 0);
    // The 200 × 100 canvas is 2 × 1 metres at this scale, centred on (0, 2, 5), which gives x from
    // -1 to 1 and y from 1.5 to 2.5.
    const Vec3 want[4] = {{-1, 1.5f, 5}, {1, 1.5f, 5}, {1, 2.5f, 5}, {-1, 2.5f, 5}};
    // These entries pick the four distinct corners out of the six vertices: bottom-left,
    // bottom-right, top-right and top-left.
    const size_t at[4] = {0, 1, 2, 5};
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(back.v[at[k]].position.x, want[k].x, 1e-5f);
        EXPECT_NEAR(back.v[at[k]].position.y, want[k].y, 1e-5f);
        EXPECT_NEAR(back.v[at[k]].position.z, want[k].z, 1e-5f);
    }
    const Vertices glyphs = Run(b, 1);
    EXPECT_EQ(b.runs[1].texture, Regular());
    for (const auto& v : glyphs.v) EXPECT_NEAR(v.position.z, 5.0f, 1e-5f);
    // The bounds are the screen test's 1.5 below and 3 above, in canvas units times 0.01.
    EXPECT_GE(glyphs.MinY(), 1.5f - 0.015f) << "on the line bottom, the canvas's lower edge";
    EXPECT_LT(glyphs.MinY(), 1.5f + 0.03f);
    EXPECT_NEAR(glyphs.MinX(), -1.0f, 0.06f);
}

TEST_F(PainterWorld, ScreenSizeFollowsTheRendererOutputInTheSameFrame) {
    // Anchored along the bottom edge with no extra width, the bar is as wide as the window and 100
    // units high.
    Widget(canvas, "Bar", {0, 100}, {0, 0}, {1, 0}, {0.5f, 0})->AddComponent<UiImage>();
    // The test never calls SetScreenSize: the new output size has to reach the interface within
    // the same step, before layout. At scale 0.5 the bar is 540 wide and 50 high.
    rec->SetOutputSize(540, 960);
    Frame();
    EXPECT_EQ(ui->screenSize(), Vec2(540, 960));
    EXPECT_NEAR(rec->screen.vertices[1].position.x, 540.0f, 1e-3f) << "full width at half scale";
    EXPECT_NEAR(rec->screen.vertices[2].position.y, 50.0f, 1e-3f);
    // Growing back shows that the size is followed on later frames too, not just the first.
    rec->SetOutputSize(1080, 1920);
    Frame();
    EXPECT_NEAR(rec->screen.vertices[1].position.x, 1080.0f, 1e-3f);
    EXPECT_NEAR(rec->screen.vertices[2].position.y, 100.0f, 1e-3f);
}

// Uses a bare world, because the fixture has already installed both systems by the time a test
// body runs.
TEST(UiRenderingInstall, NeedsBothSystemsAndThenDrawsOncePerFrame) {
    World world;
    RegisterUiTypes(world.types());
    // A call made too early returns null and can be repeated once the systems are there.
    EXPECT_EQ(InstallUiRendering(world), nullptr);
    UiSystem::Install(world);
    EXPECT_EQ(InstallUiRendering(world), nullptr);
    auto renderer = std::make_unique<CapturingRenderer>();
    CapturingRenderer* rec = renderer.get();
    // Here the render system is added after the interface, the reverse of the fixture's order.
    world.AddSystem(std::make_unique<RenderSystem>(world, std::move(renderer)));
    EXPECT_NE(InstallUiRendering(world), nullptr);
    Object* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<UiImage>();
    world.Step(1.0 / 60);
    // One flat quad is six vertices, so drawing it a second time would give twelve.
    EXPECT_EQ(rec->screen.vertices.size(), 6u) << "drawn by the overlay pass only, not again in Present";
}

}  // namespace
}  // namespace sw::testing
