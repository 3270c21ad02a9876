// Off-screen indicators on the shipped level 4 (third in the level order): a zombie that
// follows the player from outside the screen gets a pooled arrow at the screen's edge,
// clamped into the box of the interface's limits, turned toward it and sized by its
// distance; on screen, or no longer following, the arrow hides. The ammunition arrow sits
// at the player's point and the enemy grenade's marker shrinks with its distance.
// The picture test draws level 4 with two zombies out of view and checks the arrows'
// pixels where the indicators put them (off_screen_arrows.png in the working folder).

#include <gtest/gtest.h>

#include <cmath>

#include "characters/off_screen_projection.h"
#include "characters/zombie_controller.h"
#include "characters/zombie_off_screen_indicator.h"
#include "level/game_play_manager.h"
#include "platform/navigation/nav_agent.h"
#include "platform/render/camera.h"
#include "platform/render/png_file.h"
#include "platform/render/render.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_rect.h"
#include "player/player_controller.h"
#include "support/game_world.h"
#include "support/picture.h"
#include "platform/ui/ui_image.h"
#include "ui/ammo_off_screen_indicator.h"
#include "ui/check_point_off_screen_indicator.h"
#include "ui/colorable_off_screen_indicator.h"
#include "ui/hp_bar_position.h"
#include "ui/pick_pointer_indicator.h"
#include "ui/side_kick_grenade_indicator.h"
#include "ui/enemy_grenade_indicator.h"
#include "ui/game_ui_manager.h"
#include "weapons/grenade.h"

namespace sw {
namespace {

// Drives the indicator components through a real loaded level and reads back the interface
// elements they move. A typical test sets a world position or a distance, runs a frame so that the
// indicators recompute, then compares the element's screen position, angle, scale or active flag
// with values worked out from the camera. The fixture owns the loaded world and lends raw pointers
// into it, and zombies are frozen so that the values a test writes are the ones the indicator
// reads. The projection helpers are also checked alone with plain numbers, and the last test goes
// on to look at rendered pixels.
constexpr int kLevel4 = 4;  // the level template's number

// A zombie of the level scene held still (its controller off) so a test can place it.
struct StillZombie {
    // All three stay null when the template cannot be instantiated, so tests assert on the
    // indicator before they use the zombie.
    Object* root = nullptr;
    ZombieController* zombie = nullptr;
    ZombieOffScreenIndicator* indicator = nullptr;
};

// Made, started for one frame, then frozen: its controller and agent off, following at 8 m.
StillZombie MakeZombie(World& w) {
    StillZombie z;
    z.root = w.Instantiate("Zombie");
    if (!z.root) return z;
    z.zombie = z.root->GetComponentInChildren<ZombieController>(true);
    z.indicator = z.root->GetComponentInChildren<ZombieOffScreenIndicator>(true);
    // The frame runs while the controller is still enabled, so the zombie starts normally. Only
    // then is it switched off and its state and distance overwritten by hand.
    testing::RunFrames(w, 1);
    if (z.zombie) {
        z.zombie->SetEnabled(false);
        if (auto* agent = z.zombie->object().GetComponent<NavAgent>()) agent->SetEnabled(false);
        z.zombie->_zombieState = ZombieState::Following;
        // At 8 the arrow is at half scale and full opacity, so it shows unless a test changes the
        // distance.
        z.zombie->_targetDistance = 8;
    }
    return z;
}

class OffScreenIndicatorTest : public ::testing::Test {
protected:
    // A fatal assertion here makes the test framework skip the test body, so the tests use these
    // pointers without checking them again.
    void SetUp() override {
        gpm = game.LoadLevel(testing::PlaceOf(game.world(), kLevel4), 3);
        ASSERT_NE(gpm, nullptr);
        ui = game->FindObjectOfType<GameUIManager>();
        ASSERT_NE(ui, nullptr);
        cam = Camera::Main(game.world());
        ASSERT_NE(cam, nullptr);
        ASSERT_NE(gpm->_playerController.get(), nullptr);
    }
    // Puts the zombie where the screen point (x, y) lies depth metres in front of the camera.
    void PlaceAtScreen(const StillZombie& z, float x, float y, float depth = 12) {
        // The controller's transform may sit away from the root that gets moved. Subtracting that
        // offset puts the controller on the target: with the body 1 above the root and a target
        // height of 3, the root goes to 2 and the body ends at 3. The offset is in world space, so
        // it holds as long as the root is not turned in between.
        const Vec3 body = z.zombie->transform().position() - z.root->transform().position();
        z.root->transform().SetPosition(cam->ScreenToWorldPoint({x, y, depth}) - body);
    }
    void Step(int frames = 1) { testing::RunFrames(game.world(), frames); }
    // Gives one corner of the limits box in screen pixels: the upper right for true, the lower
    // left for false.
    Vec2 Limit(bool upRight) const {
        const IndicatorElements e = ui->Indicators();
        return (upRight ? e.zombieIndicatorUpRightLimit : e.zombieIndicatorDownLeftLimit)->screenPosition();
    }
    // The expected angles and the ammunition arrow's place are both measured from this point, half
    // a unit above the player's position. It must match the raise the indicators use, or those
    // checks drift apart.
    Vec3 PlayerScreenPoint() const {
        return cam->WorldToScreenPoint(gpm->_playerController->transform().position() + Vec3(0, 0.5f, 0));
    }

