// The level interface and the main menu laid out at a 20:9 phone (432 × 960), the 540 × 960
// window, the 1080 × 1920 reference and a 4:3 tablet (768 × 1024): on each screen (the HUD,
// the pause, success and failure panels, the menu and its coin pop-up) no two of its
// elements overlap (an element and what it holds aside), every element is inside the
// window, and every text lies inside its own rectangle and inside the backing it is drawn
// on (its nearest ancestor with an image, else the screen); a panel's box has no empty band
// between its rows. The failure panel is also drawn offscreen at 432 × 960 and its title's
// pixels are found inside the box. With SW_UI_LAYOUT_PICTURES=DIR the screens are drawn
// offscreen and saved there, one picture per screen and window, to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/global_vars.h"
#include "level/game_play_manager.h"
#include "platform/render/render.h"
#include "platform/render/render_system.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"
#include "support/game_world_fixture.h"
#include "support/picture.h"
#include "support/world_runner.h"
#include "ui/feedback_menu.h"
#include "ui/game_ui_manager.h"

namespace sw {
namespace {

struct Window {
    int width;
    int height;
};

const Window kWindows[] = {{432, 960}, {540, 960}, {1080, 1920}, {768, 1024}};

// An axis-aligned screen rectangle [px].
struct Box {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    bool Overlaps(const Box& o, float tolerance) const {
        return std::min(max.x, o.max.x) - std::max(min.x, o.min.x) > tolerance &&
               std::min(max.y, o.max.y) - std::max(min.y, o.min.y) > tolerance;
    }
    bool Holds(const Box& o, float tolerance) const {
        return o.min.x >= min.x - tolerance && o.min.y >= min.y - tolerance && o.max.x <= max.x + tolerance &&
               o.max.y <= max.y + tolerance;
    }
};

std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "[" << b.min.x << ", " << b.min.y << " .. " << b.max.x << ", " << b.max.y << "]";
}

Box BoxOf(const UiRect& r) {
    const auto c = r.screenCorners();
    Box b{c[0], c[0]};
    for (Vec2 p : c) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

// The object's path under root ("Box/Title").
std::string PathUnder(const Object& root, const Object& o) {
    std::string path = o.name();
    for (const Transform* t = o.transform().parent(); t && &t->object() != &root; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

bool IsAncestor(const Object& a, const Object& b) {
    for (const Transform* t = b.transform().parent(); t; t = t->parent())
        if (&t->object() == &a) return true;
    return false;
}

// A screen to check: its root object (under GlobalVars) and its elements, paths under the
// root; a leading '?' marks an element that may be hidden at this moment.
struct Screen {
    std::string root;
    std::vector<std::string> elements;
};

const Screen kHud{"Interface/GameUI/HUD",
                  {"PauseBtn", "LevelBack", "LevelBack/LevelId", "LevelProgress", "LevelProgress/Marker1",
                   "LevelProgress/Marker2", "LevelProgress/Marker3", "LevelProgress/Marker4", "LevelProgress/Marker5",
                   "LevelName1", "LevelName2", "Coins", "Coins/Icon", "Coins/Text", "Gems", "Gems/Icon", "Gems/Text",
                   "ImportantMessage", "HandDrag", "HandDrag/CaptionBack", "?HandSwipe", "?HandSwipe/CaptionBack"}};

const Screen kPause{"Interface/GameUI/Pause",
                    {"Box", "Box/Title", "Box/Music", "Box/Music/Label", "Box/Music/Slider",
                     "Box/Music/Slider/Handle", "Box/Music/Marks", "Box/Effects", "Box/Effects/Label",
                     "Box/Effects/Slider", "Box/Effects/Slider/Handle", "Box/Effects/Marks", "Box/Haptic",
                     "Box/Haptic/Label", "Box/Haptic/Toggle", "Box/Notification", "Box/Notification/Label",
                     "Box/Notification/Toggle", "Box/Resume", "Box/Restart", "Box/Menu"}};

const Screen kSuccess{"Interface/GameUI/Success",
                      {"Box", "Box/Title", "Box/Earned", "Box/Coins", "Box/Coins/Icon", "Box/Coins/Count", "Box/Gems",
                       "Box/Gems/Icon", "Box/Gems/Count", "Box/Destroyed", "Box/Destroyed/Label", "Box/Destroyed/Rate",
                       "?Box/CoinOffer", "?Box/CoinOffer/Icon", "?Box/CoinOffer/Amount", "?Box/CoinOffer/Claim",
                       "?Box/GemOffer", "?Box/GemOffer/Icon", "?Box/GemOffer/Amount", "?Box/GemOffer/Claim",
                       "Box/Continue", "Box/NoThanks"}};

const Screen kFailure{"Interface/GameUI/Failure",
                      {"Box", "Box/Title", "Box/Totals", "Box/Totals/CoinIcon", "Box/Totals/Coins",
                       "Box/Totals/GemIcon", "Box/Totals/Gems", "Box/Destroyed", "Box/Destroyed/Label",
                       "Box/Destroyed/Rate", "Box/Claim", "Box/ClaimX2", "Box/ContinueLabel", "Box/ContinueGrenade",
                       "Box/ContinueAmmo", "Box/Retry", "Box/NoThanks", "Box/Menu"}};

const Screen kMenu{"Interface/MenuUI",
                   {"Main/Title", "Main/Title/Name", "Main/Title/Tag", "Coins", "Coins/Icon", "Coins/Text", "?Gems",
                    "Main/SettingsBtn", "Main/DailyBtn", "Main/Progress", "Main/Progress/LevelId", "Main/Progress/Strip",
                    "Main/Progress/Strip/Marker1", "Main/Progress/Strip/Marker2", "Main/Progress/Strip/Marker3",
                    "Main/Progress/Strip/Marker4", "Main/Progress/Strip/Marker5", "Main/ShopBtn", "Main/Play",
                    "Main/ShareBtn", "Main/Version"}};

const Screen kShop{"Interface/MenuUI/Shop",
                   {"Back", "Plate", "Plate/SkinName", "Plate/SkinState", "Prev", "Next", "?UnlockRow/Unlock", "Upgrades/Speed",
                    "Upgrades/Speed/Label", "Upgrades/Speed/Price", "Upgrades/Speed/Bar", "Upgrades/Stamina",
                    "Upgrades/Stamina/Label", "Upgrades/Stamina/Price", "Upgrades/Stamina/Bar", "Upgrades/Accuracy",
                    "Upgrades/Accuracy/Label", "Upgrades/Accuracy/Price", "Upgrades/Accuracy/Bar", "Upgrades/Armor",
                    "Upgrades/Armor/Label", "Upgrades/Armor/Price", "Upgrades/Armor/Bar"}};

const Screen kSettings{"Interface/MenuUI/Settings",
                       {"Box", "Box/Title", "Box/Music", "Box/Music/Label", "Box/Music/Slider", "Box/Music/Marks",
                        "Box/Effects", "Box/Effects/Label", "Box/Effects/Slider", "Box/Effects/Marks", "Box/Haptic",
                        "Box/Haptic/Label", "Box/Haptic/Toggle", "Box/Notification", "Box/Notification/Label",
                        "Box/Notification/Toggle", "Box/Terms", "Box/Privacy", "Box/Close"}};

const Screen kCalendar{"Interface/MenuUI/Calendar",
                       {"Box", "Box/Title", "Box/Day1", "Box/Day1/Name", "Box/Day1/Coins", "Box/Day1/Grenades", "Box/Day1/Claim", "Box/Day1/Double", "Box/Day2", "Box/Day2/Name", "Box/Day2/Coins", "Box/Day2/Grenades", "Box/Day2/Claim", "Box/Day2/Double", "Box/Day3", "Box/Day3/Name", "Box/Day3/Coins", "Box/Day3/Grenades", "Box/Day3/Claim", "Box/Day3/Double", "Box/Day4", "Box/Day4/Name", "Box/Day4/Coins", "Box/Day4/Grenades", "Box/Day4/Claim", "Box/Day4/Double", "Box/Day5", "Box/Day5/Name", "Box/Day5/Coins", "Box/Day5/Grenades", "Box/Day5/Claim", "Box/Day5/Double", "Box/Day6", "Box/Day6/Name", "Box/Day6/Coins", "Box/Day6/Grenades", "Box/Day6/Claim", "Box/Day6/Double", "Box/Day7", "Box/Day7/Name", "Box/Day7/Coins", "Box/Day7/Grenades", "Box/Day7/Claim", "Box/Day7/Double", "Box/Close"}};

const Screen kCoinPopup{"Interface/MenuUI/Feedback",
                        {"Box", "Box/Title", "Box/CoinEarned", "Box/CoinEarned/Icon", "Box/CoinEarned/Count",
                         "Box/Close"}};

class InterfaceLayoutTest : public testing::GameWorldFixture<::testing::TestWithParam<Window>> {
protected:
    InterfaceLayoutTest() : GameWorldFixture("sw-ui-layout") {}
    void SetUp() override {
        options.width = GetParam().width;
        options.height = GetParam().height;
        if (const char* dir = std::getenv("SW_UI_LAYOUT_PICTURES")) {
            pictures = dir;
            options.screenshot = pictures + "/unused.png";  // draws offscreen
        }
        GameWorldFixture::SetUp();
    }
    // Saves what is drawn now as DIR/<name>-<width>x<height>.png when pictures are asked for.
    void Picture(const std::string& name) {
        RenderSystem* render = world->GetSystem<RenderSystem>();
        if (pictures.empty() || !render) return;
        testing::RunFrames(*world, 1);
        render->SaveScreenshot(pictures + "/" + name + "-" + std::to_string(GetParam().width) + "x" +
                               std::to_string(GetParam().height) + ".png");
    }
    std::string pictures;
    Object& Root(const std::string& path) {
        Transform* t = GlobalVars::FindOrCreate(*world)->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->object();
    }
    GameUIManager& Ui() { return *world->FindObjectOfType<GameUIManager>(); }
    UiSystem& System() { return *world->GetSystem<UiSystem>(); }

    // Checks the screen as it stands: elements apart and inside the window, texts inside.
    void Check(const Screen& screen) {
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        const Box window{{0, 0}, {w, h}};
        const float tolerance = 0.5f;  // [px] edges may touch
        Object& root = Root(screen.root);
        ASSERT_TRUE(root.activeInHierarchy()) << screen.root;

        struct Laid {
            std::string path;
            Object* object;
            Box box;
        };
        std::vector<Laid> laid;
        for (std::string path : screen.elements) {
            const bool optional = path[0] == '?';
            if (optional) path.erase(0, 1);
            Transform* t = root.transform().Find(path);
            ASSERT_NE(t, nullptr) << path;
            if (!t->object().activeInHierarchy()) {
                EXPECT_TRUE(optional) << path << " is hidden";
                continue;
            }
            const UiRect* r = t->object().GetComponent<UiRect>();
            ASSERT_NE(r, nullptr) << path;
            laid.push_back({path, &t->object(), BoxOf(*r)});
            EXPECT_TRUE(window.Holds(laid.back().box, tolerance))
                << path << " " << laid.back().box << " leaves the window";
        }
        for (size_t i = 0; i < laid.size(); ++i)
            for (size_t k = i + 1; k < laid.size(); ++k) {
                const Laid& a = laid[i];
                const Laid& b = laid[k];
                if (IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) continue;
                EXPECT_FALSE(a.box.Overlaps(b.box, tolerance))
                    << a.path << " " << a.box << " overlaps " << b.path << " " << b.box;
            }

        int texts = 0;
        std::vector<Object*> stack{&root};
        while (!stack.empty()) {
            Object* o = stack.back();
            stack.pop_back();
            for (Transform* c : o->transform().children())
                if (c->object().activeInHierarchy()) stack.push_back(&c->object());
            const TextLabel* label = o->GetComponent<TextLabel>();
            if (!label || !label->enabled() || label->text.empty()) continue;
            const std::string name = PathUnder(root, *o);
            const UiTextBounds text = System().TextBounds(*label);
            ASSERT_TRUE(text.drawn) << name;
            ++texts;
            const Box drawn{text.min, text.max};
            const Box own = BoxOf(*o->GetComponent<UiRect>());
            EXPECT_TRUE(own.Holds(drawn, tolerance))
                << name << " \"" << label->text << "\" " << drawn << " runs over its rectangle " << own;
            // The backing it is drawn on: the nearest ancestor with an image, else the window.
            Box backing = window;
            std::string backingName = "the window";
            for (Transform* t = o->transform().parent(); t; t = t->parent()) {
                const UiImage* image = t->object().GetComponent<UiImage>();
                const UiRect* r = t->object().GetComponent<UiRect>();
                if (image && image->enabled() && r) {
                    backing = BoxOf(*r);
                    backingName = t->object().name();
                    break;
                }
                if (&t->object() == &root) break;
            }
            EXPECT_TRUE(backing.Holds(drawn, tolerance))
                << name << " \"" << label->text << "\" " << drawn << " leaves " << backingName << " " << backing;
        }
        EXPECT_GT(texts, 0);
    }

    // Checks that the rows of a panel's box leave no band of it empty: between the box's top,
    // its rows (its direct children among the elements; rows side by side count as one) and
    // its bottom, no gap is taller than maxGap [canvas units].
    void CheckPacked(const Screen& screen, float maxGap = 80) {
        Object& root = Root(screen.root);
        Transform* boxT = root.transform().Find("Box");
        ASSERT_NE(boxT, nullptr);
        const Object& box = boxT->object();
        const Canvas* canvas = ui::RootCanvasOf(box);
        ASSERT_NE(canvas, nullptr);
        const float units = canvas->ScaleFactor({float(GetParam().width), float(GetParam().height)});
        std::vector<std::pair<float, float>> rows;  // [px] bottom, top
        for (std::string path : screen.elements) {
            if (path[0] == '?') path.erase(0, 1);
            const Transform* t = root.transform().Find(path);
            if (!t || t->parent() != boxT || !t->object().activeInHierarchy()) continue;
            const Box b = BoxOf(*t->object().GetComponent<UiRect>());
            rows.push_back({b.min.y, b.max.y});
        }
        ASSERT_FALSE(rows.empty());
        std::sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.second > b.second; });
        const Box outline = BoxOf(*box.GetComponent<UiRect>());
        float edge = outline.max.y;  // the bottom of what is laid out so far, going down
        for (const auto& [bottom, top] : rows) {
            EXPECT_LE((edge - top) / units, maxGap) << "an empty band above the row at " << top << " px";
            edge = std::min(edge, bottom);
        }
        EXPECT_LE((edge - outline.min.y) / units, maxGap) << "an empty band at the bottom of the box";
    }
};

TEST_P(InterfaceLayoutTest, LevelHud) {
    StartLevel(1);
    Ui().ShowImportantMessage("X2");
    testing::RunSeconds(*world, 1.0);
    // Counters and names at their widest.
    Ui().coinCountText->text = "12345";
    Ui().gemCountText->text = "999";
    Check(kHud);
    Picture("hud");
}

TEST_P(InterfaceLayoutTest, PausePanel) {
    StartLevel(1);
    Ui().Pause();
    testing::RunFrames(*world, 40);  // the panel pops in in unscaled time
    Check(kPause);
    CheckPacked(kPause);
    Picture("pause");
}

TEST_P(InterfaceLayoutTest, SuccessPanel) {
    StartLevel(1);
    gpm->_collectedCoinCount = 4321;
    gpm->UpdateCoinCount();
    gpm->StageEndNew();
    testing::RunSeconds(*world, 3.6);  // the panel, then "No thanks"
    Check(kSuccess);
    CheckPacked(kSuccess);
    Picture("success");
}

TEST_P(InterfaceLayoutTest, FailurePanel) {
    StartLevel(1);
    Ui().GameOver(1);
    testing::RunSeconds(*world, 3.0);  // the panel, then "No thanks"
    Check(kFailure);
    CheckPacked(kFailure);
    Picture("failure");
}

TEST_P(InterfaceLayoutTest, MainMenu) {
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 30);
    Check(kMenu);
    Picture("menu");
}

// The menu's pages and panels, opened through their buttons' bindings as a player would.
TEST_P(InterfaceLayoutTest, MainMenuPages) {
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 30);
    Object& menu = Root("Interface/MenuUI");
    auto press = [&](const char* path) {
        Transform* t = menu.transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        ASSERT_TRUE(t->object().GetComponent<Button>()->Click()) << path;
        testing::RunFrames(*world, 40);
    };
    press("Main/ShopBtn");
    Check(kShop);
    Picture("menu-shop");
    press("Shop/Next");  // a locked character: the unlock shows
    Check(kShop);
    press("Shop/Back");
    press("Main/SettingsBtn");
    Check(kSettings);
    CheckPacked(kSettings);
    Picture("menu-settings");
    press("Settings/Box/Close");
    EXPECT_FALSE(menu.transform().Find("Settings")->object().activeSelf()) << "the settings close";
    press("Main/DailyBtn");
    Check(kCalendar);
    Picture("menu-calendar");
    press("Calendar/Box/Close");
    EXPECT_FALSE(menu.transform().Find("Calendar")->object().activeSelf()) << "the calendar closes";
}

