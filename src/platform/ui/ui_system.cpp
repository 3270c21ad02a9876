/*
 * Lays out the canvases, routes pointer and navigation input to their widgets, and draws them.
 * Layout flattens each root canvas into a pass of nodes, parents before children, and that one
 * list serves both directions: DrawPass walks it forwards, Hit walks it backwards so that what is
 * drawn last is hit first. Hit, Focusables and DrawPass read the stored passes as they are, so
 * Layout has to run before them. Input is gathered by SetPointer and Navigate and takes effect in
 * PollInput, pointer first, then commands.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/fill_geometry.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_input_feed.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_painter.h"
#include "platform/ui/ui_selectable.h"

namespace sw {

namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

Color WithAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

// Tells whether a widget on o takes part in hit-testing.
bool CatchesPointer(const Object& o) {
    // A selectable counts even with no image and even when it is not interactable. Hit then
    // reports its object without a selectable, so a greyed-out button still blocks what lies
    // behind it.
    for (const auto& c : o.components()) {
        if (c->destroying() || !c->enabled()) continue;
        if (const auto* img = dynamic_cast<const UiImage*>(c.get()); img && img->raycastTarget) return true;
        if (const auto* label = dynamic_cast<const TextLabel*>(c.get()); label && label->raycastTarget) return true;
        if (dynamic_cast<const UiSelectable*>(c.get())) return true;
    }
    return false;
}

// The first enabled button or slider on o or above it, up to (and including) root.
UiSelectable* SelectableAt(Object& o, const Object& root) {
    // Climbing the parents lets a press on a button's caption or icon reach the button itself.
    for (Transform* t = &o.transform(); t; t = t->parent()) {
        // The check is for enabled, not interactable: a nearer button that is switched off ends
        // the climb, so the press does not fall through to an outer one.
        for (UiSelectable* s : t->object().GetComponents<UiSelectable>())
            if (s->enabled()) return s;
        // Tested after the object's own components, so a selectable on the canvas object itself is
        // still found.
        if (&t->object() == &root) break;
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world, UiPainter* painter, Vec2 screenSize)
    : world_(world), painter_(painter), screenSize_(screenSize) {}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Install(World& world, UiPainter* painter, Vec2 screenSize) {
    return static_cast<UiSystem&>(world.AddSystem(std::make_unique<UiSystem>(world, painter, screenSize)));
}

// A window reporting 0 x 0 is stored as 1 x 1, keeping zero and negative sizes out of the layout.
void UiSystem::SetScreenSize(Vec2 size) { screenSize_ = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)}; }

void UiSystem::SetPointer(const UiPointer& pointer) {
    // Edges not yet polled are kept: a press and release between two polls still clicks.
    const bool wentDown = pointer.wentDown || (pointerFresh_ && pointer_.wentDown);
    // If one call brings a press and the next a release before a poll, both flags end up true
    // while the position is the later one. HandlePointer clears the stored edges, so a handled
    // press is not merged in again.
    const bool wentUp = pointer.wentUp || (pointerFresh_ && pointer_.wentUp);
    pointer_ = pointer;
    pointer_.wentDown = wentDown;
    pointer_.wentUp = wentUp;
    pointerFresh_ = true;
}

void UiSystem::Navigate(UiNav command) { commands_.push_back(command); }

UiSelectable* UiSystem::focused() const { return focused_.get(); }

void UiSystem::Focus(UiSelectable* widget) {
    // The old flag is cleared before the new one is set. In the other order, focusing the widget
    // that already has focus would leave its flag false.
    if (UiSelectable* old = focused_.get()) old->focused_ = false;
    focused_ = widget;
    if (widget) widget->focused_ = true;
}

// ---- layout ----

void UiSystem::Layout() {
    // Nodes hold plain object pointers, so the list is rebuilt in full rather than patched.
    passes_.clear();
    std::vector<Canvas*> canvases;
    for (Canvas* c : world_.FindObjectsOfType<Canvas>())
        if (c->enabled() && ui::RootCanvasOf(c->object()) == c) canvases.push_back(c);
    // World canvases come before screen ones whatever their sortOrder: World 5, Screen 0, Screen
    // -1 becomes World 5, Screen -1, Screen 0. The sort is stable, so canvases with equal order
    // keep the order they were found in.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->space != b->space) return a->space == CanvasSpace::World;
        return a->sortOrder < b->sortOrder;
    });
    for (Canvas* c : canvases) {
        Pass pass{c, {}};
        Visit(c->object(), ui::CanvasFrame(*c, screenSize_), 1.0f, true, pass);
        passes_.push_back(std::move(pass));
    }
    if (UiSelectable* f = focused_.get(); f && !f->object().activeInHierarchy()) Focus(nullptr);
}

// Alpha and raycast are passed by value, so a group affects its own object and descendants but not
// its siblings. Alphas multiply: a 0.5 group inside a 0.5 group gives 0.25. Once a group turns
// raycast off, nothing deeper turns it back on.
void UiSystem::Visit(Object& o, const UiFrame& frame, float alpha, bool raycast, Pass& pass) {
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        alpha *= math::Clamp01(g->alpha);
        if (!g->blocksRaycasts) raycast = false;
    }
    // Runs before the children's frames are computed, so changes it makes to their layout show in
    // this same pass.
    if (Slider* s = o.GetComponent<Slider>()) s->UpdateVisuals();
    pass.nodes.push_back(Node{&o, frame, alpha, raycast});
    for (Transform* child : o.transform().children()) {
        Object& co = child->object();
        // Skipping the child here drops its whole subtree from drawing, hit-testing and focus
        // order.
        if (!co.activeInHierarchy() || co.destroying()) continue;
        Visit(co, ui::ChildFrame(frame, co), alpha, raycast, pass);
    }
}

// ---- input ----

UiHit UiSystem::HitTest(Vec2 p) {
    Layout();
    return Hit(p);
}

UiHit UiSystem::Hit(Vec2 p) const {
    for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass) {
        if (pass->canvas->space != CanvasSpace::Screen) continue;
        for (auto n = pass->nodes.rbegin(); n != pass->nodes.rend(); ++n) {
            // A node that fails a test lets the search continue to what is behind it. Alpha is not
            // among the tests: a fully faded widget still catches the pointer unless its group
            // stops blocking raycasts.
            if (!n->raycast || !CatchesPointer(*n->object) || !n->frame.Contains(p)) continue;
            UiSelectable* s = SelectableAt(*n->object, pass->canvas->object());
            return UiHit{n->object, s && s->IsInteractable() ? s : nullptr};
        }
    }
    return {};
}

void UiSystem::PollInput() {
    InputService* input = world_.GetService<InputService>();
    if (input) UiInputFeed::Feed(*input, *this);
    // Only a press, a release or a navigation command asks where the widgets are; a
    // frame without one leaves the layout to the drawing (none at all headless).
    const bool edge = pointerFresh_ && (pointer_.wentDown || pointer_.wentUp);
    if (edge || !commands_.empty()) Layout();
    else if (UiSelectable* f = focused_.get(); f && !f->object().activeInHierarchy()) Focus(nullptr);
    if (pointerFresh_) {
        // Read before HandlePointer, which clears the edge.
        const bool pressed = pointer_.wentDown;
        HandlePointer();
        // The joystick leaves alone a press that landed on a widget.
        if (pressed && captured_ && input) input->CapturePointer();
    }
    std::vector<UiNav> commands;
    // Swapping first means a command queued by a binding during the loop waits for the next poll
    // instead of growing the vector being iterated.
    commands.swap(commands_);
    for (UiNav c : commands) HandleNavigation(c);
}

void UiSystem::HandlePointer() {
    // The copy keeps this poll's edges for the steps below after the stored ones are cleared.
    const UiPointer p = pointer_;
    pointer_.wentDown = pointer_.wentUp = false;  // edges count once
    if (p.wentDown) {
        const UiHit hit = Hit(p.position);
        // Any object that catches the press counts, including a plain panel with no selectable.
        // The value stands until the next press.
        captured_ = hit.object != nullptr;
        if (UiSelectable* old = pressed_.get()) old->pressed_ = false;
        pressed_ = hit.selectable;
        if (hit.selectable) hit.selectable->pressed_ = true;
    }
    UiSelectable* pressed = pressed_.get();
    // Sliders follow the pointer while held; the bindings run only on a change.
    if (auto* slider = dynamic_cast<Slider*>(pressed); slider && slider->IsInteractable())
        slider->SetValue(slider->ValueAtScreenPoint(p.position));
    // A pointer that is up without a release edge cancels the press with no click. When press and
    // release arrive in one poll, the block above sets the pressed widget and this one clicks it
    // at once.
    if (p.wentUp || !p.down) {
        if (pressed) {
            // The flag drops before Activate runs, so the operation sees the widget released. Hit
            // gives no selectable for a widget that stopped being interactable while held, which
            // also cancels the click.
            pressed->pressed_ = false;
            // A click: released over the widget it was pressed on.
            if (p.wentUp && Hit(p.position).selectable == pressed) pressed->Activate();
        }
        pressed_.reset();
    }
}

// The result is the Tab order: canvases in sorted order, then depth first within each canvas.
std::vector<UiSelectable*> UiSystem::Focusables() const {
    std::vector<UiSelectable*> out;
    for (const Pass& pass : passes_) {
        if (pass.canvas->space != CanvasSpace::Screen) continue;
        for (const Node& n : pass.nodes)
            for (UiSelectable* s : n.object->GetComponents<UiSelectable>())
                if (s->IsInteractable()) out.push_back(s);
    }
    return out;
}

void UiSystem::HandleNavigation(UiNav command) {
    switch (command) {
        case UiNav::Next:
        case UiNav::Previous: {
            const std::vector<UiSelectable*> list = Focusables();
            if (list.empty()) {
                Focus(nullptr);
                return;
            }
            // With nothing focused, or a focused widget that is no longer interactable, the search
            // ends at list.end() and navigation starts from one end of the list.
            const auto it = std::find(list.begin(), list.end(), focused_.get());
            const int n = static_cast<int>(list.size());
            // Previous adds n - 1 instead of subtracting 1, so the remainder is never negative.
            // With n = 3, Previous from 0 gives (0 + 2) % 3 = 2 and Next from 2 gives 3 % 3 = 0.
            int i;
            if (it == list.end()) i = command == UiNav::Next ? 0 : n - 1;
            else i = (static_cast<int>(it - list.begin()) + (command == UiNav::Next ? 1 : n - 1)) % n;
            Focus(list[static_cast<size_t>(i)]);
            return;
        }
        case UiNav::Activate:
            if (UiSelectable* f = focused_.get(); f && f->IsInteractable()) f->Activate();
            return;
        case UiNav::Increase:
        case UiNav::Decrease:
            if (UiSelectable* f = focused_.get()) f->Nudge(command == UiNav::Increase ? 1 : -1);
            return;
    }
}

// ---- drawing ----

void UiSystem::Present() {
    if (!drawnElsewhere_) Draw();
}

void UiSystem::Draw() {
    // Comes before the painter check, so passes and focus are refreshed even when there is nothing
    // to draw with.
    Layout();
    if (!painter_) return;
    painter_->BeginFrame(screenSize_);
    for (const Pass& pass : passes_) DrawPass(pass);
    painter_->EndFrame();
}

void UiSystem::DrawPass(const Pass& pass) {
    const Canvas& canvas = *pass.canvas;
    UiCanvasInfo info;
    info.name = canvas.object().name();
    info.space = canvas.space;
    info.sortOrder = canvas.sortOrder;
    if (canvas.space == CanvasSpace::World) info.canvasToWorld = canvas.transform().localToWorld();
    else info.scaleFactor = canvas.ScaleFactor(screenSize_);
    painter_->BeginCanvas(info);
    // Images and labels through the world's index: a drawn frame casts nothing.
    const ComponentIndex& index = world_.componentIndex();
    const std::uint32_t images = index.QueryOf<UiImage>();
    const std::uint32_t labels = index.QueryOf<TextLabel>();
    for (const Node& n : pass.nodes) {
        if (n.alpha <= 0.0f) continue;
        // Looked up on the node's own object, so a button's tint does not reach images on its
        // children.
        const UiSelectable* selectable = n.object->GetComponent<UiSelectable>();
        bool tinted = false;
        for (const auto& c : n.object->components()) {
            if (c->destroying() || !c->enabled()) continue;
            // The query handed to Cast and the type in static_cast must name the same component
            // type.
            if (const auto* img = static_cast<const UiImage*>(index.Cast(images, *c))) {
                Color color = WithAlpha(img->color, n.alpha);
                if (selectable && !tinted) color = Multiply(color, selectable->tint());
                tinted = true;  // the tint reaches the object's first image only
                DrawImage(n.frame, *img, color);
            } else if (const auto* label = static_cast<const TextLabel*>(index.Cast(labels, *c))) {
                DrawLabel(n.frame, *label, n.alpha);
            }
        }
    }
    painter_->EndCanvas();
}

void UiSystem::DrawImage(const UiFrame& frame, const UiImage& image, Color color) {
    if (color.a <= 0.0f) return;
    const FillRect full{frame.min, frame.max, {0, 0}, {1, 1}};
    if (image.fillMethod == FillMethod::Radial) {
        std::vector<UiVertex> fan = RadialFill(full, image.fillOrigin, image.fillClockwise, image.fillAmount);
        if (fan.empty()) return;
        UiFan out;
        // The fan is cut in the local frame and mapped afterwards, so the cut turns and scales
        // with the widget.
        for (UiVertex& v : fan) v.position = frame.ToSpace(v.position);
        out.vertices = std::move(fan);
        out.color = color;
        out.sprite = image.sprite;
        out.shape = image.shape;
        painter_->DrawFan(out);
        return;
    }
    FillRect r = full;
    if (image.fillMethod != FillMethod::None) {
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // amounts.
        if (!(image.fillAmount > 0.0f)) return;
        r = LinearFill(full, image.fillMethod, image.fillOrigin, image.fillAmount);
    }
    UiQuad q = frame.Quad(r.min, r.max, r.uvMin, r.uvMax);
    q.color = color;
    q.sprite = image.sprite;
    q.shape = image.shape;
    painter_->DrawQuad(q);
}

// A fully transparent run is skipped here, after placement, so it still takes up its width in the
// line.
void UiSystem::DrawLabel(const UiFrame& frame, const TextLabel& label, float alpha) {
    for (const PlacedRun& run : PlaceLabel(frame, label, alpha))
        if (run.text.color.a > 0.0f) painter_->DrawText(run.text);
}

// Works in the label's local units and converts to canvas units on output. Drawing and TextBounds
// share it, so reported bounds match the drawn text. Without text or a painter the result is
// empty.
std::vector<UiSystem::PlacedRun> UiSystem::PlaceLabel(const UiFrame& frame, const TextLabel& label, float alpha) {
    std::vector<PlacedRun> out;
    if (label.text.empty() || !painter_) return out;
    const Vec2 scale = frame.axisScale();
    // Measured widths are divided by scale.x below, so a collapsed widget has to leave here.
    if (scale.x <= 0 || scale.y <= 0) return out;
    RichStyle base;
    base.color = WithAlpha(label.color, alpha);
    base.bold = label.bold;
    base.size = std::max(label.fontSize, 0.0f);
    const RichText rich = ParseRichText(label.text, base, label.richText);

    struct Line {
        float height = 0;   // [local units]
        float width = 0;
        std::vector<float> widths;
    };
    std::vector<Line> lines(rich.lines.size());
    float total = 0;
    // Measures every line with each run's size times fit [local units].
    auto measure = [&](float fit) {
        // Each call overwrites total and lines, so they describe the latest fit; placement relies
        // on that.
        total = 0;
        float widest = 0;
        for (size_t i = 0; i < rich.lines.size(); ++i) {
            Line& line = lines[i];
            line = Line{};
            // A blank line keeps the base height. A line with runs starts from zero, so one made
            // of smaller runs is shorter than the base size.
            line.height = (rich.lines[i].runs.empty() ? base.size : 0.0f) * fit;
            for (const RichRun& run : rich.lines[i].runs) {
                const float size = run.style.size * fit;
                line.height = std::max(line.height, size);
                // Measured at the size it will be drawn, then brought back to local units. At
                // scale 2, a size 10 run is measured at 20, and a width of 60 becomes 30.
                const float w = painter_->MeasureText(run.text, size * scale.y, run.style.bold).x / scale.x;
                line.widths.push_back(w);
                line.width += w;
            }
            widest = std::max(widest, line.width);
            // Spacing is not added after the last line: three lines of height 10 at spacing 1.2
            // total 12 + 12 + 10 = 34.
            total += i + 1 < lines.size() ? line.height * label.lineSpacing : line.height;
        }
        return widest;
    };
    float fit = 1.0f;
    float widest = measure(fit);
    // The floor is the smallest allowed fit: minFontSize 10 with fontSize 20 gives 0.5. It is
    // capped at 1, so a minimum above the font size means no shrinking, never enlarging.
    if (label.shrinkToFit && base.size > 0) {
        // Glyph advances do not scale exactly with the size: measure again until it fits.
        const float floor = std::min(1.0f, std::max(label.minFontSize, 0.0f) / base.size);
        const Vec2 room = frame.size();
        // The loop may stop at the floor or after four tries with the text still too large; it
        // then overflows the rectangle.
        for (int pass = 0; pass < 4 && fit > floor && (widest > room.x || total > room.y); ++pass) {
            float f = fit;
            // A width of 200 in a room of 100 gives 0.5 on the first pass. If that measures 101,
            // the next is 0.5 * 100 / 101 * 0.98, about 0.485; the extra 2% helps later passes
            // settle.
            if (widest > room.x) f = std::min(f, fit * room.x / widest);
            if (total > room.y) f = std::min(f, fit * room.y / total);
            fit = std::max(floor, f * (pass == 0 ? 1.0f : 0.98f));
            widest = measure(fit);
        }
    }

    float top = frame.max.y;
    // The centre plus half the text height: a rectangle from -50 to 50 with total 40 starts at 20
    // and ends at -20.
    if (label.verticalAlign == UiVAlign::Middle) top = (frame.min.y + frame.max.y + total) * 0.5f;
    else if (label.verticalAlign == UiVAlign::Bottom) top = frame.min.y + total;

    // The local origin is the pivot. Positions below are scaled but not turned, and the angle
    // travels with each run; mapping them through ToSpace would apply the rotation twice.
    const Vec2 pivot = frame.ToSpace({0, 0});
    const float angle = frame.angle();
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        // Runs of different sizes in a line share this bottom edge.
        const float bottom = top - line.height;
        float x = frame.min.x;
        if (label.align == UiAlign::Center) x = (frame.min.x + frame.max.x - line.width) * 0.5f;
        else if (label.align == UiAlign::Right) x = frame.max.x - line.width;
        const auto& runs = rich.lines[i].runs;
        for (size_t k = 0; k < runs.size(); ++k) {
            PlacedRun run;
            UiText& t = run.text;
            t.text = runs[k].text;
            t.position = pivot + Vec2{x * scale.x, bottom * scale.y};
            t.size = runs[k].style.size * fit * scale.y;
            t.color = runs[k].style.color;
            t.bold = runs[k].style.bold;
            t.rotation = angle;
            t.pivot = pivot;
            run.width = line.widths[k] * scale.x;
            out.push_back(std::move(run));
            x += line.widths[k];
        }
        // Advances by the same spaced height that measure summed, so the last line ends where
        // total says.
        top -= line.height * label.lineSpacing;
    }
    return out;
}

UiTextBounds UiSystem::TextBounds(const TextLabel& label) {
    UiTextBounds b;
    UiFrame frame;
    // FrameOf lays out just this label's chain of parents, so the answer does not depend on an
    // earlier Layout.
    if (!label.enabled() || !label.object().activeInHierarchy() || !ui::FrameOf(label.object(), frame)) return b;
    const Canvas* canvas = ui::RootCanvasOf(label.object());
    if (!canvas || !canvas->enabled() || !canvas->object().activeInHierarchy()) return b;
    // Full alpha is passed because fading groups do not change where the text lies.
    for (const PlacedRun& run : PlaceLabel(frame, label, 1.0f)) {
        UiQuad box;  // the run's line box, turned as drawn
        box.min = run.text.position;
        box.max = run.text.position + Vec2{run.width, run.text.size};
        box.rotation = run.text.rotation;
        box.pivot = run.text.pivot;
        for (Vec2 c : box.Corners()) {
            // The first corner replaces the default extents, which would otherwise be merged in as
            // if they were text. Taking turned corners gives an upright box: a 100 x 20 run turned
            // by 90 degrees yields 20 x 100.
            b.min = b.drawn ? glm::min(b.min, c) : c;
            b.max = b.drawn ? glm::max(b.max, c) : c;
            b.drawn = true;
        }
    }
    return b;
}

}  // namespace sw
