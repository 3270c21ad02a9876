/*
 * Reads and writes a rectangle's placement. The anchored position and angle live in the object's
 * Transform, so moving either one changes the other. Screen-space queries lay out the whole chain
 * through ui::FrameOf on each call, and fall back to local values or a default result when no
 * canvas is above.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/scene/object.h"
#include "platform/ui/ui_layout.h"

namespace sw {

Vec2 UiRect::anchoredPosition() const {
    const Vec3& p = transform().localPosition();
    return {p.x, p.y};
}

void UiRect::SetAnchoredPosition(Vec2 p) {
    // The depth is passed back unchanged, since an anchored position covers x and y alone.
    transform().SetLocalPosition({p.x, p.y, transform().localPosition().z});
}

float UiRect::localAngle() const {
    const Vec3 x = transform().localRotation() * math::kRight;
    return std::atan2(x.y, x.x) * math::kRad2Deg;
}

void UiRect::SetLocalAngle(float degrees) { transform().SetLocalRotation(math::AngleAxis(degrees, {0, 0, 1})); }

void UiRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

Canvas* UiRect::canvas() const { return ui::RootCanvasOf(object()); }

Vec2 UiRect::rectSize() const {
    UiFrame f;
    return ui::FrameOf(object(), f) ? f.size() : sizeDelta;
}

Vec2 UiRect::screenPosition() const {
    UiFrame f;
    return ui::FrameOf(object(), f) ? f.ToSpace({0, 0}) : anchoredPosition();
}

void UiRect::SetScreenPosition(Vec2 p) {
    const Transform* parent = transform().parent();
    UiFrame pf;
    if (!parent || !ui::FrameOf(parent->object(), pf)) {
        SetAnchoredPosition(p);
        return;
    }
    // Reverses the placement in ChildFrame: the point is brought into the parent's local units,
    // then measured from the anchor reference, so local 300 with reference 200 stores 100.
    SetAnchoredPosition(pf.FromSpace(p) - ui::AnchorReference(pf, *this));
}

std::array<Vec2, 4> UiRect::screenCorners() const {
    UiFrame f;
    if (!ui::FrameOf(object(), f)) return {};
    return f.Corners();
}

bool UiRect::ContainsScreenPoint(Vec2 p) const {
    UiFrame f;
    return ui::FrameOf(object(), f) && f.Contains(p);
}

void UiRect::Describe(TypeBuilder<UiRect>& t) {
    t.Field("anchorMin", &UiRect::anchorMin);
    t.Field("anchorMax", &UiRect::anchorMax);
    t.Field("pivot", &UiRect::pivot);
    t.Field("sizeDelta", &UiRect::sizeDelta);
}

}  // namespace sw
