// The shipped demo screen (assets/Screens/Demo.json) as a player meets it: a titled panel
// with a music slider driving a ring meter and a reset button. Tapping the button moves
// the slider (whose value-changed binding refills the meter) and retitles the panel.

#include "ui_fixture.h"

namespace sw::testing {
namespace {

class DemoScreenTest : public UiFixture {
protected:
    DemoScreenTest() : UiFixture(STORMWALK_ASSETS_DIR) {}
};

TEST_F(DemoScreenTest, ResetButtonMovesTheSliderWhichRefillsTheMeter) {
    // Arrange: the screen in a half-size window.
    Object* screen = world.Instantiate("Screens/Demo");
    ui->SetScreenSize({540, 960});
    Frame();
    Slider* volume = screen->GetComponentInChildren<Slider>();
    UiImage* meter = screen->transform().Find("Panel/Meter")->object().GetComponent<UiImage>();
    TextLabel* title = screen->transform().Find("Panel/Title")->object().GetComponent<TextLabel>();
    ASSERT_TRUE(volume && meter && title);
    EXPECT_FLOAT_EQ(volume->value(), 0.8f);
    EXPECT_EQ(painter.JoinedText(), "Settings|Music|Reset");
    EXPECT_EQ(painter.fans().size(), 1u);  // the meter

    // Step: tap the reset button (bottom-centre of the panel: 730 units up, at half size).
    Tap({270, 365});

    // Check.
    EXPECT_FLOAT_EQ(volume->value(), 0.5f);
    EXPECT_FLOAT_EQ(meter->fillAmount, 0.5f);
    EXPECT_EQ(title->text, "<b>Settings</b> <color=#9fd3ff>(reset)</color>");
    EXPECT_EQ(painter.JoinedText(), "Settings| |(reset)|Music|Reset");
}

}  // namespace
}  // namespace sw::testing
