#pragma once
// A development helper for pictures of the off-screen arrows: placed in a preview scene
// beside the level, it brings zombies in after a delay, holds them still just outside the
// screen's edges (their own behaviour off), following the player, so that `--screenshot`
// catches their arrows. Not used by the game's own scenes.

#include <vector>

#include "platform/reflect/type_builder.h"
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace sw {

class IndicatorPreview : public Component {
public:
    float delay = 1.0f;  // [s, scaled] after the scene starts
    // Where each zombie stands: (x, y) in screen fractions (outside 0..1 is off screen) and
    // z its ground distance to the player [m], which sizes its arrow.
    std::vector<Vec3> zombies{{-0.3f, 0.45f, 4}, {1.3f, 0.7f, 7}, {0.6f, 1.4f, 10}};

    void OnStarted() override;
    // Brings the zombies in and places them.
    void Place();
    void OnUpdate() override;

    static void Describe(TypeBuilder<IndicatorPreview>& t);

private:
    std::vector<Object*> placed_;
};

}  // namespace sw
