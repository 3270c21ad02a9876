// The main menu's shop, settings and extras on the shipped menu: each upgrade step adds a
// fifth up to full, a priced button pays once through CoinUI before the menu's operation
// runs and changes nothing when the coins are short, a character is bought once, the
// settings survive a restart, sharing and the pages go through the application service
// (http and https only), and the hidden reset needs eleven presses.

#include <gtest/gtest.h>

#include <string>

#include "core/global_vars.h"
#include "core/start_operations.h"
#include "platform/animation/animator.h"
#include "platform/device/application.h"
#include "platform/device/recording_application.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/services/preferences.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/ui_system.h"
#include "platform/input/input.h"
#include "player/skin_change.h"
#include "support/game_world_fixture.h"
#include "ui/coin_ui.h"
#include "ui/menu_ui.h"
#include "ui/shop_button.h"

namespace sw {
namespace {

// Exercises the shop, settings, sharing and gamepad control of the menu with its shop page already
// open. SetUp builds the world, takes g and calls OpenMenu, which loads the scene, fetches menu
// and coins and clicks the shop button. Tests then either call the menu's operations directly,
// which skips payment, or go through a ShopButton's Buy, which pays first. Results are read from
// g->gameData, from animator states and from the stored preferences. The menu and coins pointers
// belong to the loaded scene, so a test that rebuilds the world has to fetch g again and call
// OpenMenu again.
class MenuShopTest : public testing::GameWorldFixture<> {
protected:
    MenuShopTest() : GameWorldFixture("sw-shop") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        g = GlobalVars::FindOrCreate(*world);
        OpenMenu();
    }
    // When a fatal check fails here during SetUp, the test framework does not run the test body,
    // so the tests can use menu and coins without checking them.
    void OpenMenu() {
        world->LoadSceneNow("Menu");
        testing::RunFrames(*world, 3);
        menu = world->FindObjectOfType<MenuUI>();
        coins = world->FindObjectOfType<CoinUI>();
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(coins, nullptr);
        // The shop page opens through its button's bindings.
        Transform* open = menu->transform().Find("Main/ShopBtn");
        ASSERT_NE(open, nullptr);
        ASSERT_TRUE(open->object().GetComponent<Button>()->Click());
        ASSERT_TRUE(menu->transform().Find("Shop")->object().activeInHierarchy());
    }
    // Returns the first button selling the item, or null when the menu has none.
    ShopButton* Shop(ShopItem item) const {
        for (ShopButton* b : menu->object().GetComponentsInChildren<ShopButton>(true))
            if (b->item == item) return b;
        return nullptr;
    }
    // Runs one frame before reading, so that the animator can act on a press just made; each call
    // therefore moves the world on by a frame.
    std::string StateOf(ShopButton* b) {
        testing::RunFrames(*world, 1);
        return std::string(b->button->GetComponent<Animator>()->CurrentStateName(0));
    }
    // Reads through a new Preferences object on the data directory, so it shows what was stored,
    // not what g holds in memory.
    std::string Saved() const { return Preferences(options.dataDir).GetString("GameDatas"); }
    GlobalVars* g = nullptr;
    MenuUI* menu = nullptr;
    CoinUI* coins = nullptr;
};

struct UpgradeCase {
    const char* name;
    ShopItem item;
    // A pointer to member lets one loop read and write a different stat for each case, as
    // d.*c.stat.
    float GameDatas::*stat;
};

TEST_F(MenuShopTest, EachUpgradeStepAddsAFifthUpToFullAndFullStaysFull) {
    const UpgradeCase cases[] = {{"speed", ShopItem::Speed, &GameDatas::speedProgress},
                                 {"stamina", ShopItem::Stamina, &GameDatas::staminaProgress},
                                 {"accuracy", ShopItem::Accuracy, &GameDatas::accuracyProgress},
                                 {"armour", ShopItem::Armor, &GameDatas::armorProgress}};
    GameDatas& d = *g->gameData;
    for (const UpgradeCase& c : cases) {
        ShopButton* b = Shop(c.item);
        ASSERT_NE(b, nullptr) << c.name;
        Object* anim = b->button.get();
        // Calls the menu's operation itself, without Buy, so neither price nor coin balance plays
        // a part in this test.
        auto press = [&] {
            switch (c.item) {
                case ShopItem::Speed: menu->BoostSpeed(anim); break;
                case ShopItem::Stamina: menu->BoostStamina(anim); break;
                case ShopItem::Accuracy: menu->BoostAccuracy(anim); break;
                default: menu->FixArmor(anim); break;
            }
        };
        d.*c.stat = 0;
        for (int step = 1; step <= 4; ++step) {
            press();
            // Starting from 0, the presses give 0.2, 0.4, 0.6 and 0.8, each within a small
            // rounding tolerance.
            EXPECT_NEAR(d.*c.stat, 0.2f * step, 1e-5f) << c.name << " step " << step;
            EXPECT_EQ(StateOf(b), "Press") << c.name;
        }
        press();
        // Compared exactly, unlike the steps before: full has to be precisely 1.0, not a sum of
        // fifths that lands close to it.
        EXPECT_EQ(d.*c.stat, 1.0f) << c.name << ": five steps fill it";
        EXPECT_EQ(StateOf(b), "Full") << c.name;
        // A step from 0.9 would reach 1.1, so this shows that the stat is capped at 1.
        d.*c.stat = 0.9f;
        press();
        EXPECT_EQ(d.*c.stat, 1.0f) << c.name;
        EXPECT_EQ(StateOf(b), "Full") << c.name;
        // Gives the animator time to move on from the earlier presses before a stat that is
        // already full is pressed once more.
        testing::RunFrames(*world, 40);
        press();
        EXPECT_EQ(d.*c.stat, 1.0f) << c.name;
        EXPECT_EQ(StateOf(b), "Full") << c.name << ": full again";
    }
    // Armour is the last case in the table, so its full value must be in the stored text once the
    // loop ends.
    EXPECT_NE(Saved().find("\"armorProgress\":1.0,"), std::string::npos) << "each step is saved: " << Saved();
}

TEST_F(MenuShopTest, APriceIsPaidOnceAStepAndTooFewCoinsChangeNothing) {
    GameDatas& d = *g->gameData;
    const int price = g->gameConfig->dynamicConfig.speedCoinCount;
    ASSERT_GT(price, 0);
    // Enough for two steps and half of a third: at a price of 50 this is 125, two purchases leave
    // 25, and the third must be refused.
    d.coinCount = 2 * price + price / 2;
    d.speedProgress = 0;
    ShopButton* speed = Shop(ShopItem::Speed);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Price(), price);
    speed->Buy();
    speed->Buy();
    EXPECT_EQ(d.coinCount, price / 2);
    EXPECT_NEAR(d.speedProgress, 0.4f, 1e-5f);
    EXPECT_NE(Saved().find("\"coinCount\":" + std::to_string(price / 2) + ","), std::string::npos);
    speed->Buy();
    EXPECT_EQ(d.coinCount, price / 2) << "too few coins";
    EXPECT_NEAR(d.speedProgress, 0.4f, 1e-5f);
    // A refused purchase shows as a shake of the button, in place of the Press state of a paid
    // step.
    EXPECT_EQ(StateOf(speed), "Shake");

