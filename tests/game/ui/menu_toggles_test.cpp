// The menu's small widgets: the stand-alone sound and haptic switches show their state
// ("Sound On" / "Sound Off", "Haptic On" / "Haptic Off", dimmed when off) and set the game's
// audio volume or the haptics to match; a calendar page finds its parts by position.

#include <gtest/gtest.h>

#include "core/global_vars.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/haptics.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "support/game_world_fixture.h"
#include "ui/chapter_day.h"
#include "ui/haptic_btn.h"
#include "ui/sound_btn.h"

namespace sw {
namespace {

// Tests small menu widgets on objects built by hand, with no menu scene loaded. The switches are
// given their canvas group, label and g directly, then pressed, and each press is followed from
// the saved flag to the label, the dimming and the audio or haptics service. The calendar page is
// assembled as a tree of children, and its component has to pick the parts out by their order.
class MenuTogglesTest : public testing::GameWorldFixture<> {
protected:
    MenuTogglesTest() : GameWorldFixture("sw-toggles") {}
    void SetUp() override {
        GameWorldFixture::SetUp();
        g = GlobalVars::FindOrCreate(*world);
    }
    GlobalVars* g = nullptr;
};

TEST_F(MenuTogglesTest, TheSwitchesShowTheirSettingAndActOnIt) {
    Object* o = world->CreateObject("Switches");
    auto* group = o->AddComponent<CanvasGroup>();
    auto* label = o->AddComponent<TextLabel>();
    // Both settings start on, so the first press of each switch turns it off.
    g->gameData->soundOn = true;
    g->gameData->haptic = true;
    auto* sound = o->AddComponent<SoundBtn>();
    sound->soundOnOffCanvas = group;
    sound->soundOnOffText = label;
    sound->globalVars = g;
    // Shows the current setting without changing it; the fields it needs are assigned just above.
    sound->Refresh();
    EXPECT_EQ(label->text, "Sound On");
    sound->SoundOnOFF();
    EXPECT_FALSE(g->gameData->soundOn);
    EXPECT_EQ(label->text, "Sound Off");
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_EQ(AudioListener::GlobalVolume(*world), 0.0f);
    sound->SoundOnOFF();
    // The second press must undo all the effects of the first, bringing the volume from 0 back to
    // 1 and the alpha from 0.4 to 1.
    EXPECT_EQ(AudioListener::GlobalVolume(*world), 1.0f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);

    auto* haptic = o->AddComponent<HapticBtn>();
    // Reuses the group and label of the sound switch, which left them at full alpha and "Sound
    // On", so the dimming and text below must come from the haptic press.
    haptic->hapticOnOffCanvas = group;
    haptic->hapticOnOffText = label;
    haptic->globalVars = g;
    haptic->HapticOnOFF();
    EXPECT_FALSE(g->gameData->haptic);
    EXPECT_EQ(label->text, "Haptic Off");
    EXPECT_FLOAT_EQ(group->alpha, 0.4f);
    EXPECT_FALSE(world->GetService<HapticsService>()->enabled());
    haptic->HapticOnOFF();
    EXPECT_EQ(label->text, "Haptic On");
    EXPECT_TRUE(world->GetService<HapticsService>()->enabled());
}

TEST_F(MenuTogglesTest, ACalendarPageFindsItsPartsByPosition) {
    Object* page = world->CreateObject("Page");
    // Kept inactive while it is being built, so that the component starts looking for its parts
    // only when the whole tree is in place.
    page->SetActive(false);
    Object* first = world->CreateObject("First", &page->transform());
    world->CreateObject("Bg", &first->transform())->AddComponent<UiImage>();
    world->CreateObject("Icon", &first->transform())->AddComponent<UiImage>();
    // Creation order sets the positions: under the page's first child come background, icon and
    // texts, and under the texts come name, number and global number.
    Object* texts = world->CreateObject("Texts", &first->transform());
    texts->AddComponent<CanvasGroup>();
    for (const char* name : {"Name", "Number", "Global"})
        world->CreateObject(name, &texts->transform())->AddComponent<TextLabel>();
    auto* day = page->AddComponent<ChapterDay>();
    page->SetActive(true);
    ASSERT_TRUE(day->bg && day->pageIcon && day->canvasGRP && day->dayName && day->dayNumber && day->globalDayNumber);
    // The object names serve only to tell which child ended up in which field.
    EXPECT_EQ(day->bg->object().name(), "Bg");
    EXPECT_EQ(day->pageIcon->object().name(), "Icon");
    EXPECT_EQ(day->dayName->object().name(), "Name");
    EXPECT_EQ(day->dayNumber->object().name(), "Number");
    EXPECT_EQ(day->globalDayNumber->object().name(), "Global");

    Object* bare = world->CreateObject("Bare");
    // This object is active and has no children when the component is added, so the search has to
    // cope with finding nothing.
    auto* empty = bare->AddComponent<ChapterDay>();
    EXPECT_FALSE(empty->bg) << "a page without parts keeps them unset";
}

}  // namespace
}  // namespace sw
