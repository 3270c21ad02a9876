// Widgets read from authored JSON: every interface type is registered under its screen
// name, enum fields read by value name, and setting one field leaves its neighbours alone.

#include "ui_fixture.h"

namespace sw::testing {
namespace {

class AuthoredWidgetsTest : public UiFixture {
protected:
    AuthoredWidgetsTest() : UiFixture(STORMWALK_UI_FIXTURES_DIR) {}
};

TEST_F(AuthoredWidgetsTest, EveryTypeIsRegisteredUnderItsScreenName) {
    for (const char* name : {"Canvas", "UiRect", "CanvasGroup", "TextLabel", "Image", "Button", "Slider"}) {
        const TypeInfo* t = world.types().Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_TRUE(t->isComponent()) << name;
    }
    EXPECT_NE(world.types().Find("UiBinding"), nullptr);
    // The fields animation curves drive.
    EXPECT_NE(world.types().Find("CanvasGroup")->FindField("alpha"), nullptr);
    EXPECT_NE(world.types().Find("Image")->FindField("color"), nullptr);
    EXPECT_NE(world.types().Find("Image")->FindField("fillAmount"), nullptr);
    EXPECT_NE(world.types().Find("TextLabel")->FindField("color"), nullptr);
}

TEST_F(AuthoredWidgetsTest, EnumFieldsLeaveTheirNeighboursAlone) {
    Object* screen = world.Instantiate("AllFields");
    EXPECT_EQ(screen->GetComponent<Canvas>()->space, CanvasSpace::World);
    const TextLabel* label = screen->transform().Find("Label")->object().GetComponent<TextLabel>();
    EXPECT_EQ(label->align, UiAlign::Left);
    EXPECT_EQ(label->verticalAlign, UiVAlign::Middle);
    EXPECT_FLOAT_EQ(label->lineSpacing, 1.0f);
    const UiImage* meter = screen->transform().Find("Meter")->object().GetComponent<UiImage>();
    EXPECT_EQ(meter->shape, UiShape::Ring);
    EXPECT_EQ(meter->fillMethod, FillMethod::Radial);
    EXPECT_EQ(meter->fillOrigin, FillOrigin::Top);
    EXPECT_TRUE(meter->fillClockwise);
    EXPECT_TRUE(meter->raycastTarget);
    EXPECT_FLOAT_EQ(meter->fillAmount, 1.0f);
    const Slider* track = screen->GetComponentInChildren<Slider>();
    EXPECT_EQ(track->direction, SliderDirection::TopToBottom);
    EXPECT_FLOAT_EQ(track->keyStep, 0.1f);
    EXPECT_EQ(track->value(), 1.0f);  // authored past the end: clamped
}

}  // namespace
}  // namespace sw::testing
