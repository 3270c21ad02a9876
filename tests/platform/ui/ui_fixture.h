#pragma once
// A tiny world for interface tests: the interface types registered, a UiSystem drawing into
// a RecordingUiPainter, a Receiver component whose operations record their calls, and
// helpers to build widgets in code and to press and release the pointer.

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/scene/component_registry.h"
#include "platform/scene/object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/recording_ui_painter.h"
#include "platform/ui/register_ui_types.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_system.h"

namespace sw::testing {

// Records each operation called on it, with its argument.
struct Receiver : Component {
    struct Call {
        std::string op;
        OpArg arg;
    };
    std::vector<Call> calls;

    void Plain() { calls.push_back({"Plain", {}}); }
    void TakeInt(int v) { calls.push_back({"TakeInt", v}); }
    void TakeFloat(float v) { calls.push_back({"TakeFloat", v}); }
    void TakeString(std::string v) { calls.push_back({"TakeString", std::move(v)}); }
    void TakeObject(Object* v) { calls.push_back({"TakeObject", v}); }

    static void Describe(TypeBuilder<Receiver>& t) {
        t.Op("Plain", &Receiver::Plain);
        t.Op("TakeInt", &Receiver::TakeInt);
        t.Op("TakeFloat", &Receiver::TakeFloat);
        t.Op("TakeString", &Receiver::TakeString);
        t.Op("TakeObject", &Receiver::TakeObject);
    }
};

class UiFixture : public ::testing::Test {
protected:
    explicit UiFixture(std::string assetsRoot = {}) : world(WorldOptions{std::move(assetsRoot)}) {
        RegisterUiTypes(world.types());
        RegisterComponent<Receiver>(world.types(), "Receiver");
        ui = static_cast<UiSystem*>(&world.AddSystem(std::make_unique<UiSystem>(world, &painter)));
    }

    // A screen canvas at the root.
    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        Object* o = world.CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortOrder = sortOrder;
        return c;
    }

    // A widget under parent: anchors, pivot, size delta and anchored position.
    UiRect* MakeRect(Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                     Vec2 position = {0, 0}, Vec2 pivot = {0.5f, 0.5f}) {
        Object* o = world.CreateObject(name, &parent->transform());
        UiRect* r = o->AddComponent<UiRect>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = size;
        r->pivot = pivot;
        r->SetAnchoredPosition(position);
        return r;
    }

    // A button with an image, centred at position (anchored at the parent's centre).
    Button* MakeButton(Object* parent, const std::string& name, Vec2 position, Vec2 size = {200, 100}) {
        UiRect* r = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, size, position);
        r->object().AddComponent<UiImage>();
        return r->object().AddComponent<Button>();
    }

    // Presses and releases the pointer at screen points, one frame each.
    void Press(Vec2 p) {
        ui->SetPointer({p, true, true, false});
        world.Step(1.0 / 60);
    }
    void Release(Vec2 p) {
        ui->SetPointer({p, false, false, true});
        world.Step(1.0 / 60);
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    void Frame() { world.Step(1.0 / 60); }

    RecordingUiPainter painter;  // outlives the world's UiSystem
    World world;
    UiSystem* ui = nullptr;
};

// Expects two points to agree within a thousandth of a pixel.
inline void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace sw::testing
