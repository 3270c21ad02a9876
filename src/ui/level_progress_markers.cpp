/*
 * Maps a level number to a place in a repeating strip of markers, then colours the strip and
 * animates the marker at that place.
 */
#include "ui/level_progress_markers.h"

#include <algorithm>

#include "platform/animation/animator.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_image.h"

namespace sw {

// The modulo wraps the level into the strip: with five markers, level 5 gives 4, level 6 gives 0
// and level 7 gives (7 - 1) % 5 = 1.
int LevelProgressMarkers::MarkerOf(int level, int count) {
    if (count <= 0) return -1;
    return (std::max(level, 1) - 1) % count;
}

void LevelProgressMarkers::Fill(const std::vector<Ref<Object>>& items, const std::vector<Color>& colors, int level) {
    // A missing colour entry falls back to white, so a short colour list is never read past its
    // end.
    auto colour = [&](size_t i) {
        Color c = i < colors.size() ? colors[i] : Color(1, 1, 1, 1);
        c.a = 1.0f;
        return c;
    };
    const int count = static_cast<int>(items.size());
    const int current = MarkerOf(level, count);
    for (int i = 0; i < count; ++i) {
        Object* item = items[static_cast<size_t>(i)].get();
        // An empty slot is skipped but still counts in the cycle.
        if (!item) continue;
        if (auto* image = item->GetComponent<UiImage>()) image->color = colour(i <= current ? 1 : 0);
        if (auto* anim = item->GetComponent<Animator>()) {
            anim->SetEnabled(i == current);
            // A pulse stopped half-way would leave the marker grown.
            if (i != current) item->transform().SetLocalScale(Vec3(1.0f));
        }
    }
}

}  // namespace sw