    // A full stat costs nothing and stays full.
    d.staminaProgress = 1.0f;
    ShopButton* stamina = Shop(ShopItem::Stamina);
    // The price depends on the stat as well as the configuration: once full it is 0, so Buy takes
    // no coins.
    EXPECT_EQ(stamina->Price(), 0);
    stamina->Buy();
    EXPECT_EQ(d.coinCount, price / 2);
    EXPECT_EQ(d.staminaProgress, 1.0f);
}

TEST_F(MenuShopTest, CheckingForZeroCoinsChangesNothing) {
    GameDatas& d = *g->gameData;
    d.coinCount = 0;
    // Taken after the balance was changed in memory only, so a check that stored the data would be
    // able to show up as a difference.
    const std::string before = Saved();
    EXPECT_TRUE(coins->CheckWeHaveEnoughCoin(0));
    EXPECT_EQ(d.coinCount, 0);
    testing::RunFrames(*world, 1);
    EXPECT_NE(coins->coinAnimator->CurrentStateName(0), "Shrink") << "no spending pulse";
    EXPECT_EQ(Saved(), before);
    EXPECT_FALSE(coins->CheckWeHaveEnoughCoin(1));
    d.coinCount = 5;
    // The two checks share a name but not an effect: CoinUI's takes the coins when there are
    // enough, while the menu's only compares and leaves 5 at 5.
    EXPECT_TRUE(menu->CheckWeHaveEnoughCoin(5));
    EXPECT_EQ(d.coinCount, 5) << "the menu's own check spends nothing";
}

