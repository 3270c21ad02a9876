#pragma once
// The strip of level progress markers shared by the level interface and the main menu:
// markers run in a cycle (five levels a strip with five markers), the ones up to the
// current level coloured as reached and the current one pulsing. Never indexes past
// the markers, whatever the level number.

#include <vector>

#include "platform/scene/math.h"
#include "platform/scene/ref.h"

namespace sw {

class Object;

class LevelProgressMarkers {
public:
    // Returns the marker of level [>= 1; lower counts as 1] in a cycle of count markers
    // (-1 when there are none).
    static int MarkerOf(int level, int count);
    // Colours every marker with colors[0] ("ahead"), those of the cycle up to level with
    // colors[1] ("reached"), alpha 1, and enables only the current marker's animator.
    static void Fill(const std::vector<Ref<Object>>& items, const std::vector<Color>& colors, int level);
};

}  // namespace sw
