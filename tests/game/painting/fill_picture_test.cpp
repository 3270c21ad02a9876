// "Paint Party" drawn: the house front fills from the ground up in its colour, half way after
// half the time and whole at the end (pixels read where the camera puts points of its wall,
// under and over the line), then the car is painted and its money flies to the counter. The
// frames are kept as colorable_fill_half.png, colorable_fill_full.png, colorable_money.png.

#include <gtest/gtest.h>

#include "core/global_vars.h"
#include "painting_level.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/scene/world.h"
#include "player/player_controller.h"
#include "support/picture.h"

namespace sw {
namespace {

bool Reddish(Color c) { return c.r > 0.2f && c.r > 1.5f * c.g && c.r > 1.5f * c.b; }

std::string Show(Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class FillPicture : public testing::PaintingLevel {
protected:
    FillPicture() : PaintingLevel("sw-fill-picture") { options = testing::PictureOptions("sw-fill-picture", "colorable_fill_half.png"); }
    // Steps seconds of game time drawing only the last frame (the one a test looks at).
    void Run(RenderSystem& render, double seconds) {
        render.SetDrawing(false);
        testing::RunSeconds(*world, seconds - testing::kFrame60);
        render.SetDrawing(true);
        world->Step(testing::kFrame60);
    }
    Color At(const Image& img, Vec3 point) {
        int x = 0, y = 0;
        EXPECT_TRUE(testing::PixelOf(img, *Camera::Main(*world), point, x, y)) << point.x << "," << point.y;
        return img.Pixel(x, y);
    }
};

TEST_F(FillPicture, TheHouseFrontFillsFromTheGroundUpAndTheCarsMoneyReachesTheCounter) {
    Load(testing::kPaintParty);
    auto* render = world->GetSystem<RenderSystem>();
    if (!render || !render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
    for (PainterController* p : Painters()) p->object().SetActive(false);
    ColorableController* house = Colorable("HouseFront");
    ColorableController* car = Colorable("Car");
    ASSERT_TRUE(house && car);
    player->transform().SetPosition({-1.5f, 0, 37});  // before the house, beside the door
    Run(*render, 2);
    house->triggeredCount = 1;  // one painter's worth: full in 10 s

    // The wall's face at z 43.7; the line at _fillAmount × 3.6 m over the ground.
    const Vec3 low{1.0f, 0.7f, 43.65f}, high{1.0f, 2.7f, 43.65f};
    Run(*render, 5);
    Image half;
    testing::SavePicture(*render, "colorable_fill_half.png");
    testing::Frame(*render, half);
    EXPECT_TRUE(Reddish(At(half, low))) << "painted low " << Show(At(half, low));
    EXPECT_FALSE(Reddish(At(half, high))) << "not yet high " << Show(At(half, high));

    Run(*render, 5.2);
    ASSERT_TRUE(house->painted);
    Image full;
    testing::SavePicture(*render, "colorable_fill_full.png");
    testing::Frame(*render, full);
    EXPECT_TRUE(Reddish(At(full, high))) << "painted to the top " << Show(At(full, high));

    // The car next pays: its bundle flies up and on to the counter.
    ASSERT_TRUE(car->thisIsActive);
    car->triggeredCount = 4;
    const int coins = gpm->_targetKilledCoinCount;  // where money is counted
    Run(*render, 3);
    ASSERT_TRUE(car->painted);
    testing::SavePicture(*render, "colorable_money.png");
    // The bundle waits where it lands for the player to take it to the counter.
    Object* money = nullptr;
    for (auto& m : gpm->_colorableDollarFXs)
        if (m && m->activeSelf()) money = m.get();
    ASSERT_NE(money, nullptr);
    Run(*render, 1.5);
    player->transform().SetPosition(money->transform().position() * Vec3(1, 0, 1));
    Run(*render, 6);
    EXPECT_EQ(gpm->_targetKilledCoinCount, coins + 100);
}

}  // namespace
}  // namespace sw