TEST_F(MenuShopTest, AFreeStatIsFullAfterOnePressForNothing) {
    GameDatas& d = *g->gameData;
    const auto& infos = g->gameConfig->dynamicConfig.characterInfos;
    int all = -1;
    for (int i = 0; i < static_cast<int>(infos.size()); ++i)
        if (infos[i].speedFree && infos[i].staminaFree && infos[i].accuracyFree && infos[i].armorFree) all = i;
    // The loop below stops only when the shown character has this index, so a matching character
    // has to exist first.
    ASSERT_GE(all, 0) << "a character with every stat free";
    while (menu->skinChange->skinInd != all) menu->ChangeSkinNextBtn(nullptr);
    // With no coins at all, the purchases can only go through because a free stat costs 0; one Buy
    // then fills it instead of adding a fifth.
    d.coinCount = 0;
    for (ShopItem item : {ShopItem::Speed, ShopItem::Stamina, ShopItem::Accuracy, ShopItem::Armor}) {
        ShopButton* b = Shop(item);
        EXPECT_EQ(b->Price(), 0);
        b->Buy();
    }
    EXPECT_EQ(d.speedProgress, 1.0f);
    EXPECT_EQ(d.staminaProgress, 1.0f);
    EXPECT_EQ(d.accuracyProgress, 1.0f);
    EXPECT_EQ(d.armorProgress, 1.0f);
}

TEST_F(MenuShopTest, ACharacterIsBoughtOnceAndShownOnTheShowcase) {
    GameDatas& d = *g->gameData;
    ShopButton* unlock = Shop(ShopItem::Character);
    ASSERT_NE(unlock, nullptr);
    menu->ChangeSkinNextBtn(nullptr);
    ASSERT_EQ(menu->skinChange->skinInd, 1);
    const int price = g->gameConfig->dynamicConfig.characterInfos[1].price;
    testing::RunFrames(*world, 1);
    // The button may be inactive in the hierarchy only when the shop widget itself is; the next
    // check looks at the button's own flag alone.
    EXPECT_TRUE(unlock->button->activeInHierarchy() || !unlock->object().activeInHierarchy());
    EXPECT_TRUE(unlock->button->activeSelf()) << "the unlock shows for a locked character";
    // One coin short is the closest case that must still fail, leaving both the lock and the
    // balance as they were.
    d.coinCount = price - 1;
    unlock->Buy();
    EXPECT_FALSE(d.characterUnlocks[1].unlocked) << "too few coins";
    EXPECT_EQ(d.coinCount, price - 1);

    // The 10 spare coins show that the second Buy took nothing: the balance ends at exactly 10,
    // neither lower nor back at the start.
    d.coinCount = price + 10;
    unlock->Buy();
    unlock->Buy();
    EXPECT_TRUE(d.characterUnlocks[1].unlocked);
    EXPECT_EQ(d.coinCount, 10) << "paid once";
    // Buying a character also fills all four stats; as each is capped at 1, a sum of 4 means every
    // one is full.
    EXPECT_EQ(d.speedProgress + d.staminaProgress + d.accuracyProgress + d.armorProgress, 4.0f);
    testing::RunFrames(*world, 1);
    EXPECT_FALSE(unlock->button->activeSelf());
    const CharacterSkin& shown = menu->skinChange->CharacterSkins[1];
    ASSERT_FALSE(shown.accessories.empty());
    EXPECT_FALSE(shown.accessories[0]->activeSelf()) << "the full armour's helmet covers the headwear";
    d.armorProgress = 0.6f;
    // At 0.6 the armour is no longer full, and after the update every accessory has to show again.
    menu->skinChange->UpdateArmours(false);
    for (const auto& accessory : shown.accessories) EXPECT_TRUE(accessory->activeSelf());
    EXPECT_EQ(menu->skinChange->skinnedMeshRenderer->sharedMesh().path(), shown.skin.path());
    EXPECT_NE(Saved().find("{\"unlocked\":true},{\"unlocked\":true}"), std::string::npos);
}

