// The screen overlay draws consecutive runs of a few textures in one call: overlapping,
// see-through quads of eleven textures (mipmapped, nearest, clamped) and flat colours, drawn
// run by run and merged, give the same pixels, in a fraction of the draws.
#include <gtest/gtest.h>

#include "platform/render/gl_renderer.h"
#include "render_backends.h"

namespace sw {
namespace {

class MergedOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        h = testing::MakeBackend(testing::Backend::Gl, 160, 160);
        if (!h.renderer) GTEST_SKIP() << h.skipReason;
        gl = static_cast<GlRenderer*>(h.renderer.get());
        for (int t = 0; t < 11; ++t) {
            TextureDesc d;
            d.image.width = d.image.height = 8;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    for (uint8_t v : {uint8_t(30 * t + 8 * x), uint8_t(255 - 20 * y), uint8_t(90 + 15 * t),
                                      uint8_t(40 + 25 * ((x + y + t) % 9))})
                        d.image.rgba.push_back(v);
            d.linearFilter = t % 3 != 0;
            d.repeat = t % 2 == 0;
            d.mipmaps = t % 4 != 1;
            textures.push_back(h.renderer->CreateTexture(d));
        }
    }
    // 150 quads, each overlapping the last: 100 cycling through four textures and a flat
    // colour, then 50 through all eleven (more than one merged draw holds).
    Image Frame(bool merged, FrameStats& stats) {
        gl->SetOverlayMerging(merged);
        for (int i = 0; i < 150; ++i) {
            ScreenQuad q;
            const float x = float(i % 15) * 9, y = float(i / 15) * 14;
            q.min = {x, y};
            q.max = {x + 30 + float(i % 7), y + 24};
            q.uvMin = {-0.2f, 0.1f};
            q.uvMax = {1.3f, 0.9f};
            q.color = Color{1 - 0.005f * float(i), 0.6f, 0.3f + 0.004f * float(i), 0.35f + 0.004f * float(i)};
            q.rotation = 7.0f * float(i % 5);
            const int k = i < 100 ? i % 5 : i % 12;
            if (k < 11 && !(i < 100 && k == 4)) q.texture = textures[static_cast<size_t>(k)];
            h.renderer->DrawScreenQuad(q);
        }
        stats = h.renderer->Render();
        Image img;
        EXPECT_EQ(h.renderer->Capture(img), RenderStatus::Ok);
        return img;
    }
    testing::RendererHandle h;
    GlRenderer* gl = nullptr;
    std::vector<TextureId> textures;
};

TEST_F(MergedOverlay, MergedRunsDrawTheSamePixelsInFewerDraws) {
    FrameStats apart, merged;
    const Image each = Frame(false, apart);
    const Image together = Frame(true, merged);
    ASSERT_EQ(each.rgba.size(), together.rgba.size());
    size_t differing = 0, drawn = 0;
    for (size_t i = 0; i < each.rgba.size(); ++i) {
        differing += each.rgba[i] != together.rgba[i];
        drawn += each.rgba[i] != 0;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(drawn, each.rgba.size() / 2) << "the quads cover the frame";
    EXPECT_GE(apart.drawCalls, 150) << "one run a quad: no two neighbours share a texture";
    EXPECT_LE(merged.drawCalls, apart.drawCalls - 140);
}

}  // namespace
}  // namespace sw
