// The storm cloud's strike drawn offscreen in level 1: a crate put beside the standing player
// is struck, and the frame shows a bright bolt along the line from the cloud to the crate
// where the camera projects them. Writes lightning_bolt.png to the working folder. Skipped
// where no offscreen context opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "player/lightning_bolt.h"
#include "player/player_controller.h"
#include "support/picture.h"

namespace sw {
namespace {

bool BoltPixel(const Image& now, const Image& before, int x, int y) {
    if (x < 0 || y < 0 || x >= now.width || y >= now.height) return false;
    const Color c = now.Pixel(x, y), b = before.Pixel(x, y);
    return c.r >= 0.85f && c.g >= 0.85f && (c.r + c.g + c.b) - (b.r + b.g + b.b) >= 0.6f;
}

TEST(LightningBoltPicture, AStrikeDrawsABoltFromTheCloudToTheCrate) {
    const AppOptions options = testing::PictureOptions("sw-bolt-picture", "lightning_bolt.png");
    testing::GameWorld game(options);
    auto* render = game->GetSystem<RenderSystem>();
    if (!render || !render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
    ASSERT_NE(game.LoadLevel(1), nullptr);
    auto* player = game->FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(player->cloudLightning.get(), nullptr);
    auto* bolt = player->cloudLightning->GetComponent<LightningBolt>();
    ASSERT_NE(bolt, nullptr);
    Object* crate = game->Find("Crate1");
    ASSERT_NE(crate, nullptr);
    // The interface is drawn over the scene (the tutorial's joystick sits on the player): hidden.
    if (Object* ui = game.globals().gameUI.get()) ui->SetActive(false);
    testing::RunSeconds(game.world(), 3.0);

    // The crate is put at the player's right hand; the next physics step reports the touch.
    const Vec3 feet = player->transform().position();
    crate->transform().SetPosition(feet + Vec3{0.75f, 0.5f, 0.3f});
    for (int i = 0; i < 5 && !bolt->showing(); ++i) game->Step(testing::kFrame60);
    ASSERT_TRUE(bolt->showing()) << "the touch strikes";
    Image frame;
    if (render->renderer().Capture(frame) == RenderStatus::Unsupported) GTEST_SKIP() << "no offscreen context";
    SavePng(options.screenshot, frame);

    // The same moment drawn again without the bolt's segments (its lights stay): what differs is the bolt.
    for (Transform* t : bolt->transform().children())
        if (t->object().name() == "BoltCore" || t->object().name() == "BoltGlow") t->object().SetActive(false);
    render->Present();
    Image before;
    ASSERT_EQ(render->renderer().Capture(before), RenderStatus::Ok);

    const CameraProjection view = render->mainCamera()->projection();
    const Vec3 a = view.WorldToScreenPoint(bolt->origin());
    const Vec3 b = view.WorldToScreenPoint(bolt->target());
    ASSERT_GT(a.z, 0);
    ASSERT_GT(b.z, 0);
    // Screen points count y from the bottom; image rows from the top.
    const float ax = a.x, ay = frame.height - a.y, bx = b.x, by = frame.height - b.y;
    const float length = std::hypot(bx - ax, by - ay);
    ASSERT_GT(length, 20.0f) << "the bolt spans a readable stretch of the screen";

    // Along the middle of the line (the ends sit in the cloud and on the crate), the bolt's
    // core lies within its bends' reach of the straight line.
    const int kSamples = 12;
    const int reach = static_cast<int>(std::ceil(bolt->jitter / 2.5f * length)) + 3;
    int found = 0;
    for (int s = 0; s < kSamples; ++s) {
        const float t = 0.2f + 0.6f * static_cast<float>(s) / (kSamples - 1);
        const int x = static_cast<int>(std::lround(ax + (bx - ax) * t));
        const int y = static_cast<int>(std::lround(ay + (by - ay) * t));
        bool hit = false;
        for (int dy = -reach; dy <= reach && !hit; ++dy)
            for (int dx = -reach; dx <= reach && !hit; ++dx) hit = BoltPixel(frame, before, x + dx, y + dy);
        found += hit;
    }
    EXPECT_GE(found, kSamples - 1) << "bolt pixels near " << found << " of " << kSamples << " points from ("
                                   << ax << ", " << ay << ") to (" << bx << ", " << by << ")";

    // Away from the bolt, on the far side of the screen, nothing of it is drawn.
    const int farX = ax < frame.width / 2 ? frame.width - 20 : 20;
    int stray = 0;
    for (int y = static_cast<int>(std::min(ay, by)); y <= static_cast<int>(std::max(ay, by)); ++y)
        stray += BoltPixel(frame, before, farX, y);
    EXPECT_EQ(stray, 0);
}

}  // namespace
}  // namespace sw
