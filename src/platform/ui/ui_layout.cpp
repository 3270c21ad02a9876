/*
 * Turns anchors, pivots and local transforms into frames, each a local rectangle plus an affine
 * map into canvas space. CanvasFrame starts a chain, ChildFrame extends it by one object, and
 * FrameOf runs both from the root canvas down to a given object. The UiFrame methods then convert
 * points, test hits and build quads from the result. Nothing is cached here, so each FrameOf call
 * walks the parents again.
 */
#include "platform/ui/ui_layout.h"

#include <cmath>
#include <vector>

#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"
#include "platform/ui/ui_types.h"

namespace sw {

namespace {

// Scale, then turn by angle [deg], then move to position.
Mat3 Affine(Vec2 position, float angleDeg, Vec2 scale) {
    const float rad = angleDeg * math::kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    Mat3 m(1.0f);
    // Matrices are indexed by column: the first two are the scaled and turned axes, the third is
    // the translation.
    m[0] = Vec3{c * scale.x, s * scale.x, 0};
    m[1] = Vec3{-s * scale.y, c * scale.y, 0};
    m[2] = Vec3{position.x, position.y, 1};
    return m;
}

}  // namespace

Vec2 UiFrame::ToSpace(Vec2 local) const {
    const Vec3 p = toSpace * Vec3{local.x, local.y, 1};
    return {p.x, p.y};
}

Vec2 UiFrame::FromSpace(Vec2 p) const {
    const Vec3 l = glm::inverse(toSpace) * Vec3{p.x, p.y, 1};
    return {l.x, l.y};
}

std::array<Vec2, 4> UiFrame::Corners() const {
    return {ToSpace(min), ToSpace({max.x, min.y}), ToSpace(max), ToSpace({min.x, max.y})};
}

bool UiFrame::Contains(Vec2 p) const {
    // A collapsed frame has no inverse, so this test must come before FromSpace.
    if (std::abs(glm::determinant(toSpace)) < 1e-12f) return false;  // scaled to nothing
    const Vec2 l = FromSpace(p);
    return l.x >= min.x && l.x <= max.x && l.y >= min.y && l.y <= max.y;
}

float UiFrame::angle() const { return std::atan2(toSpace[0].y, toSpace[0].x) * math::kRad2Deg; }

Vec2 UiFrame::axisScale() const {
    return {glm::length(Vec2{toSpace[0].x, toSpace[0].y}), glm::length(Vec2{toSpace[1].x, toSpace[1].y})};
}

UiQuad UiFrame::Quad(Vec2 lo, Vec2 hi, Vec2 uvLo, Vec2 uvHi) const {
    // A turned rectangle: about the local origin (the pivot), scaled along the turned axes.
    // A mirrored frame (one negative scale) flips the rectangle and its texture in y.
    const Vec2 pivot = ToSpace({0, 0});
    const Vec2 s = axisScale();
    const bool mirrored = glm::determinant(toSpace) < 0;
    UiQuad q;
    q.pivot = pivot;
    q.rotation = angle();
    // Negating swaps the ends, which keeps min below max: with lo.y -10, hi.y 30 and unit scale, a
    // mirrored frame spans pivot.y - 30 to pivot.y + 10.
    q.min = {pivot.x + lo.x * s.x, pivot.y + (mirrored ? -hi.y : lo.y) * s.y};
    q.max = {pivot.x + hi.x * s.x, pivot.y + (mirrored ? -lo.y : hi.y) * s.y};
    q.uvMin = {uvLo.x, mirrored ? uvHi.y : uvLo.y};
    q.uvMax = {uvHi.x, mirrored ? uvLo.y : uvHi.y};
    return q;
}

namespace ui {

UiFrame CanvasFrame(const Canvas& canvas, Vec2 screenSize) {
    UiFrame f;
    if (canvas.space == CanvasSpace::Screen) {
        const float s = canvas.ScaleFactor(screenSize);
        f.min = {0, 0};
        // The rectangle is in canvas units: a 1920 by 1080 window at factor 1.5 gives 1280 by 720,
        // and toSpace scales it back to pixels.
        f.max = screenSize / s;
        f.toSpace = Affine({0, 0}, 0, {s, s});
    } else {
        f.min = -canvas.worldSize * 0.5f;
        f.max = canvas.worldSize * 0.5f;
    }
    return f;
}

Vec2 AnchorReference(const UiFrame& parent, const UiRect& rect) {
    const Vec2 lo = parent.min + rect.anchorMin * parent.size();
    const Vec2 hi = parent.min + rect.anchorMax * parent.size();
    // Anchors 0 and 1 with pivot 0.5 give the parent's middle; when both anchors are equal the
    // pivot has no effect.
    return lo + (hi - lo) * rect.pivot;
}

UiFrame ChildFrame(const UiFrame& parent, const Object& child) {
    const UiRect* rect = child.GetComponent<UiRect>();
    const Transform& t = child.transform();
    const Vec2 scale{t.localScale().x, t.localScale().y};
    const Vec3 xAxis = t.localRotation() * math::kRight;
    const float angle = std::atan2(xAxis.y, xAxis.x) * math::kRad2Deg;
    UiFrame f;
    if (!rect) {
        // Fills the parent, turned and scaled about the parent's pivot.
        f.min = parent.min;
        f.max = parent.max;
        f.toSpace = parent.toSpace * Affine({t.localPosition().x, t.localPosition().y}, angle, scale);
        return f;
    }
    const Vec2 lo = parent.min + rect->anchorMin * parent.size();
    const Vec2 hi = parent.min + rect->anchorMax * parent.size();
    // Anchors 0.25 and 0.75 in a parent 400 wide with sizeDelta 20 give 220; equal anchors leave
    // sizeDelta as the whole size.
    const Vec2 size = (hi - lo) + rect->sizeDelta;
    const Vec2 position = AnchorReference(parent, *rect) + rect->anchoredPosition();
    // Putting the pivot at the local origin makes rotation and scale act about it: size 200 with
    // pivot 0.25 spans -50 to 150.
    f.min = -rect->pivot * size;
    f.max = (Vec2{1, 1} - rect->pivot) * size;
    f.toSpace = parent.toSpace * Affine(position, angle, scale);
    return f;
}

Canvas* RootCanvasOf(const Object& o) {
    Canvas* root = nullptr;
    // The walk goes on past the first canvas found, so the highest one wins over nested canvases.
    for (const Transform* t = &o.transform(); t; t = t->parent())
        if (Canvas* c = t->object().GetComponent<Canvas>()) root = c;
    return root;
}

bool FrameOf(const Object& o, UiFrame& out) {
    std::vector<const Object*> chain;  // o up to the root canvas's object
    const Object* rootObject = nullptr;
    Canvas* root = nullptr;
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        chain.push_back(&t->object());
        if (Canvas* c = t->object().GetComponent<Canvas>()) {
            root = c;
            rootObject = &t->object();
        }
    }
    if (!root) return false;
    while (chain.back() != rootObject) chain.pop_back();
    UiFrame f = CanvasFrame(*root, root->screenSize());
    // The last entry is the root canvas's own object, already covered by the canvas frame, so the
    // loop starts one below it.
    for (size_t i = chain.size() - 1; i-- > 0;) f = ChildFrame(f, *chain[i]);
    out = f;
    return true;
}

}  // namespace ui
}  // namespace sw
