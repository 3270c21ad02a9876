// A small screen drawn by OpenGL offscreen through the renderer painter, checked by its
// pixels: a red full-width panel with a white label, a two-tone sprite (green top, blue
// bottom) filled radially over its left half, and a procedural yellow disc. Skips only when no
// OpenGL context can be made here.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/png_file.h"
#include "platform/render/render_factory.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_rendering.h"
#include "platform/ui/ui_system.h"

namespace sw {
namespace {

// 216 × 384 pixels: a fifth of the 1080 × 1920 reference.
constexpr int kWidth = 216;
constexpr int kHeight = 384;

std::string Assets() {
    const auto root = std::filesystem::temp_directory_path() / "stormwalk_ui_gl_assets";
    std::filesystem::create_directories(root / "Textures");
    Image img;
    img.width = img.height = 4;
    for (int row = 0; row < 4; ++row)
        for (int x = 0; x < 4; ++x) {
            const bool top = row < 2;
            img.rgba.insert(img.rgba.end(), {0, uint8_t(top ? 255 : 0), uint8_t(top ? 0 : 255), 255});
        }
    EXPECT_EQ(SavePng((root / "Textures" / "TwoTone.png").string(), img), RenderStatus::Ok);
    return root.string();
}

bool Near(Color c, Color want, float tolerance = 0.1f) {
    return std::fabs(c.r - want.r) <= tolerance && std::fabs(c.g - want.g) <= tolerance &&
           std::fabs(c.b - want.b) <= tolerance;
}

class UiOffscreen : public ::testing::Test {
protected:
    UiOffscreen() : world(WorldOptions{Assets()}) {}

    void SetUp() override {
        RegisterUiTypes(world.types());
        RenderSystem::RegisterTypes(world.types());
        RenderOptions o;
        o.backend = RenderBackendChoice::Offscreen;
        o.window.width = kWidth;
        o.window.height = kHeight;
        RenderCreateResult made = CreateRenderBackend(o);
        if (made.status != RenderStatus::Ok) GTEST_SKIP() << "no offscreen GL context: " << made.message;
        render = &RenderSystem::Install(world, std::move(made.renderer), std::move(made.window));
        UiSystem::Install(world);
        ASSERT_NE(InstallUiRendering(world), nullptr);
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }

    Object* Widget(Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size) {
        Object* o = world.CreateObject(name, &parent->transform());
        UiRect* r = o->AddComponent<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = size;
        return o;
    }

    // Returns the pixel at (x, y) [px, origin bottom-left, y up].
    Color At(int x, int y) const { return frame.Pixel(x, kHeight - 1 - y); }
    std::string Where(int x, int y) const {
        const Color c = At(x, y);
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(c.r) + " " +
               std::to_string(c.g) + " " + std::to_string(c.b);
    }

    World world;
    RenderSystem* render = nullptr;
    Object* canvas = nullptr;
    Image frame;
};

TEST_F(UiOffscreen, PanelLabelRadialFillAndDiscLandWhereLaidOut) {
    // Panel: the full width, y 1440..1728 units = 288..345.6 px.
    Object* panel = Widget(canvas, "Panel", {0, 0.75f}, {1, 0.9f}, {0, 0});
    panel->AddComponent<UiImage>()->color = {1, 0, 0, 1};
    TextLabel* label = Widget(panel, "Label", {0, 0}, {1, 1}, {0, 0})->AddComponent<TextLabel>();
    label->text = "HI";
    label->fontSize = 200;  // 40 px
    label->color = {1, 1, 1, 1};
    // Radial fill: 120 px square centred at (108, 134.4), half of it from the bottom clockwise.
    UiImage* dial = Widget(canvas, "Dial", {0.5f, 0.35f}, {0.5f, 0.35f}, {600, 600})->AddComponent<UiImage>();
    dial->sprite = "Textures/TwoTone";
    dial->fillMethod = FillMethod::Radial;
    dial->fillOrigin = FillOrigin::Bottom;
    dial->fillClockwise = true;
    dial->fillAmount = 0.5f;
    // A 60 px disc centred at (108, 30.7).
    UiImage* disc = Widget(canvas, "Disc", {0.5f, 0.08f}, {0.5f, 0.08f}, {300, 300})->AddComponent<UiImage>();
    disc->shape = UiShape::Circle;
    disc->color = {1, 1, 0, 1};

    for (int i = 0; i < 2; ++i) world.Step(1.0 / 60);
    ASSERT_EQ(render->renderer().Capture(frame), RenderStatus::Ok);
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);

    const Color red{1, 0, 0, 1}, black{0, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, yellow{1, 1, 0, 1};
    EXPECT_TRUE(Near(At(2, 292), red)) << Where(2, 292);
    EXPECT_TRUE(Near(At(213, 342), red)) << Where(213, 342) << ": the panel spans the width";
    EXPECT_TRUE(Near(At(108, 352), black)) << Where(108, 352) << ": nothing above the panel";
    EXPECT_TRUE(Near(At(108, 282), black)) << Where(108, 282) << ": nor below";

    // The label's white pixels: inside the panel, centred in it.
    int white = 0, minY = kHeight, maxY = -1;
    double sumX = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Color c = At(x, y);
            if (c.r > 0.85f && c.g > 0.85f && c.b > 0.85f) {
                ++white;
                sumX += x;
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    ASSERT_GT(white, 40);
    EXPECT_GE(minY, 288);
    EXPECT_LE(maxY, 346);
    EXPECT_NEAR(sumX / white, 108.0, 6.0) << "centred";
    EXPECT_NEAR((minY + maxY) / 2.0, 317.0, 6.0) << "in the middle of the panel";

    // The dial: the left half drawn, the sprite upright (green on top).
    EXPECT_TRUE(Near(At(78, 164), green)) << Where(78, 164);
    EXPECT_TRUE(Near(At(78, 104), blue)) << Where(78, 104);
    EXPECT_TRUE(Near(At(138, 164), black)) << Where(138, 164);
    EXPECT_TRUE(Near(At(138, 104), black)) << Where(138, 104);

    // The disc: filled in the middle, clear in the rectangle's corners.
    EXPECT_TRUE(Near(At(108, 31), yellow)) << Where(108, 31);
    EXPECT_TRUE(Near(At(108, 4), yellow, 0.2f)) << Where(108, 4) << ": reaches down to its edge";
    EXPECT_TRUE(Near(At(81, 57), black)) << Where(81, 57);
    EXPECT_TRUE(Near(At(135, 4), black)) << Where(135, 4);
}

}  // namespace
}  // namespace sw
