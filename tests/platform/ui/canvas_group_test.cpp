// Canvas groups: opacities of nested groups multiply into every image and label below,
// each counting at most 1 (an indicator's opacity of 2k is fully opaque at k >= 0.5); a
// group that is not interactable makes the buttons below inert and tinted as disabled;
// one that does not block raycasts lets the pointer through to what lies beneath.

#include "ui_fixture.h"

namespace sw::testing {
namespace {

class CanvasGroupTest : public UiFixture {
protected:
    CanvasGroupTest() {
        canvas = MakeCanvas();
        panel = MakeRect(&canvas->object(), "Panel", {0, 0}, {1, 1}, {0, 0});
        outer = panel->object().AddComponent<CanvasGroup>();
        button = MakeButton(&panel->object(), "Claim", {0, 0});
        inner = button->object().AddComponent<CanvasGroup>();
        image = button->object().GetComponent<UiImage>();
        image->color = Color(1, 0.5f, 0.25f, 0.8f);
        label = button->object().AddComponent<TextLabel>();
        label->text = "Claim";
        receiverObject = world.CreateObject("Receiver");
        receiver = receiverObject->AddComponent<Receiver>();
        UiBinding b;
        b.target = receiverObject;
        b.operation = "Plain";
        button->onClick = {b};
    }
    Canvas* canvas = nullptr;
    UiRect* panel = nullptr;
    CanvasGroup* outer = nullptr;
    CanvasGroup* inner = nullptr;
    Button* button = nullptr;
    UiImage* image = nullptr;
    TextLabel* label = nullptr;
    Object* receiverObject = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(CanvasGroupTest, NestedOpacitiesMultiplyAndClampAtOne) {
    struct Case {
        float outer, inner, drawn;  // drawn: the product the widgets are faded by
    };
    const Case cases[] = {
        {1, 1, 1}, {0.5f, 0.5f, 0.25f}, {0.4f, 1, 0.4f}, {2, 0.5f, 0.5f}, {1.6f, 1.2f, 1}, {0.5f, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.outer << " × " << c.inner);
        outer->alpha = c.outer;
        inner->alpha = c.inner;
        Frame();
        if (c.drawn == 0) {
            EXPECT_TRUE(painter.quads().empty());
            EXPECT_TRUE(painter.texts().empty());
            continue;
        }
        ASSERT_EQ(painter.quads().size(), 1u);
        ASSERT_EQ(painter.texts().size(), 1u);
        EXPECT_NEAR(painter.quads()[0].color.a, 0.8f * c.drawn, 1e-5f);  // the image's own alpha × groups
        EXPECT_NEAR(painter.quads()[0].color.g, 0.5f, 1e-5f);            // colour untouched
        EXPECT_NEAR(painter.texts()[0].color.a, c.drawn, 1e-5f);
    }
}

TEST_F(CanvasGroupTest, DisabledGroupCountsAsAbsent) {
    outer->alpha = 0.25f;
    outer->interactable = false;
    outer->SetEnabled(false);
    Frame();
    ASSERT_EQ(painter.quads().size(), 1u);
    EXPECT_NEAR(painter.quads()[0].color.a, 0.8f, 1e-5f);
    EXPECT_TRUE(button->IsInteractable());
}

TEST_F(CanvasGroupTest, NonInteractableGroupMakesButtonsInert) {
    outer->interactable = false;
    Tap({540, 960});
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_FALSE(button->Click());
    // The button still catches the pointer (nothing behind it is clicked) but is not offered.
    const UiHit hit = ui->HitTest({540, 960});
    EXPECT_EQ(hit.object, &button->object());
    EXPECT_EQ(hit.selectable, nullptr);
    Frame();
    EXPECT_NEAR(painter.quads()[0].color.r, 1 * button->disabledColor.r, 1e-5f);  // tinted disabled

    outer->interactable = true;
    Tap({540, 960});
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(CanvasGroupTest, GroupNotBlockingRaycastsLetsThePointerThrough) {
    // A full-screen button under the panel, drawn first.
    Button* behind = MakeButton(&canvas->object(), "Behind", {0, 0}, {1080, 1920});
    panel->transform().SetParent(nullptr, false);
    panel->transform().SetParent(&canvas->transform(), false);  // the panel after it: on top
    ASSERT_EQ(ui->HitTest({540, 960}).selectable, button);

    outer->blocksRaycasts = false;
    EXPECT_EQ(ui->HitTest({540, 960}).selectable, behind);
}

}  // namespace
}  // namespace sw::testing