TEST_F(MenuShopTest, SettingsChangedInTheMenuAreKeptAfterARestart) {
    GameDatas& d = *g->gameData;
    // Both start on, so that one toggle each is known to turn them off.
    d.haptic = true;
    d.notification = true;
    menu->SettingsMenu();
    ASSERT_TRUE(menu->settingsMenu->object().activeSelf());
    menu->HapticToggle();
    menu->NotificationToggle();
    // Moving the music slider to 0 also clears the music flag and swaps the on and off icons.
    menu->settingsMusicSlider->SetValue(0.0f);
    menu->settingsSoundFXSlider->SetValue(0.3f);
    EXPECT_FALSE(d.music);
    EXPECT_TRUE(menu->settingsMusicOff->activeSelf());
    EXPECT_FALSE(menu->settingsMusicOn->activeSelf());
    EXPECT_TRUE(menu->settingsHapticOff->activeSelf());
    menu->SettingsMenu();  // closed: kept
    // The old world is destroyed before the new one is built on the same data directory, so the
    // values below can only come from storage. It also ends the life of g, menu, coins and d,
    // which is why they are fetched again and the data is read through the new reference e.
    world.reset();
    world = GameApp::BuildWorld(options);
    g = GlobalVars::FindOrCreate(*world);
    OpenMenu();
    const GameDatas& e = *g->gameData;
    EXPECT_FALSE(e.music);
    EXPECT_EQ(e.musicVolume, 0.0f);
    EXPECT_NEAR(e.soundFXVolume, 0.3f, 1e-6f);
    // Silencing the music must not switch off the general sound setting.
    EXPECT_TRUE(e.soundOn);
    EXPECT_FALSE(e.haptic);
    EXPECT_FALSE(e.notification);
    menu->SettingsMenu();
    // The reopened page has to show the stored volume on its slider, not merely hold it in the
    // data.
    EXPECT_NEAR(menu->settingsSoundFXSlider->value(), 0.3f, 1e-6f);
    EXPECT_TRUE(menu->settingsNotificationOff->activeSelf());
}

TEST_F(MenuShopTest, ShareAndPagesGoThroughTheApplicationServiceHttpOnly) {
    // The recording service keeps the requested addresses and clipboard texts in lists the test
    // can inspect; the cast gives null if another service is installed.
    auto* app = dynamic_cast<RecordingApplication*>(world->GetService<ApplicationService>());
    ASSERT_NE(app, nullptr);
    DynamicConfig& c = g->gameConfig->dynamicConfig;
    menu->ShareBtn();
    ASSERT_EQ(app->clipboard().size(), 1u);
    EXPECT_EQ(app->clipboard()[0], c.gameName + "\n" + c.gameAndroidStoreLink + "\n" + c.gameIOSStoreLink);
    menu->OpenTermsAndConditions();
    menu->OpenPrivacyPolicy();
    ASSERT_EQ(app->openedUrls().size(), 2u);
    EXPECT_EQ(app->openedUrls()[0], c.termsAndConditionsURL);
    EXPECT_EQ(app->openedUrls()[1], c.privacyPolicyURL);
    const std::string terms = c.termsAndConditionsURL;
    // Covers other schemes, a missing scheme and spaces after a valid scheme. The configuration is
    // edited in place, so the real address is kept aside and put back after the loop.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "example.com/terms", "https://a b",
                            "https://x.example/;rm -rf ~", ""}) {
        c.termsAndConditionsURL = bad;
        menu->OpenTermsAndConditions();
    }
    c.termsAndConditionsURL = terms;
    EXPECT_EQ(app->openedUrls().size(), 2u) << "nothing but http and https is opened";
}

