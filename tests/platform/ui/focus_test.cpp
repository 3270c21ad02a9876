// Keyboard and gamepad focus: Next and Previous walk the interactable buttons and sliders
// in draw order across canvases, wrapping and skipping what is inactive or inert; Activate
// clicks the focused button; Increase and Decrease move a focused slider.

#include "ui_fixture.h"

namespace sw::testing {
namespace {

class FocusTest : public UiFixture {
protected:
    FocusTest() {
        Canvas* menu = MakeCanvas("Menu", 0);
        play = MakeButton(&menu->object(), "Play", {0, 300});
        UiRect* row = MakeRect(&menu->object(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 100});
        settings = MakeButton(&row->object(), "Settings", {-200, 0});
        share = MakeButton(&row->object(), "Share", {200, 0});
        Canvas* popup = MakeCanvas("Popup", 3);
        UiRect* track = MakeRect(&popup->object(), "Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40}, {0, -300});
        volume = track->object().AddComponent<Slider>();
        receiverObject = world.CreateObject("Receiver");
        receiver = receiverObject->AddComponent<Receiver>();
        for (Button* b : {play, settings, share}) {
            UiBinding binding;
            binding.target = receiverObject;
            binding.operation = "TakeString";
            binding.argument = b->object().name();
            b->onClick = {binding};
        }
    }
    // Runs commands, one frame each, and returns the name of the focused widget.
    std::string After(std::initializer_list<UiNav> commands) {
        for (UiNav c : commands) {
            ui->Navigate(c);
            Frame();
        }
        return ui->focused() ? ui->focused()->object().name() : "none";
    }
    Button* play = nullptr;
    Button* settings = nullptr;
    Button* share = nullptr;
    Slider* volume = nullptr;
    Object* receiverObject = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(FocusTest, NextAndPreviousWalkDrawOrderAndWrap) {
    EXPECT_EQ(After({UiNav::Next}), "Play");
    EXPECT_EQ(After({UiNav::Next}), "Settings");
    EXPECT_EQ(After({UiNav::Next, UiNav::Next}), "Volume");  // the higher canvas comes last
    EXPECT_EQ(After({UiNav::Next}), "Play");
    EXPECT_EQ(After({UiNav::Previous}), "Volume");
    EXPECT_EQ(After({UiNav::Previous}), "Share");
    EXPECT_TRUE(share->focused());
    EXPECT_FALSE(play->focused());
}

TEST_F(FocusTest, InactiveAndInertWidgetsAreSkipped) {
    settings->interactable = false;
    share->object().transform().parent()->object().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_EQ(After({UiNav::Next, UiNav::Next}), "Volume");
    volume->object().SetActive(false);
    Frame();
    EXPECT_EQ(After({}), "none");  // focus drops when its widget goes inactive
    EXPECT_EQ(After({UiNav::Previous}), "Play");
    EXPECT_EQ(After({UiNav::Next}), "Play");  // the only one left
}

TEST_F(FocusTest, ActivateClicksTheFocusedButton) {
    After({UiNav::Activate});  // nothing focused: nothing happens
    EXPECT_TRUE(receiver->calls.empty());
    After({UiNav::Next, UiNav::Next, UiNav::Activate});
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(receiver->calls[0].arg), "Settings");
    EXPECT_NEAR(painter.quads()[1].color.r, settings->focusedColor.r, 1e-5f);  // drawn with the focus tint
}

TEST_F(FocusTest, IncreaseAndDecreaseMoveAFocusedSlider) {
    ui->Focus(volume);
    After({UiNav::Increase, UiNav::Increase, UiNav::Increase});
    EXPECT_NEAR(volume->value(), 0.3f, 1e-5f);
    After({UiNav::Decrease});
    EXPECT_NEAR(volume->value(), 0.2f, 1e-5f);
    ui->Focus(play);
    After({UiNav::Increase});  // a button ignores it
    EXPECT_NEAR(volume->value(), 0.2f, 1e-5f);
}

}  // namespace
}  // namespace sw::testing
