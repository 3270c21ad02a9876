// The follow camera's framing, seen in the pixels: each level of the order is played by the
// autopilot with the renderer offscreen at 540 x 960; at three moments of its run the frame is drawn
// again with and without the player's body, and the pixels that differ are the player's
// figure. The figure must be 10-15 % of the screen's width (a close chase framing), lie inside
// the screen box [0.1, 0.9] on both axes, and stand where the camera's projection puts the
// player, the projection the frame-by-frame watch of every autopilot run relies on. Each
// moment's frame is kept as framing_level<N>_<k>.png in the working folder.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "e2e_run.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/png_file.h"
#include "platform/render/render_system.h"
#include "support/follow_framing.h"

namespace sw::e2e {
namespace {

constexpr double kMoments[] = {2.0, 4.0, 6.0};  // [s] after the level starts, before the shortest level is won
constexpr float kMinFigure = 0.10f;              // of the screen's width
constexpr float kMaxFigure = 0.15f;
constexpr float kProjectionSlack = 0.05f;        // [viewport] between the pixels and the projection (a stride)

// The player's figure as the pixels show it, in viewport units (y up).
struct Figure {
    int pixels = 0;
    float left = 1, right = 0, bottom = 1, top = 0;
    float width() const { return right - left; }
};

bool Differs(const Image& a, const Image& b, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * a.width + x) * 4;
    for (int c = 0; c < 3; ++c)
        if (std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])) > 12) return true;
    return false;
}

// Draws the frame again with the body's renderers on and off (no shadows, so the figure's
// shadow on the ground is not counted) and returns the pixels where they differ.
Figure DrawFigure(World& world, PlayerController& player) {
    RenderSystem& render = *RenderSystem::Of(world);
    Renderer& r = render.renderer();
    std::vector<MeshRenderer*> body;
    if (Transform* hips = player.transform().Find("Hips")) body = hips->object().GetComponentsInChildren<MeshRenderer>();
    const QualitySettings kept = r.quality();
    QualitySettings flat = kept;
    flat.shadows = ShadowQuality::Off;
    r.SetQuality(flat);
    auto draw = [&](bool shown) {
        for (MeshRenderer* m : body) m->SetEnabled(shown);
        r.Render();
        Image img;
        EXPECT_EQ(r.Capture(img), RenderStatus::Ok);
        return img;
    };
    const Image without = draw(false);
    const Image with = draw(true);
    r.SetQuality(kept);

    Figure f;
    const float w = static_cast<float>(with.width), h = static_cast<float>(with.height);
    for (int y = 0; y < with.height; ++y)
        for (int x = 0; x < with.width; ++x) {
            if (!Differs(with, without, x, y)) continue;
            ++f.pixels;
            f.left = std::min(f.left, x / w);
            f.right = std::max(f.right, (x + 1) / w);
            f.bottom = std::min(f.bottom, 1 - (y + 1) / h);
            f.top = std::max(f.top, 1 - y / h);
        }
    return f;
}

TEST(FramingPicture, ThePlayerFillsACloseChaseFramingInsideTheScreenBoxInEveryLevel) {
    const std::vector<int> order = LevelOrder();
    ASSERT_FALSE(order.empty());
    for (size_t i = 0; i < order.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        SCOPED_TRACE("level " + std::to_string(index) + " (template Level" + std::to_string(order[i]) + ")");
        GameRun run("framing" + std::to_string(index), OneLevel(index), 11 + index, {}, true);
        RenderSystem* render = RenderSystem::Of(run.world());
        ASSERT_NE(render, nullptr);
        if (!render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
        ASSERT_EQ(render->screenSize(), IVec2(540, 960));
        render->SetDrawing(false);  // only the frames looked at are drawn

        testing::FollowFramingProbe probe;
        ASSERT_TRUE(run.RunUntil([&](World& w) { return probe.Look(w).level; }, 20 * 60));
        const double start = run.world().clock().time();
        int k = 0;
        for (double moment : kMoments) {
            ++k;
            SCOPED_TRACE("moment " + std::to_string(k) + " (" + std::to_string(moment) + " s)");
            // At the moment, or as soon after it as the follow camera holds the view.
            ASSERT_TRUE(run.RunUntil(
                [&](World& w) { return w.clock().time() - start >= moment && probe.Look(w).holds; }, 6 * 60));
            ASSERT_FALSE(run.session().done()) << run.lines();
            render->SetDrawing(true);
            run.Frames(1);
            render->SetDrawing(false);
            World& w = run.world();
            auto* gpm = w.FindObjectOfType<GamePlayManager>();
            auto& player = dynamic_cast<PlayerController&>(*gpm->_playerController);
            const testing::FollowFraming seen = probe.Look(w);
            const std::string file = "framing_level" + std::to_string(index) + "_" + std::to_string(k) + ".png";
            EXPECT_EQ(render->SaveScreenshot(file), RenderStatus::Ok);

            const Figure f = DrawFigure(w, player);
            ASSERT_GT(f.pixels, 200) << "the player's figure is not seen";
            EXPECT_GE(f.width(), kMinFigure) << file;
            EXPECT_LE(f.width(), kMaxFigure) << file;
            EXPECT_GE(f.left, testing::kFramingLow) << file;
            EXPECT_LE(f.right, testing::kFramingHigh) << file;
            EXPECT_GE(f.bottom, testing::kFramingLow) << file;
            EXPECT_LE(f.top, testing::kFramingHigh) << file;
            // The projection the frame-by-frame watch uses puts the player where its pixels are.
            EXPECT_GE(seen.feet.x, f.left) << file << ": " << seen.Describe();
            EXPECT_LE(seen.feet.x, f.right) << file << ": " << seen.Describe();
            // The pixels lie within the projected figure, feet to head (cover and a crouch
            // only shrink them), and the projected feet stand on the figure.
            EXPECT_GE(f.bottom, seen.feet.y - kProjectionSlack) << file << ": " << seen.Describe();
            EXPECT_LE(f.top, seen.head.y + kProjectionSlack) << file << ": " << seen.Describe();
            EXPECT_LE(seen.feet.y, f.top) << file << ": " << seen.Describe();
        }
    }
}

}  // namespace
}  // namespace sw::e2e
