// Sliders: the value stays in 0..1; setting it from code calls the value-changed bindings
// only when it changes, the authored value never calls them; dragging the pointer along
// the slider moves the value and the fill and handle follow.

#include "ui_fixture.h"

namespace sw::testing {
namespace {

// Builds one slider whose binding reports to a Receiver, so tests can check both the value and the
// calls it caused. With the default screen the track is centred at (540, 960) and spans x 340 to
// 740, which the pointer positions in the tests rely on.
class SliderTest : public UiFixture {
protected:
    SliderTest() {
        Canvas* canvas = MakeCanvas();
        // A track 400 units wide at the centre, with a stretched fill and a handle.
        UiRect* track = MakeRect(&canvas->object(), "Music", {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 40});
        fill = MakeRect(&track->object(), "Fill", {0, 0}, {1, 1}, {0, 0});
        // Anchored to the left edge and stretched vertically: 30 units wide and as tall as the
        // track.
        handle = MakeRect(&track->object(), "Handle", {0, 0}, {0, 1}, {30, 0});
        fill->object().AddComponent<UiImage>();
        handle->object().AddComponent<UiImage>();
        slider = track->object().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        receiverObject = world.CreateObject("Menu");
        receiver = receiverObject->AddComponent<Receiver>();
        UiBinding b;
        b.target = receiverObject;
        b.operation = "TakeFloat";  // no argument of its own: receives the value
        slider->onValueChanged = {b};
    }
    // Works only while each recorded call is TakeFloat, since std::get throws on another type.
    // Tests that bind other operations read receiver->calls directly.
    std::vector<float> Values() const {
        std::vector<float> out;
        for (const auto& c : receiver->calls) out.push_back(std::get<float>(c.arg));
        return out;
    }
    UiRect* fill = nullptr;
    UiRect* handle = nullptr;
    Slider* slider = nullptr;
    Object* receiverObject = nullptr;
    Receiver* receiver = nullptr;
};

// Clamping comes before the comparison with the current value: 3.0 becomes 1 and is reported, the
// following 1.0 is then no change, and -2.0 becomes 0 and is reported. Six sets therefore give
// four calls.
TEST_F(SliderTest, SettingFromCodeCallsBindingsOnlyOnChange) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);   // same value: no call
    slider->SetValue(0.75f);
    slider->SetValue(3.0f);   // clamped to 1
    slider->SetValue(1.0f);   // already 1
    slider->SetValue(-2.0f);  // clamped to 0
    EXPECT_EQ(Values(), (std::vector<float>{0.5f, 0.75f, 1.0f, 0.0f}));
    EXPECT_EQ(slider->value(), 0.0f);

    // The count stays at the four calls made above, although the value does change.
    slider->SetValueWithoutNotify(0.3f);
    EXPECT_EQ(Values().size(), 4u);
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);
}

// Both bindings share the receiver as target, and one change calls them in list order. TakeInt
// must get its own 9, not the slider's 0.4.
TEST_F(SliderTest, BindingWithItsOwnArgumentKeepsIt) {
    slider->onValueChanged[0].operation = "Plain";
    slider->onValueChanged.push_back(slider->onValueChanged[0]);
    slider->onValueChanged[1].operation = "TakeInt";
    slider->onValueChanged[1].argument = 9;
    slider->SetValue(0.4f);
    ASSERT_EQ(receiver->calls.size(), 2u);
    EXPECT_EQ(receiver->calls[0].op, "Plain");
    EXPECT_EQ(std::get<int>(receiver->calls[1].arg), 9);
}

// Runs the same drag at full and half window size, with every pointer position and expected point
// scaled by s, so the value must not depend on the resolution.
TEST_F(SliderTest, DraggingMovesTheValueAndTheVisuals) {
    for (Vec2 window : {Vec2{1080, 1920}, Vec2{540, 960}}) {
        SCOPED_TRACE(window.x);
        // The SetValue(0.5f) near the end of each pass also records a call, which would upset the
        // count of two in the next pass.
        receiver->calls.clear();
        ui->SetScreenSize(window);
        const float s = window.x / 1080;
        // The track's left edge is half its 400 units from the centre: 340 at full size, 170 at
        // half size.
        const float left = (540 - 200) * s, y = 960 * s;
        ui->SetPointer({{left + 100 * s, y}, true, true, false});  // a quarter along
        Frame();
        EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
        ui->SetPointer({{left + 100 * s, y}, true, false, false});  // held still: no change, no call
        Frame();
        ui->SetPointer({{left + 500 * s, y}, true, false, false});  // past the end: clamped
        Frame();
        // Releasing must not report again: the drag gives two calls in all, 0.25 and 1.
        ui->SetPointer({{left + 500 * s, y}, false, false, true});
        Frame();
        ASSERT_EQ(Values().size(), 2u);
        EXPECT_NEAR(Values()[0], 0.25f, 1e-4f);
        EXPECT_EQ(Values()[1], 1.0f);

        slider->SetValue(0.5f);
        Frame();
        // Corner 2 is the one at the right and top: x at the track's middle for a value of 0.5, y
        // half the track's height of 40 above the centre.
        ExpectNear(fill->screenCorners()[2], Vec2{540 * s, (960 + 20) * s});  // the fill ends half-way
        ExpectNear(handle->screenPosition(), Vec2{540 * s, 960 * s});
        slider->SetValueWithoutNotify(0.0f);
    }
}

// The track is made 400 units tall as well, so both axes have the same travel. A point 100 left of
// the centre is 100 / 400 = 0.25 along from the left and 0.75 from the right; y grows upwards, so
// 100 above it is 0.75 from the bottom.
TEST_F(SliderTest, ReversedAndVerticalDirectionsMapThePointer) {
    slider->object().GetComponent<UiRect>()->sizeDelta = {400, 400};
    struct Case {
        SliderDirection direction;
        Vec2 point;  // relative to the centre
        float value;
    };
    const Case cases[] = {
        {SliderDirection::LeftToRight, {-100, 0}, 0.25f},
        {SliderDirection::RightToLeft, {-100, 0}, 0.75f},
        {SliderDirection::BottomToTop, {0, 100}, 0.75f},
        {SliderDirection::TopToBottom, {0, 100}, 0.25f},
    };
    for (const Case& c : cases) {
        slider->direction = c.direction;
        EXPECT_NEAR(slider->ValueAtScreenPoint(Vec2{540, 960} + c.point), c.value, 1e-4f)
            << static_cast<int>(c.direction);
    }
}

TEST_F(SliderTest, NonInteractableSliderIgnoresThePointer) {
    slider->interactable = false;
    Tap({540 + 100, 960});
    EXPECT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(receiver->calls.empty());
}

// Uses the fixture assets as the world's root so that templates can be instantiated by name.
class AuthoredSliderTest : public UiFixture {
protected:
    AuthoredSliderTest() : UiFixture(STORMWALK_UI_FIXTURES_DIR) {}
};

TEST_F(AuthoredSliderTest, AuthoredValueIsSetWithoutCallingBindings) {
    Object* screen = world.Instantiate("VolumeSlider");
    Frame();
    Slider* slider = screen->GetComponentInChildren<Slider>();
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_TRUE(screen->GetComponent<Receiver>()->calls.empty());
    // A real change must produce a call, which shows the authored binding is connected and that
    // the empty list above does not come from a missing one.
    slider->SetValue(0.2f);
    EXPECT_EQ(screen->GetComponent<Receiver>()->calls.size(), 1u);
}

}  // namespace
}  // namespace sw::testing