// The failure panel drawn offscreen at 20:9: the title's red pixels are all inside the
// box, on top of it (not hidden behind it), and inside the box its text was measured in.
TEST(InterfaceLayoutPicture, TheFailureTitleIsDrawnInsideItsBoxOnA20By9Phone) {
    AppOptions options = testing::PictureOptions("sw-ui-layout-picture", "interface_failure_432x960.png");
    options.width = 432;
    options.height = 960;
    testing::GameWorld game(options);
    World& world = game.world();
    auto* render = world.GetSystem<RenderSystem>();
    if (!render || !render->renderer().drawsPixels()) GTEST_SKIP() << "no offscreen context";
    testing::LoadLevel(world, 1);
    auto* ui = world.FindObjectOfType<GameUIManager>();
    ASSERT_NE(ui, nullptr);
    ui->GameOver(1);
    testing::RunSeconds(world, 1.4);  // the panel has popped in
    ASSERT_TRUE(ui->titleText && ui->titleText->object().activeInHierarchy());
    testing::SavePicture(*render, options.screenshot);
    Image frame;
    ASSERT_EQ(render->renderer().Capture(frame), RenderStatus::Ok);
    ASSERT_EQ(frame.width, 432);
    ASSERT_EQ(frame.height, 960);

    const Transform* boxObject = GlobalVars::FindOrCreate(world)->transform().Find("Interface/GameUI/Failure/Box");
    ASSERT_NE(boxObject, nullptr);
    const Box box = BoxOf(*boxObject->object().GetComponent<UiRect>());
    const UiTextBounds text = world.GetSystem<UiSystem>()->TextBounds(*ui->titleText);
    ASSERT_TRUE(text.drawn);
    const Color red = ui->titleText->color;
    int count = 0;
    Box ink{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const Color c = frame.Pixel(x, y);
            if (std::abs(c.r - red.r) + std::abs(c.g - red.g) + std::abs(c.b - red.b) > 0.15f) continue;
            const Vec2 p{x + 0.5f, frame.height - y - 0.5f};  // screen point, y up
            ink.min = glm::min(ink.min, p);
            ink.max = glm::max(ink.max, p);
            ++count;
        }
    ASSERT_GT(count, 400) << "the title is not drawn";
    EXPECT_TRUE(box.Holds(ink, 0)) << "the title's pixels " << ink << " leave the box " << box;
    EXPECT_TRUE((Box{text.min, text.max}.Holds(ink, 2))) << "drawn " << ink << ", measured " << Box{text.min, text.max};
}

TEST_P(InterfaceLayoutTest, MainMenuCoinPopup) {
    world->LoadSceneNow("Menu");
    testing::RunFrames(*world, 30);
    world->FindObjectOfType<FeedbackMenu>()->OpenCoinEarnedPanel(12345);
    testing::RunFrames(*world, 30);
    Check(kCoinPopup);
    Picture("coin-popup");
}

INSTANTIATE_TEST_SUITE_P(Windows, InterfaceLayoutTest, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace sw