TEST_F(MenuShopTest, TheHiddenResetNeedsElevenPressesInOneRun) {
    GameDatas& d = *g->gameData;
    auto* app = world->GetService<ApplicationService>();
    d.levelInd = 4;
    // Ten presses must leave everything alone; the eleventh resets the level to 1, clears its own
    // counter, stores the data and asks the application to quit.
    for (int i = 0; i < 10; ++i) menu->SecretButton();
    EXPECT_EQ(d.levelInd, 4);
    EXPECT_FALSE(app->quitRequested());
    menu->SecretButton();
    EXPECT_EQ(d.levelInd, 1);
    EXPECT_EQ(d.secretButtonClickCount, 0);
    EXPECT_TRUE(app->quitRequested());
    EXPECT_NE(Saved().find("\"levelInd\":1,"), std::string::npos);
}

TEST_F(MenuShopTest, AGamepadReachesAndPressesTheUpgrades) {
    GameDatas& d = *g->gameData;
    d.coinCount = 1000;
    d.speedProgress = 0;
    GamepadSource& pad = world->GetService<InputService>()->gamepads();
    // Holds the button for one frame and releases it for one, so that repeated taps arrive as
    // separate presses.
    auto tap = [&](GamepadButton button) {
        pad.SetButton(1, button, true);
        testing::RunFrames(*world, 1);
        pad.SetButton(1, button, false);
        testing::RunFrames(*world, 1);
    };
    UiSystem& ui = *world->GetSystem<UiSystem>();
    Object* speed = Shop(ShopItem::Speed)->button.get();
    tap(GamepadButton::Confirm);  // takes the focus
    // The focus is held by a component, so its object is compared with the button's. The limit of
    // 40 taps ends the search if the button cannot be reached.
    for (int i = 0; i < 40 && !(ui.focused() && &ui.focused()->object() == speed); ++i) tap(GamepadButton::DpadDown);
    ASSERT_TRUE(ui.focused() && &ui.focused()->object() == speed) << "the d-pad never reached the speed upgrade";
    tap(GamepadButton::Confirm);
    EXPECT_NEAR(d.speedProgress, 0.2f, 1e-5f);
    // The coins drop by one step's price, so the gamepad press takes the paid route and not just
    // the upgrade.
    EXPECT_EQ(d.coinCount, 1000 - g->gameConfig->dynamicConfig.speedCoinCount);
}

TEST_F(MenuShopTest, UpgradesBoughtInTheMenuActInTheNextLevel) {
    GameDatas& d = *g->gameData;
    // Has to cover all eight purchases below, since a refused one would leave a stat lower than
    // the final checks expect.
    d.coinCount = 10000;
    d.speedProgress = d.staminaProgress = d.armorProgress = 0;
    for (int i = 0; i < 5; ++i) Shop(ShopItem::Speed)->Buy();
    // Five speed steps fill that stat, while three armour steps bring it to 0.6.
    for (int i = 0; i < 3; ++i) Shop(ShopItem::Armor)->Buy();
    menu->PlayBtn();
    for (int i = 0; i < 240 && world->sceneName() != "Level"; ++i) world->Step(testing::kFrame60);
    ASSERT_EQ(world->sceneName(), "Level");
    testing::RunFrames(*world, 3);
    // Called only once the level has loaded, because the player used below belongs to that scene.
    FindPlay();
    auto& script = AddScript();
    // Pushes the second axis fully from the first frame, so the player is moving when the
    // animator's speed is read.
    script.SetAxes(ScriptMoment::AtFrame(0), 0.0f, 1.0f);
    testing::RunFrames(*world, 30);
    EXPECT_NEAR(player->object().GetComponent<Animator>()->speed, 0.98f + 0.062f, 1e-4f) << "the speed upgrade";
    auto* dressed = player->object().GetComponent<SkinChange>();
    ASSERT_NE(dressed, nullptr);
    const auto& levels = dressed->CharacterSkins[dressed->skinInd].armours;
    // Armour at 0.6 is three fifths, so levels 0, 1 and 2 are worn and any above stay hidden; the
    // first piece stands for its level.
    for (int l = 0; l < static_cast<int>(levels.size()); ++l)
        EXPECT_EQ(levels[l].armours[0]->activeSelf(), l < 3) << "armour level " << l;
}

}  // namespace
}  // namespace sw
