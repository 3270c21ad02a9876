/*
 * Works out how many window pixels one canvas unit covers, finds the window size through the
 * world's UiSystem, and lists the canvas's fields for reflection.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/world.h"
#include "platform/ui/ui_system.h"

namespace sw {

float Canvas::ScaleFactor(Vec2 screen) const {
    // Keeps zero and negative sizes out of the divisions and logarithms below; such input scales
    // 1:1.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
    if (scaleMode == CanvasScale::Expand) return std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
    const float m = math::Clamp01(match);
    const float byWidth = std::log2(screen.x / referenceSize.x);
    const float byHeight = std::log2(screen.y / referenceSize.y);
    // Width ratio 1, height ratio 4 and match 0.5 give logs 0 and 2, blend 1, scale 2.
    return std::exp2(byWidth + (byHeight - byWidth) * m);
}

Vec2 Canvas::screenSize() const {
    if (const UiSystem* ui = world().GetSystem<UiSystem>()) return ui->screenSize();
    return referenceSize;
}

void Canvas::Describe(TypeBuilder<Canvas>& t) {
    t.Field("space", &Canvas::space);
    t.Field("referenceSize", &Canvas::referenceSize);
    t.Field("scaleMode", &Canvas::scaleMode);
    t.Field("match", &Canvas::match);
    t.Field("sortOrder", &Canvas::sortOrder);
    t.Field("worldSize", &Canvas::worldSize);
}

}  // namespace sw