    // Owns the world that the pointers below refer to, so they are valid only while this member
    // lives.
    testing::GameWorld game{"sw-indicators"};
    GamePlayManager* gpm = nullptr;
    GameUIManager* ui = nullptr;
    Camera* cam = nullptr;
};

TEST_F(OffScreenIndicatorTest, ArrowIsClampedIntoTheLimitsTurnedTowardTheZombieAndHiddenOnScreen) {
    StillZombie z = MakeZombie(game.world());
    ASSERT_NE(z.indicator, nullptr);
    Step();
    // The same pointer serves the whole test, which relies on the zombie keeping one arrow while
    // its indicator stays enabled.
    UiRect* arrow = z.indicator->indicator.get();
    ASSERT_NE(arrow, nullptr) << "the zombie took an arrow";
    const Vec2 lo = Limit(false), hi = Limit(true);
    // The expected positions below come from std::clamp, which is undefined when the lower bound
    // exceeds the upper one.
    ASSERT_LT(lo.x, hi.x);
    ASSERT_LT(lo.y, hi.y);
    const float w = cam->pixelWidth(), h = cam->pixelHeight();

    struct Case {
        const char* where;
        // The origin is the lower left corner and y grows upward, so a negative y lies below the
        // screen and h + 600 lies above it.
        Vec2 screen;  // where the zombie is put [px]
        bool shown;
    } cases[] = {
        {"in the middle", {w / 2, h / 2}, false},
        {"just inside the left edge", {1, h / 2}, false},
        {"far left", {-300, h / 2}, true},
        {"far right and high", {w + 400, h + 600}, true},
        {"below", {w / 2, -500}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        PlaceAtScreen(z, c.screen.x, c.screen.y);
        Step();
        ASSERT_EQ(arrow->object().activeSelf(), c.shown);
        if (!c.shown) continue;
        // Where the camera puts the zombie now (the frame's animation may have nudged it).
        const Vec3 s = cam->WorldToScreenPoint(z.zombie->transform().position());
        // Makes sure the animation has not carried the zombie back into view, where the clamped
        // position expected below would mean nothing.
        ASSERT_EQ(OffScreenProjection::StrictlyOnScreen(*cam, s), false);
        const Vec2 at = arrow->screenPosition();
        // Each axis is clamped on its own. With s.x at -300 and a left limit of 60 the arrow is
        // expected at x = 60, while a y already between the limits passes through unchanged.
        EXPECT_NEAR(at.x, std::clamp(s.x, lo.x, hi.x), 2.0f);
        EXPECT_NEAR(at.y, std::clamp(s.y, lo.y, hi.y), 2.0f);
        // Tighter than the two pixels allowed above: the arrow may lag a little behind the zombie,
        // but it may not leave the box by more than half a pixel.
        EXPECT_TRUE(at.x >= lo.x - 0.5f && at.x <= hi.x + 0.5f && at.y >= lo.y - 0.5f && at.y <= hi.y + 0.5f);
        const Vec3 p = PlayerScreenPoint();
        // The angle runs from the player's point to the zombie's unclamped point, in degrees
        // counterclockwise from the right. Using the clamped position of the arrow would give a
        // different direction near the corners.
        const float expected = std::atan2(s.y - p.y, s.x - p.x) * 180.0f / 3.14159265f;
        float turned = z.indicator->arrow->localAngle() - expected;
        // Brings the difference into -180 to 180, because the same direction can be written in two
        // ways. An arrow at 270 against an expected -90 differs by 360, which becomes 0.
        turned = std::remainder(turned, 360.0f);
        EXPECT_NEAR(turned, 0.0f, 1.0f) << "the arrow points from the player toward the zombie";
    }

    // Following no more (biting, say): hidden although off screen.
    PlaceAtScreen(z, -300, h / 2);
    z.zombie->_zombieState = ZombieState::Attack;
    Step();
    EXPECT_FALSE(arrow->object().activeSelf());
}

TEST_F(OffScreenIndicatorTest, ArrowSizeAndOpacityFollowTheZombiesDistance) {
    StillZombie z = MakeZombie(game.world());
    ASSERT_NE(z.indicator, nullptr);
    PlaceAtScreen(z, -300, cam->pixelHeight() / 2);
    struct Case {
        float distance, scale, alpha;
    } cases[] = {{8, 0.5f, 1.0f}, {12, 0.25f, 0.5f}, {0, 1.0f, 2.0f}, {16, 0, 0}, {30, 0, 0}};
    for (const Case& c : cases) {
        z.zombie->_targetDistance = c.distance;
        Step();
        UiRect* arrow = z.indicator->indicator.get();
        ASSERT_NE(arrow, nullptr);
        // Beyond 16 the arrow vanishes through zero scale and zero opacity alone; its object is
        // still active.
        EXPECT_TRUE(arrow->object().activeSelf());
        EXPECT_NEAR(arrow->transform().localScale().x, c.scale, 1e-5f) << c.distance;
        ASSERT_NE(z.indicator->indicatorCanvasGrp.get(), nullptr);
        EXPECT_NEAR(z.indicator->indicatorCanvasGrp->alpha, c.alpha, 1e-5f) << c.distance;
    }
}

TEST_F(OffScreenIndicatorTest, AZombieBehindTheCameraStillGetsAnArrowPointingItsWay) {
    StillZombie z = MakeZombie(game.world());
    ASSERT_NE(z.indicator, nullptr);
    // Behind the camera and to its left: the arrow must point left, not mirrored right.
    const Vec3 eye = cam->transform().position();
    // A plain perspective divide mirrors points behind the eye: 20 to the left at depth -6 gives
    // -20 / -6, a positive x, which would send the arrow to the right edge.
    const Vec3 back = eye - cam->transform().forward() * 6.0f - cam->transform().right() * 20.0f;
    const Vec3 body = z.zombie->transform().position() - z.root->transform().position();
    z.root->transform().SetPosition(back - body);
    Step(2);
    UiRect* arrow = z.indicator->indicator.get();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->object().activeSelf());
    const float angle = z.indicator->arrow->localAngle();
    // A negative cosine means any direction in the left half, whether the angle is written as 180
    // or as -180.
    EXPECT_LT(std::cos(angle * 3.14159265f / 180.0f), 0.0f) << "points left: " << angle;
    EXPECT_NEAR(arrow->screenPosition().x, Limit(false).x, 1.0f);
}

TEST_F(OffScreenIndicatorTest, ArrowsArePooledAndAZombieEnabledAgainTakesItsOwn) {
    StillZombie a = MakeZombie(game.world());
    Step();
    ASSERT_NE(a.indicator->indicator.get(), nullptr);
    // Keeps the arrow's object itself, so that it can still be examined after the zombie lets go
    // of it.
    Object* first = &a.indicator->indicator->object();
    // The baseline for the pool: reuse must leave this count alone, and only a request with no
    // free arrow may raise it.
    const size_t pooled = gpm->_zombieIndicators.size();
    EXPECT_TRUE(first->CompareTag("CU"));

    // No frame runs before the checks below, so disabling the component must release and hide the
    // arrow at once. The tag changes from CU while taken to CE when free.
    a.indicator->SetEnabled(false);  // as a zombie's death does
    EXPECT_TRUE(first->CompareTag("CE"));
    EXPECT_FALSE(first->activeSelf());

    StillZombie b = MakeZombie(game.world());
    Step();
    ASSERT_NE(b.indicator->indicator.get(), nullptr);
    EXPECT_EQ(&b.indicator->indicator->object(), first) << "the free arrow is reused";
    EXPECT_EQ(gpm->_zombieIndicators.size(), pooled);

    // The second zombie still holds the first arrow, so the pool has to grow by one.
    a.indicator->SetEnabled(true);  // a zombie brought back takes another one
    Step();
    ASSERT_NE(a.indicator->indicator.get(), nullptr);
    EXPECT_NE(&a.indicator->indicator->object(), first);
    EXPECT_EQ(gpm->_zombieIndicators.size(), pooled + 1);
}

TEST_F(OffScreenIndicatorTest, AmmunitionArrowSitsAtThePlayerAndGrenadeMarkerShrinksWithDistance) {
    Object* ammo = gpm->_ammo.get();
    ASSERT_NE(ammo, nullptr);
    const IndicatorElements e = ui->Indicators();
    ASSERT_NE(e.ammoIndicator, nullptr);
    const float w = cam->pixelWidth(), h = cam->pixelHeight();
    ammo->transform().SetPosition(cam->ScreenToWorldPoint({w / 2, h / 2, 10}));
    ammo->SetActive(true);
    Step();
    EXPECT_FALSE(e.ammoIndicator->object().activeSelf()) << "on screen";
    ammo->transform().SetPosition(cam->ScreenToWorldPoint({w + 500, h / 2, 10}));
    Step();
    ASSERT_TRUE(e.ammoIndicator->object().activeSelf());
    const Vec3 p = PlayerScreenPoint();
    EXPECT_NEAR(e.ammoIndicator->screenPosition().x, p.x, 1.0f);
    EXPECT_NEAR(e.ammoIndicator->screenPosition().y, p.y, 1.0f);
    // The tolerance is wide because the ammunition sits at half the screen's height while the
    // player's point may be somewhat higher or lower, which tilts the arrow slightly.
    EXPECT_NEAR(std::remainder(e.ammoIndicator->localAngle(), 360.0f), 0.0f, 5.0f) << "points right";
    // The icon's angle cancels the arrow's, up to whole turns: with the arrow at 30 the icon is at
    // -30 or 330.
    EXPECT_NEAR(std::remainder(e.ammoIndicatorIcon->localAngle() + e.ammoIndicator->localAngle(), 360.0f), 0, 1e-3f);
    ammo->SetActive(false);
    EXPECT_FALSE(e.ammoIndicator->object().activeSelf());

    Grenade* grenade = gpm->_enemyGrenade.get();
    ASSERT_NE(grenade, nullptr);
    ASSERT_NE(grenade->object().GetComponent<EnemyGrenadeIndicator>(), nullptr);
    ASSERT_NE(e.enemyGrenadeIndicator, nullptr);
    const Vec3 at = gpm->_playerController->transform().position();
    // The marker's scale is 1 - metres / 16, held at 0 from 16 on, and the marker stays active
    // even then. Only the first entry names its type; the braced ones after it take theirs from
    // it.
    for (auto [metres, scale] : {std::pair{0.0f, 1.0f}, {8.0f, 0.5f}, {16.0f, 0.0f}, {25.0f, 0.0f}}) {
        grenade->object().SetActive(true);
        // Only the grenade component is disabled. The object stays active, so the indicator on it
        // keeps updating.
        grenade->SetEnabled(false);  // held in place: no flight, no blast
        grenade->transform().SetPosition(at + Vec3(metres, 0, 0));
        Step();
        ASSERT_TRUE(e.enemyGrenadeIndicator->object().activeSelf()) << metres;
        EXPECT_NEAR(e.enemyGrenadeIndicator->transform().localScale().x, scale, 1e-4f) << metres;
        const Vec2 m = e.enemyGrenadeIndicator->screenPosition();
        EXPECT_GE(m.x, Limit(false).x - 0.5f);
        EXPECT_LE(m.x, Limit(true).x + 0.5f);
    }
    grenade->object().SetActive(false);
    EXPECT_FALSE(e.enemyGrenadeIndicator->object().activeSelf());
}

TEST_F(OffScreenIndicatorTest, TheOtherMembersPickTheirElementsFollowThePickupAndFaceTheCamera) {
    const IndicatorElements e = ui->Indicators();
    // A colorable arrow takes the final prop's arrow only when it marks the final prop.
    for (bool final : {false, true}) {
        Object* prop = game->CreateObject(final ? "FinalProp" : "Prop");
        auto* c = prop->AddComponent<ColorableOffScreenIndicator>();
        // Set before Setup, which is where the indicator chooses between the two arrows.
        c->isFinalColorable = final;
        c->Setup(gpm);
        EXPECT_EQ(c->indicator.get(), final ? e.colorableFinalIndicator : e.colorableIndicator);
        EXPECT_EQ(c->indicatorIcon.get(), final ? e.colorableFinalIndicatorIcon : e.colorableIndicatorIcon);
        prop->transform().SetPosition(cam->ScreenToWorldPoint({-400, cam->pixelHeight() / 2, 10}));
        Step();
        EXPECT_TRUE(c->indicator->object().activeSelf());
        prop->SetActive(false);
        EXPECT_FALSE(c->indicator->object().activeSelf());
    }

    // A sidekick grenade shows the same marker, scaled by its distance to the player.
    Object* g = game->CreateObject("SideKickGrenade");
    auto* sk = g->AddComponent<SideKickGrenadeIndicator>();
    sk->Setup(gpm);
    // Both kinds of grenade drive one shared interface element, so the sidekick's grenade is
    // switched off again once it has been checked.
    ASSERT_EQ(sk->indicator.get(), e.enemyGrenadeIndicator);
    g->transform().SetPosition(gpm->_playerController->transform().position() + Vec3(0, 0, 4));
    Step();
    EXPECT_TRUE(e.enemyGrenadeIndicator->object().activeSelf());
    // At a distance of 4 the scale is 1 - 4 / 16 = 0.75.
    EXPECT_NEAR(e.enemyGrenadeIndicator->transform().localScale().x, 0.75f, 1e-4f);
    g->SetActive(false);

    // The pickup's marker: hidden while the pickup is not out, at its point + (1, 0, 0) when it is.
    Object* marker = game->CreateObject("PickPointer", &e.ammoIndicator->transform().parent()->object().transform());
    marker->AddComponent<UiRect>()->sizeDelta = {40, 40};
    auto* image = marker->AddComponent<UiImage>();
    marker->AddComponent<PickPointerIndicator>();
    Step();
    // The marker hides by turning off its image and not its object, so the component can go on
    // running and show it again.
    EXPECT_FALSE(image->enabled());
    Object* ammo = gpm->_ammo.get();
    ammo->transform().SetPosition(gpm->_playerController->transform().position() + Vec3(0, 0, 3));
    ammo->SetActive(true);
    Step();
    EXPECT_TRUE(image->enabled());
    // The shift of 1 is added in world space before projection, so its size in pixels depends on
    // how far away the pickup is.
    const Vec3 s = cam->WorldToScreenPoint(ammo->transform().position() + Vec3(1, 0, 0));
    EXPECT_NEAR(marker->GetComponent<UiRect>()->screenPosition().x, s.x, 1.0f);
    EXPECT_NEAR(marker->GetComponent<UiRect>()->screenPosition().y, s.y, 1.0f);

    // A health bar floats above its owner and turns as the camera does.
    Object* owner = game->CreateObject("Owner");
    owner->transform().SetPosition({3, 0, 5});
    auto* bar = game->CreateObject("Bar")->AddComponent<HpBarPosition>();
    bar->owner = &owner->transform();
    bar->distY = 2.2f;
    bar->distZ = -0.3f;
    Step();
    const Vec3 at = bar->transform().position();
    EXPECT_NEAR(at.x, 3, 1e-5f);
    EXPECT_NEAR(at.y, 2.2f, 1e-5f);
    // The owner's z of 5 plus distZ of -0.3 gives 4.7, and its height of 0 plus distY gives 2.2.
    EXPECT_NEAR(at.z, 4.7f, 1e-5f);
    // For unit vectors this allows less than one degree between the two directions.
    EXPECT_GT(math::Dot(bar->transform().forward(), cam->transform().forward()), 0.9999f);
}

TEST(CheckPointIndicatorTest, TheLevelStartSetsUpTheCheckpointsArrow) {
    testing::GameWorld game("sw-indicators-cp");
    GamePlayManager* gpm = game.LoadLevel(1, 3);
    ASSERT_NE(gpm, nullptr);
    auto* ui = game->FindObjectOfType<GameUIManager>();
    auto* cp = game->FindObjectOfType<CheckPointOffScreenIndicator>();
    ASSERT_NE(cp, nullptr) << "level 1 has a checkpoint";
    EXPECT_EQ(cp->gamePlayManager.get(), gpm);
    EXPECT_EQ(cp->indicator.get(), ui->Indicators().checkPointIndicator);
    // Without this, the comparison above would also pass if both pointers were null.
    EXPECT_NE(cp->indicator.get(), nullptr);
}

TEST(OffScreenProjectionTest, EdgesCountAsOffScreenAndClampKeepsTheBox) {
    // The box runs from (10, 20) to (100, 200). Here x is raised from -5 to 10 and y stays at 50.
    EXPECT_EQ(OffScreenProjection::Clamp({-5, 50}, {10, 20}, {100, 200}), Vec2(10, 50));
    EXPECT_EQ(OffScreenProjection::Clamp({500, 900}, {10, 20}, {100, 200}), Vec2(100, 200));
    EXPECT_EQ(OffScreenProjection::Clamp({50, 60}, {10, 20}, {100, 200}), Vec2(50, 60));
    EXPECT_FLOAT_EQ(OffScreenProjection::ArrowAngle({0, 0, 0}, {-1, 0, 0}), 180.0f);
    // Straight down is 270 and not -90, the wrapped form that the angle comparisons above have to
    // allow for.
    EXPECT_FLOAT_EQ(OffScreenProjection::ArrowAngle({0, 0, 0}, {0, -1, 0}), 270.0f);
}

// ---- the picture

TEST(OffScreenArrowsPicture, TwoZombiesOutOfViewShowTheirArrowsAtTheEdges) {
    const std::string file = "off_screen_arrows.png";
    testing::GameWorld game(testing::PictureOptions("sw-indicators-picture", file));
    auto* render = game->GetSystem<RenderSystem>();
    if (!render || !render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
    GamePlayManager* gpm = game.LoadLevel(testing::PlaceOf(game.world(), kLevel4), 3);
    ASSERT_NE(gpm, nullptr);
    testing::RunSeconds(game.world(), 1.5);  // past the fade-in
    Camera* cam = Camera::Main(game.world());
    ASSERT_NE(cam, nullptr);
    const float w = cam->pixelWidth(), h = cam->pixelHeight();
    StillZombie left = MakeZombie(game.world()), right = MakeZombie(game.world());
    ASSERT_NE(left.indicator, nullptr);
    auto place = [&](const StillZombie& z, Vec2 s, float distance) {
        const Vec3 body = z.zombie->transform().position() - z.root->transform().position();
        z.root->transform().SetPosition(cam->ScreenToWorldPoint({s.x, s.y, 14}) - body);
        // Written by hand, since the frozen controller does not measure it. The distances used, 4
        // and 7, are below 8, so both arrows are at full opacity and the colour thresholds at the
        // end can hold.
        z.zombie->_targetDistance = distance;
    };
    place(left, {-250, h * 0.45f}, 4);
    place(right, {w + 300, h * 0.7f}, 7);
    testing::RunFrames(game.world(), 2);
    // Saved before the pixel checks, so the picture is there to look at when one of them fails.
    testing::SavePicture(*render, file);
    Image img;
    testing::Frame(*render, img);
    for (const StillZombie* z : {&left, &right}) {
        UiRect* arrow = z->indicator->indicator.get();
        ASSERT_NE(arrow, nullptr);
        ASSERT_TRUE(arrow->object().activeSelf());
        const Vec2 at = arrow->screenPosition();
        // Screen y grows upward from the bottom while image rows count down from the top. In an
        // image 720 high, a screen y of 100 is row 619.
        const int x = static_cast<int>(at.x), y = img.height - 1 - static_cast<int>(at.y);
        // Checked before the pixel is read, so an arrow outside the picture fails here and does
        // not lead to a read out of range.
        ASSERT_TRUE(x >= 0 && y >= 0 && x < img.width && y < img.height);
        const Color c = img.Pixel(x, y);  // the arrow's red disc
        EXPECT_GT(c.r, 0.6f) << x << "," << y;
        EXPECT_LT(c.g, 0.4f) << x << "," << y;
        EXPECT_LT(c.b, 0.4f) << x << "," << y;
    }
}

}  // namespace
}  // namespace sw
