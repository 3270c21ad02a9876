// Pointer input: the topmost widget under the point takes it, in draw order and canvas
// sort order, skipping inactive objects and groups that let the pointer through; a panel
// background catches clicks meant for what lies behind it. A click (press and release on
// the same button) calls the button's bindings with their constant arguments.

#include "platform/assets/asset_error.h"
#include "ui_fixture.h"

namespace sw::testing {
namespace {

class HitTestTest : public UiFixture {
protected:
    HitTestTest() {
        canvas = MakeCanvas();
        receiverObject = world.CreateObject("Receiver");
        receiver = receiverObject->AddComponent<Receiver>();
    }
    UiBinding Bind(const std::string& op, UiArgument arg = {}) {
        UiBinding b;
        b.target = receiverObject;
        b.operation = op;
        b.argument = std::move(arg);
        return b;
    }
    Canvas* canvas = nullptr;
    Object* receiverObject = nullptr;
    Receiver* receiver = nullptr;
};

TEST_F(HitTestTest, TopmostWidgetInDrawOrderTakesThePoint) {
    Button* back = MakeButton(&canvas->object(), "Back", {0, 0}, {400, 400});
    Button* front = MakeButton(&canvas->object(), "Front", {100, 0}, {200, 200});  // later sibling: on top
    const Vec2 centre{540, 960};

    EXPECT_EQ(ui->HitTest(centre + Vec2{100, 0}).selectable, front);
    EXPECT_EQ(ui->HitTest(centre + Vec2{-150, 0}).selectable, back);
    EXPECT_EQ(ui->HitTest(centre + Vec2{300, 0}).object, nullptr);

    front->object().SetActive(false);
    EXPECT_EQ(ui->HitTest(centre + Vec2{100, 0}).selectable, back);

    // A higher canvas is on top of everything in a lower one.
    Canvas* popup = MakeCanvas("Popup", 10);
    UiRect* sheet = MakeRect(&popup->object(), "Sheet", {0, 0}, {1, 1}, {0, 0});
    sheet->object().AddComponent<UiImage>();
    const UiHit hit = ui->HitTest(centre);
    EXPECT_EQ(hit.object, &sheet->object());
    EXPECT_EQ(hit.selectable, nullptr);  // the sheet catches the point; nothing is clickable

    sheet->object().GetComponent<UiImage>()->raycastTarget = false;
    EXPECT_EQ(ui->HitTest(centre).selectable, back);
}

TEST_F(HitTestTest, ChildGraphicOfAButtonHitsTheButton) {
    Button* b = MakeButton(&canvas->object(), "Play", {0, 0}, {200, 100});
    UiRect* icon = MakeRect(&b->object(), "Icon", {1, 0.5f}, {1, 0.5f}, {80, 80});  // hangs over the right edge
    icon->object().AddComponent<UiImage>();
    const UiHit hit = ui->HitTest({540 + 130, 960});
    EXPECT_EQ(hit.object, &icon->object());
    EXPECT_EQ(hit.selectable, b);
}

TEST_F(HitTestTest, TurnedAndScaledWidgetsHitAsDrawn) {
    Button* b = MakeButton(&canvas->object(), "Bar", {0, 0}, {400, 40});
    b->object().GetComponent<UiRect>()->SetLocalAngle(90);
    ui->SetScreenSize({540, 960});
    const Vec2 centre{270, 480};
    EXPECT_EQ(ui->HitTest(centre + Vec2{0, 90}).selectable, b);   // along the turned bar
    EXPECT_EQ(ui->HitTest(centre + Vec2{90, 0}).selectable, nullptr);
    b->transform().SetLocalScale({0, 0, 1});  // a pulse at zero: nothing to hit
    EXPECT_EQ(ui->HitTest(centre).selectable, nullptr);
}

TEST_F(HitTestTest, ClickCallsBindingsWithTheirArguments) {
    Object* skin = world.CreateObject("Skin");
    struct Case {
        const char* op;
        UiArgument arg;
        OpArg expected;
    };
    const Case cases[] = {
        {"Plain", {}, std::monostate{}},
        {"TakeInt", 3, 3},
        {"TakeFloat", 0.25f, 0.25f},
        {"TakeFloat", 2, 2.0f},  // an int argument reaches a float operation converted
        {"TakeString", "Click", std::string("Click")},
        {"TakeObject", skin, skin},
    };
    Button* b = MakeButton(&canvas->object(), "Button", {0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        receiver->calls.clear();
        b->onClick = {Bind(c.op, c.arg)};
        Tap({540, 960});
        ASSERT_EQ(receiver->calls.size(), 1u);
        EXPECT_EQ(receiver->calls[0].op, c.op);
        EXPECT_EQ(receiver->calls[0].arg, c.expected);
    }
}

TEST_F(HitTestTest, AFrameNobodyDrawsStillClicksWhatAppearedSinceTheLastLayout) {
    // Headless: nothing draws, so nothing lays out but the poll itself, on a press or release.
    ui->SetDrawnElsewhere(true);
    Frame();
    Button* late = MakeButton(&canvas->object(), "Late", {0, 0});
    late->onClick = {Bind("TakeString", "late")};
    Frame();
    ui->SetPointer({{540, 960}, false, true, true});  // pressed and released within the frame
    Frame();
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(receiver->calls[0].arg), "late");
    late->object().SetActive(false);
    Frame();
    ui->SetPointer({{540, 960}, false, true, true});
    Frame();
    EXPECT_EQ(receiver->calls.size(), 1u) << "a widget gone since the last press takes no click";
}

TEST_F(HitTestTest, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button* a = MakeButton(&canvas->object(), "A", {-300, 0});
    Button* b = MakeButton(&canvas->object(), "B", {300, 0});
    a->onClick = {Bind("TakeString", "A")};
    b->onClick = {Bind("TakeString", "B")};

    Press({240, 960});
    EXPECT_TRUE(a->pressed());
    Release({840, 960});  // dragged off onto B
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_FALSE(a->pressed());

    // Press and release within one frame still clicks.
    ui->SetPointer({{840, 960}, false, true, true});
    Frame();
    ASSERT_EQ(receiver->calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(receiver->calls[0].arg), "B");
    EXPECT_TRUE(ui->pointerCaptured());

    // A press on empty canvas is the game's (the touch joystick's).
    Tap({540, 100});
    EXPECT_FALSE(ui->pointerCaptured());
    EXPECT_EQ(receiver->calls.size(), 1u);
}

TEST_F(HitTestTest, BindingReachesComponentsOfTheNamedTypeOrElseSetsActive) {
    Object* target = world.CreateObject("Target");
    Receiver* first = target->AddComponent<Receiver>();
    Receiver* second = target->AddComponent<Receiver>();
    UiBinding all;
    all.target = target;
    all.operation = "Plain";
    EXPECT_EQ(all.Invoke(), 2);
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 1u);

