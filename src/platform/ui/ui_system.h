#pragma once
// The interface toolkit's system: lays out every active canvas, routes the pointer and the
// navigation commands to buttons and sliders, and draws the canvases through a UiPainter.
//
// Frame: stage 1 (PollInput) takes the pointer and navigation commands — from the world's
// input service when it has one (ui_input_feed.h), otherwise from what SetPointer and
// Navigate were given since the last poll — and runs them: presses, drags and clicks call the
// widgets' bindings there, before the components' updates. It lays out only for a press, a
// release or a navigation command, so a frame without them costs nothing here. A press that lands on a widget
// is handed to the interface (InputService::CapturePointer), so the touch joystick does not
// steer with it. Stage 8 (Present) lays out again and draws, unless something else draws
// (SetDrawnElsewhere): with the renderer, the render system's overlay pass calls Draw just
// before the frame is drawn (ui_rendering.h), whatever the order the systems were added in.
// Install() adds the system after the input system, so its poll sees this frame's pointer.
//
// Hit-testing finds the topmost widget under a screen point: screen canvases from the
// highest sortOrder down, widgets in reverse draw order; a widget counts when its object is
// active, no canvas group above it has blocksRaycasts off, and it has an enabled image or
// label with raycastTarget, or a button or slider. The hit's button or slider is the first
// one on its object or above it, if interactable; anything else under the pointer just
// catches it (a panel background). World canvases take no pointer input.
//
// Focus: Next and Previous move over the interactable buttons and sliders of the screen
// canvases in draw order (canvases by sortOrder), wrapping; Activate clicks a focused
// button; Increase and Decrease move a focused slider. Focus is dropped when its widget's
// object stops being active.
//
// Limits: no text wrapping (labels may shrink to fit instead); shear from a non-uniform
// scale under a turned parent is drawn as the nearest turned rectangle; one pointer
// (multi-touch beyond the first finger is the input service's).

#include <memory>
#include <vector>

#include "platform/scene/ref.h"
#include "platform/scene/world_system.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_types.h"

namespace sw {

class World;
class Object;
class Canvas;
class UiPainter;
class UiSelectable;
class UiImage;
class TextLabel;

// What a hit test found.
struct UiHit {
    Object* object = nullptr;             // the widget that caught the point, or nullptr
    UiSelectable* selectable = nullptr;   // its interactable button or slider, or nullptr
};

// Where a label's text lands on screen.
struct UiTextBounds {
    bool drawn = false;  // false: no text, no painter to measure with, or not under an active canvas
    Vec2 min{0, 0};      // [px, screen point] the corners of the box around its runs' line boxes
    Vec2 max{0, 0};
};

class UiSystem final : public WorldSystem {
public:
    // Starts with a window of screenSize [px]; painter may be null (lay out, draw nothing)
    // and is not owned.
    explicit UiSystem(World& world, UiPainter* painter = nullptr, Vec2 screenSize = {1080, 1920});
    ~UiSystem() override;

    // Adds a UiSystem to the world (after the systems already there); it reads the world's
    // input service, if any, each poll. Returns the system.
    static UiSystem& Install(World& world, UiPainter* painter = nullptr, Vec2 screenSize = {1080, 1920});

    // ---- set-up ----
    // Sets the painter (not owned; nullptr draws nothing).
    void SetPainter(UiPainter* painter) { painter_ = painter; }
    // Tells the system that another caller runs Draw each frame, so Present does nothing.
    void SetDrawnElsewhere(bool elsewhere) { drawnElsewhere_ = elsewhere; }
    // Sets the window size [px, > 0]; screen canvases follow at the next layout.
    void SetScreenSize(Vec2 size);
    Vec2 screenSize() const { return screenSize_; }

    // ---- input, fed before the frame ----
    // Sets the primary pointer's state for the next poll (went-down and went-up count once).
    void SetPointer(const UiPointer& pointer);
    // Queues a navigation command for the next poll.
    void Navigate(UiNav command);

    // ---- queries ----
    // Returns the topmost widget under a screen point [px] (lays out first).
    UiHit HitTest(Vec2 screenPoint);
    // Tells whether the current or latest press began on a widget: the touch joystick
    // should leave that press alone.
    bool pointerCaptured() const { return captured_; }
    // Returns the box around the label's text as drawn now (each run's measured width by its
    // line height, turned as drawn), laid out on demand; shrinkToFit is applied.
    UiTextBounds TextBounds(const TextLabel& label);
    // Returns the focused button or slider, or nullptr.
    UiSelectable* focused() const;
    // Focuses a widget (nullptr: none).
    void Focus(UiSelectable* widget);

    // ---- stepping ----
    // Lays out every active canvas now (Present and PollInput do it themselves).
    void Layout();
    // Lays out every active canvas and draws them through the painter (none: lays out only).
    void Draw();
    void PollInput() override;
    void Present() override;

private:
    struct Node {
        Object* object;
        UiFrame frame;
        float alpha;   // product of the canvas groups above [0..1]
        bool raycast;  // no canvas group above blocks raycasts
    };
    struct Pass {
        Canvas* canvas;
        std::vector<Node> nodes;  // draw order
    };

    UiHit Hit(Vec2 p) const;  // on the current layout
    void Visit(Object& o, const UiFrame& frame, float alpha, bool raycast, Pass& pass);
    void HandlePointer();
    void HandleNavigation(UiNav command);
    std::vector<UiSelectable*> Focusables() const;
    void DrawPass(const Pass& pass);
    void DrawImage(const UiFrame& frame, const UiImage& image, Color color);
    void DrawLabel(const UiFrame& frame, const TextLabel& label, float alpha);
    // The label's runs placed in frame's space, each with its measured width (needs the painter).
    struct PlacedRun {
        UiText text;
        float width;  // [px, screen]
    };
    std::vector<PlacedRun> PlaceLabel(const UiFrame& frame, const TextLabel& label, float alpha);

    World& world_;
    UiPainter* painter_;
    Vec2 screenSize_;
    std::vector<Pass> passes_;  // world canvases, then screen canvases by sortOrder

    bool drawnElsewhere_ = false;

    UiPointer pointer_;
    bool pointerFresh_ = false;
    bool captured_ = false;
    Ref<UiSelectable> pressed_;
    Ref<UiSelectable> focused_;
    std::vector<UiNav> commands_;
};

}  // namespace sw