    UiBinding typed = all;
    typed.component = "Canvas";  // no such component there
    EXPECT_EQ(typed.Invoke(), 0);
    typed.component = "Receiver";
    EXPECT_EQ(typed.Invoke(), 2);

    UiBinding hide;
    hide.target = target;
    hide.operation = "SetActive";
    hide.argument = false;
    EXPECT_EQ(hide.Invoke(), 1);
    EXPECT_FALSE(target->activeSelf());

    UiBinding missing;
    missing.target = target;
    missing.operation = "NoSuchOp";
    EXPECT_EQ(missing.Invoke(), 0);
}

// Bindings authored in a template: two operations on one button, object references by path.
class AuthoredButtonTest : public UiFixture {
protected:
    AuthoredButtonTest() : UiFixture(STORMWALK_UI_FIXTURES_DIR) {}
};

TEST_F(AuthoredButtonTest, TemplateBindingsResolveTheirReferences) {
    Object* screen = world.Instantiate("TwoBindings");
    Object& skin = screen->transform().Find("Skin")->object();
    Tap({540, 960});
    const auto& rootCalls = screen->GetComponent<Receiver>()->calls;
    ASSERT_EQ(rootCalls.size(), 1u);
    EXPECT_EQ(rootCalls[0].op, "TakeObject");
    EXPECT_EQ(std::get<Object*>(rootCalls[0].arg), &skin);
    const auto& skinCalls = skin.GetComponent<Receiver>()->calls;
    ASSERT_EQ(skinCalls.size(), 1u);
    EXPECT_EQ(std::get<int>(skinCalls[0].arg), 7);
}

TEST_F(AuthoredButtonTest, CopiedScreenBindsIntoTheCopy) {
    Object* original = world.Instantiate("TwoBindings");
    original->SetActive(false);
    Object* copy = world.Instantiate(*original);
    copy->SetActive(true);
    Object& skin = copy->transform().Find("Skin")->object();
    Tap({540, 960});
    EXPECT_TRUE(original->GetComponent<Receiver>()->calls.empty());
    const auto& rootCalls = copy->GetComponent<Receiver>()->calls;
    ASSERT_EQ(rootCalls.size(), 1u);
    EXPECT_EQ(std::get<Object*>(rootCalls[0].arg), &skin);
    EXPECT_EQ(skin.GetComponent<Receiver>()->calls.size(), 1u);
}

TEST_F(AuthoredButtonTest, BrokenBindingsAreLoadErrorsWithTheirPointer) {
    try {
        world.Instantiate("BadBinding");
        FAIL() << "expected an AssetError";
    } catch (const AssetError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("BadBinding.json"), std::string::npos) << what;
        EXPECT_NE(what.find("/onClick/0/argument/object"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace sw::testing
